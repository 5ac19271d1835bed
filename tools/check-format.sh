#!/usr/bin/env bash
# Fails and names the files when a C++ file of the project's folders differs
# from what clang-format 14 makes of it with the repository's .clang-format.
# The files are those git knows and the new ones it does not ignore, so a
# file not yet added is checked too; one deleted from the work tree is
# skipped, and the build folders (ignored through .gitignore) never count.
# Changes nothing: to see a file's difference, run
#   clang-format-14 FILE | diff -u FILE -
set -euo pipefail
cd "$(dirname "$0")/.."

# Another major version lays code out differently: insist on 14.
cf=$(command -v clang-format-14 || command -v clang-format || true)
[ -n "$cf" ] || { echo "check-format: clang-format 14 is not installed (apt-get install clang-format-14)" >&2; exit 2; }
version=$("$cf" --version 2>&1) || version=""
[[ "$version" == *"version 14."* ]] || { echo "check-format: $cf is not clang-format 14" >&2; exit 2; }

folders=(base platform shell data floor creatures shots items render screens app tests bench fuzz tools)
patterns=()
for d in "${folders[@]}"; do patterns+=("$d/*.cpp" "$d/*.h" "$d/*.inc"); done

listed=$(mktemp)
trap 'rm -f "$listed"' EXIT
git ls-files -z --cached --others --exclude-standard -- "${patterns[@]}" >"$listed"
files=()
while IFS= read -r -d '' f; do
    case "$f" in build*) continue ;; esac
    if [ -f "$f" ]; then files+=("$f"); fi
done <"$listed"
[ ${#files[@]} -gt 0 ] || { echo "check-format: no source files found" >&2; exit 2; }

# Each worker prints the files whose formatted text differs (its sh expands
# the variables, not this one).
# shellcheck disable=SC2016
bad=$(printf '%s\0' "${files[@]}" |
    xargs -0 -r -n 8 -P "$(nproc)" sh -c 'for f; do "$0" --style=file "$f" | cmp -s - "$f" || echo "$f"; done' "$cf" |
    sort -u)

if [ -n "$bad" ]; then
    echo "$bad"
    echo "check-format: $(echo "$bad" | wc -l) file(s) differ from clang-format's layout"
    exit 1
fi
echo "check-format: ok"
