#!/usr/bin/env bash
# Fuzzes one loader for longer with libFuzzer.
#   tools/fuzz.sh TARGET [SECONDS] [libFuzzer flags...]    (default 600 s)
# TARGET is one of: profile profile_resume key_file item_table enemy_table
# wave input_script. Builds the fuzz targets with clang 14 into build-fuzz
# (AddressSanitizer, UndefinedBehaviorSanitizer, coverage), starts from the
# checked-in corpus fuzz/corpus/TARGET (and the built table files), keeps
# what it learns in build-fuzz/corpus/TARGET and writes each input that
# fails to build-fuzz/findings/TARGET/. Replay one with
#   build-fuzz/vemi-fuzz-TARGET FILE
# and, once fixed, add it to fuzz/corpus/TARGET so the test build keeps it.
# FUZZ_JOBS=n runs n workers at once (default 1); BUILD_JOBS=n limits the
# build; FUZZ_CORPUS=DIR keeps what is learnt there instead. Run one
# fuzz.sh at a time: they share the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
targets="profile profile_resume key_file item_table enemy_table wave input_script"
usage="usage: tools/fuzz.sh TARGET [SECONDS] [libFuzzer flags...]; TARGET: $targets"
case ${1:-} in -h | --help) echo "$usage"; exit 0 ;; esac
target=${1:-}
seconds=${2:-600}
shift $(( $# < 2 ? $# : 2 ))
if [ -z "$target" ] || ! grep -qx -- "$target" <<<"${targets// /$'\n'}"; then
    echo "$usage" >&2
    exit 2
fi
command -v clang++-14 >/dev/null || { echo "fuzz: clang 14 is missing (tools/install-deps.sh --tests)" >&2; exit 2; }

cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O2" -DVEMI_SANITIZE=ON -DVEMI_FUZZ=ON -DVEMI_TESTS=OFF -DVEMI_BENCH=OFF >/dev/null
cmake --build build-fuzz --target "vemi-fuzz-$target" -j "${BUILD_JOBS:-$(nproc)}"

work=${FUZZ_CORPUS:-build-fuzz/corpus/$target}
findings=build-fuzz/findings/$target
mkdir -p "$work" "$findings"
# The valid table files are the build's own, too large to check in.
case $target in
    item_table) cp -n build-fuzz/itable.dat "$work/" ;;
    enemy_table) cp -n build-fuzz/etable.dat "$work/" ;;
esac

jobs=${FUZZ_JOBS:-1}
extra=()
[ "$jobs" -gt 1 ] && extra=(-jobs="$jobs" -workers="$jobs")
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
# New inputs go to the first folder; the checked-in corpus is only read.
exec "build-fuzz/vemi-fuzz-$target" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
    -artifact_prefix="$findings/" "${extra[@]}" "$@" "$work" "fuzz/corpus/$target"
