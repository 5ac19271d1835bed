#!/usr/bin/env bash
# Runs clang-tidy 14 with the repository's .clang-tidy over every game, app,
# test, bench and fuzz source, in parallel, and fails on any finding. Never fixes:
# the findings are printed once each (a header's appear once, not per file
# that includes it), then counted per check.
#   tools/run-clang-tidy.sh [BUILD_DIR]   (default build-tidy; TIDY_JOBS=n)
# The build folder only needs configuring, never building: a plain Debug one,
# since sanitizer flags would be handed to clang-tidy too.
set -euo pipefail
case ${1:-} in
    -h | --help) echo "usage: tools/run-clang-tidy.sh [BUILD_DIR]"; exit 0 ;;
    -*) echo "usage: tools/run-clang-tidy.sh [BUILD_DIR]" >&2; exit 2 ;;
esac
cd "$(dirname "$0")/.."
root=$(pwd)
build=${1:-build-tidy}
jobs=${TIDY_JOBS:-$(nproc)}

tidy=$(command -v clang-tidy-14 || command -v clang-tidy || true)
[ -n "$tidy" ] || { echo "run-clang-tidy: clang-tidy 14 is not installed (apt-get install clang-tidy-14)" >&2; exit 2; }
version=$("$tidy" --version) || version=""
[[ "$version" == *"version 14."* ]] || { echo "run-clang-tidy: $tidy is not clang-tidy 14" >&2; exit 2; }

# Configured every time so sources added since the last run are listed.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEMI_SANITIZE=OFF -DVEMI_BENCH=ON -DVEMI_TESTS=ON >/dev/null

# The sources the build compiles, from the game, app, test and bench folders;
# generated sources in the build folder are left out.
folders='base|platform|shell|data|floor|creatures|shots|items|render|screens|app|tests|bench|fuzz'
# The root is matched as it is, not as a pattern: a clone's path may hold
# any letter.
files=$(grep -o '"file": *"[^"]*"' "$build/compile_commands.json" | sed 's/.*"\([^"]*\)"$/\1/' |
    awk -v root="$root/" -v folders="^($folders)/.*[.]cpp$" \
        'index($0, root) == 1 && substr($0, length(root) + 1) ~ folders' | sort -u)
[ -n "$files" ] || { echo "run-clang-tidy: no sources found in $build/compile_commands.json" >&2; exit 2; }

out=$(mktemp)
trap 'rm -f "$out"' EXIT
start=$SECONDS
# Each file's report is written in one piece so parallel runs do not mix.
status=0
# The worker's sh expands the variables, not this one.
# shellcheck disable=SC2016
printf '%s\n' "$files" | xargs -r -d '\n' -n 1 -P "$jobs" sh -c \
    'r=$("$0" -p "$1" --quiet "$2" 2>/dev/null); rc=$?; [ -z "$r" ] || printf "%s\n" "$r"; [ $rc -eq 0 ] || echo "run-clang-tidy: clang-tidy failed on $2 ($rc)"' \
    "$tidy" "$build" >"$out" || status=$?

findings=$(grep -E '^/.*:[0-9]+:[0-9]+: (warning|error): ' "$out" | awk -v root="$root/" '
    index($0, root) == 1 { $0 = substr($0, length(root) + 1) } { print }' | sort -u || true)
failures=$(grep '^run-clang-tidy: clang-tidy failed' "$out" || true)
count=$(printf '%s' "$findings" | grep -c . || true)
files_n=$(printf '%s\n' "$files" | wc -l)

if [ -n "$findings" ]; then
    # Each finding with the lines clang-tidy printed under it, once.
    awk -v root="$root/" '
        function relative(s) { return index(s, root) == 1 ? substr(s, length(root) + 1) : s }
        /^\/.*:[0-9]+:[0-9]+: (warning|error): / { key = relative($0); show = !(key in seen); seen[key] = 1 }
        /^run-clang-tidy: / || /^$/ { next }
        show { print relative($0) }
    ' "$out"
    echo
    echo "Findings per check:"
    printf '%s\n' "$findings" | grep -oE '\[[^]]+\]$' | sort | uniq -c | sort -rn
fi
[ -z "$failures" ] || printf '%s\n' "$failures"
echo "run-clang-tidy: $count finding(s) in $files_n files, $((SECONDS - start)) s with $jobs jobs"
[ "$count" -eq 0 ] && [ -z "$failures" ] && [ "$status" -eq 0 ]
