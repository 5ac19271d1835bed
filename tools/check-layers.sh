#!/usr/bin/env bash
# Checks the include rules that keep the folders layered; prints file:line and
# the rule for every break and fails if there is one.
#  - headers: base/ includes base/; platform/ includes base/ and platform/
#    (core headers never platform/sdl/); a subsystem includes base/, platform/
#    and the subsystems before it in shell data floor creatures shots items
#    render screens (shell/form1.h gathers them all and is exempt);
#  - backend headers (platform/headless_platform.h, platform/sdl/) only from
#    app/, tests/, bench/, fuzz/ and platform/;
#  - SDL included only inside platform/sdl/ (its tests call the backend).
set -euo pipefail
cd "$(dirname "$0")/.."

# Tracked and new files alike, so a file not yet added is checked too; the
# build folders are ignored through .gitignore.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    list_files() { git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' '*.inc'; }
else
    list_files() { find . -path './build*' -prune -o -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.inc' \) -print | sed 's|^\./||'; }
fi

files=()
while IFS= read -r f; do
    [ -f "$f" ] && files+=("$f")
done < <(list_files | sort -u)
[ ${#files[@]} -gt 0 ] || { echo "check-layers: no source files found" >&2; exit 1; }

grep -n -H -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "${files[@]}" | awk '
BEGIN {
    n = split("shell data floor creatures shots items render screens", order, " ")
    for (i = 1; i <= n; i++) rank[order[i]] = i
    split("base platform shell data floor creatures shots items render screens app tests bench fuzz tools assets", p, " ")
    for (i in p) project[p[i]] = 1
    bad = 0
}
function report(where, rule, what) {
    printf "%s: %s: %s\n", where, rule, what
    bad++
}
function top(path,   a) { split(path, a, "/"); return a[1] }
# The layer a path belongs to: "sdl" for platform/sdl/, else its top folder.
function layer(path) {
    if (path ~ /^platform\/sdl\//) return "sdl"
    return top(path)
}
function dir_of(path) { sub(/\/[^\/]*$/, "", path); return path }
function is_backend(inc) {
    # platform/sdl_* is where the SDL backend sits until it moves to platform/sdl/.
    return inc == "platform/headless_platform.h" || inc ~ /^platform\/sdl\// || inc ~ /^platform\/sdl_[^\/]*\.h$/
}
function header_allows(from, to) {
    if (to == "base") return 1
    if (from == "base") return 0
    if (from == "sdl") return to == "platform" || to == "sdl"
    if (from == "platform") return to == "platform"
    if (to == "platform") return 1
    return (to in rank) && rank[to] <= rank[from]
}
{
    # grep -n -H: file:line:text
    file = $0; sub(/:.*/, "", file)
    rest = substr($0, length(file) + 2)
    line = rest; sub(/:.*/, "", line)
    text = substr(rest, length(line) + 2)
    where = file ":" line

    delim = text; sub(/^[^<"]*/, "", delim)
    quoted = substr(delim, 1, 1) == "\""
    inc = substr(delim, 2)
    sub(quoted ? "\".*" : ">.*", "", inc)

    # SDL belongs to the SDL backend alone; its tests go through it.
    if (inc ~ /^SDL/ && file !~ /^platform\/sdl\//)
        report(where, "SDL outside platform/sdl/", "includes " inc)

    if (!quoted) next
    # A bare name is the including file'"'"'s own folder.
    if (inc !~ /\//) inc = dir_of(file) "/" inc
    if (!(top(inc) in project)) next

    ftop = top(file)
    if (is_backend(inc) && ftop != "app" && ftop != "tests" && ftop != "bench" && ftop != "fuzz" && ftop != "platform")
        report(where, "backend header outside app/, tests/, bench/, fuzz/", "includes " inc)

    if (file !~ /\.(h|inc)$/ || file == "shell/form1.h") next
    from = layer(file)
    if (!(from == "base" || from == "platform" || from == "sdl" || (from in rank))) next
    to = layer(inc)
    if (!header_allows(from, to)) {
        what = (from == "sdl" ? "platform/sdl" : from) " header includes " inc
        report(where, "header layer", what)
    }
}
END {
    if (bad) {
        printf "check-layers: %d break(s)\n", bad
        exit 1
    }
}
' || exit 1
echo "check-layers: ok"
