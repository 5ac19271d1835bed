#!/usr/bin/env bash
# Checks what the inner scripts of the smokes and the footprint do once
# their outer script is killed outright (SIGKILL, as `timeout -k` or a job
# runner with a short grace sends it), each in a moment a real run hits
# only now and then. A stand-in inner script sources tools/smoke-inner.sh
# and runs under a stand-in for xvfb-run, under a stand-in outer script
# that is killed at that moment:
#  - in the middle of its work, before a wait whose condition holds at
#    once (on a busy machine every step of the footprint's key road may):
#    the wait must notice, and the script end all it started;
#  - while already ending, in a wait of its clean-up (weston's end): the
#    clean-up must go on to its end, removing the scratch folder;
#  - while already ending, past its last wait: the scratch folder must be
#    removed all the same.
#   tools/check-smoke-helpers.sh
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=smoke-common.sh
source "$here/smoke-common.sh"
smoke="check-smoke-helpers"
case ${1:-} in -h | --help) echo "usage: tools/check-smoke-helpers.sh"; exit 0 ;; esac
[ $# -eq 0 ] || { echo "usage: tools/check-smoke-helpers.sh" >&2; exit 2; }
# A word to a reader that is gone (| tee) must fail, not end this script
# before it has ended its stand-ins.
trap '' PIPE
scratch=$(mktemp -d)
outer_pid=""
finish() {
    set +e
    [ -z "$outer_pid" ] || kill -KILL "$outer_pid" 2>/dev/null
    # A stand-in left running would wait for ever: it goes too.
    pkill -KILL -f -- "$scratch/" 2>/dev/null
    rm -rf "$scratch"
}
trap finish EXIT
fail() {
    say "$case: $*"
    [ ! -f "$scratch/said" ] || sed 's/^/  | /' "$scratch/said" >&2
    exit 1
}

# The stand-ins. The outer script tells the inner one its pid, as the real
# one does, through the stand-in for xvfb-run, which stays the inner
# script's parent. The inner one says it is ready, then waits for "go",
# made once its outer script is gone.
# shellcheck disable=SC2016  # the stand-ins' own code
{
    printf '%s\n' '#!/usr/bin/env bash' 'smoke_outer=$$ bash "${0%/*}/middle.sh" "$@" &' 'wait' >"$scratch/outer.sh"
    printf '%s\n' '#!/usr/bin/env bash' 'bash "${0%/*}/inner.sh" "$@"' ':' >"$scratch/middle.sh"
    printf '%s\n' '#!/usr/bin/env bash' 'set -u' \
        "source $(printf %q "$here/smoke-inner.sh")" \
        'smoke="inner stand-in"' \
        'inner_begin "$1"' \
        'case=$2 ready="$3/ready" go="$3/go"' \
        'await_go() { : >"$ready"; until [ -e "$go" ]; do nap; done; }' \
        'case $case in' \
        '    working) await_go; until_holds 5 "a condition that holds at once" true; echo "went on" >&2 ;;' \
        '    ending-in-a-wait) end_weston() { await_go; clock; until_holds 5 "weston to end" clock_past $(( now + 100000 )); } ;;' \
        '    ending) end_weston() { await_go; } ;;' \
        'esac' >"$scratch/inner.sh"
}

# An inner script's own end: gone, or a zombie its parent has not reaped.
inner_pid=""
inner_ended() { [ -n "$inner_pid" ] && ended "$inner_pid"; }
ready() { [ -e "$scratch/ready" ]; }
for case in working ending-in-a-wait ending; do
    rm -f "$scratch/ready" "$scratch/go"
    mkdir "$scratch/work"
    bash "$scratch/outer.sh" "$scratch/work" "$case" "$scratch" 2>"$scratch/said" &
    outer_pid=$!
    wait_until 10 "word from the stand-in inner script that it is ready" ready
    read -r inner_pid <"$scratch/work/inner.pid" || fail "the inner script did not say its pid"
    kill -KILL "$outer_pid"
    wait "$outer_pid" 2>/dev/null || :
    outer_pid=""
    : >"$scratch/go"
    wait_until 10 "end of the inner script" inner_ended
    ! grep -q '^went on$' "$scratch/said" || fail "a wait that held at once did not notice its outer script was gone"
    [ "$case" = ending ] || grep -qx "inner stand-in: the outer script is gone (SIGKILL?); ending all this one started" "$scratch/said" ||
        fail "the inner script did not say its outer script was gone"
    [ ! -e "$scratch/work" ] || fail "the inner script left its scratch folder"
done
echo "check-smoke-helpers: ok"
