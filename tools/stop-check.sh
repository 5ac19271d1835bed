#!/usr/bin/env bash
# Stops the Xvfb smoke from outside, as a player or a job runner would, and
# checks that it ends at once with the status that tells why, saying why
# and at which step, and that it leaves nothing behind: nothing in its
# TMPDIR (a fresh folder here), no process started from there (the inner
# script's game runs from there, and the X server reads its authority file
# there), and neither lock file nor socket of the X server it started.
# Only what this smoke started is looked at: other X servers may come and
# go meanwhile.
#   tools/stop-check.sh GAME INT|TERM|HUP   the signal to the smoke's whole
#       process group once its game shows the start-up question, as Ctrl-C,
#       a cancelled job or a closed terminal sends it
#   tools/stop-check.sh GAME limit          VEMI_SCRIPT_LIMIT=3
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=smoke-common.sh
source "$here/smoke-common.sh"
[ $# -eq 2 ] || { echo "usage: tools/stop-check.sh GAME INT|TERM|HUP|limit" >&2; exit 2; }
game="$(realpath "$1")"
how=$2
case $how in
    INT) expected_status=130 expected_line="got SIGINT" ;;
    TERM) expected_status=143 expected_line="got SIGTERM" ;;
    HUP) expected_status=129 expected_line="got SIGHUP" ;;
    limit) expected_status=1 expected_line="reached its limit of 3 s" ;;
    *) echo "stop-check: no way to stop a smoke called \"$how\"" >&2; exit 2 ;;
esac
scratch=$(mktemp -d)
out=$(mktemp)
smoke_pid="" x_pid="" x_display=""
finish() {
    # A smoke this check gave up on goes with it, and so does what it left.
    [ -z "$smoke_pid" ] || kill -KILL -- "-$smoke_pid" 2>/dev/null || :
    pkill -KILL -f -- "$scratch" || :
    if [ -n "$x_pid" ] && [ "$(tr -d ' ' 2>/dev/null <"/tmp/.X${x_display#:}-lock")" = "$x_pid" ]; then
        rm -f "/tmp/.X${x_display#:}-lock" "/tmp/.X11-unix/X${x_display#:}"
    fi
    rm -rf "$scratch" "$out"
}
trap finish EXIT
fail() {
    echo "stop-check ($how): $*" >&2
    sed 's/^/  | /' "$out" >&2
    exit 1
}
# PID: succeeds while that process runs (an ended one may wait as a zombie
# for init to reap it).
alive() { proc_stat "$1"; [ -n "$state" ] && [ "$state" != Z ]; }

# The smoke leads a process group of its own, as a command typed in a
# terminal does, with SIGINT at its default: a job started with & ignores
# it, and a script cannot trap a signal ignored when it started.
limit=""
[ "$how" != limit ] || limit=3
TMPDIR="$scratch" VEMI_SCRIPT_LIMIT="${limit:-300}" setsid env --default-signal=INT \
    "$here/xvfb-smoke.sh" "$game" >"$out" 2>&1 &
smoke_pid=$!

# Its X server: the Xvfb given an authority file in the scratch folder.
find_x_server() {
    local found
    found=$(pgrep -a -f -- "-auth $scratch/" | awk '$2 == "Xvfb" {print $1, $3; exit}') || :
    [ -z "$found" ] || read -r x_pid x_display <<<"$found"
}
# Succeeds once the smoke has ended, or, to be stopped by a signal, once its
# X server runs and its game shows the question; finds the X server on the
# way.
time_to_stop() {
    [ -n "$x_pid" ] || find_x_server
    gone "$smoke_pid" && return 0
    [ "$how" != limit ] && [ -n "$x_pid" ] && grep -qs '^vemi-trace question ' "$scratch"/vemi-*/good/trace
}
until_holds 60 "the smoke's game to show the question" time_to_stop ||
    fail "the smoke neither showed the question nor ended within 60 s"
[ "$how" = limit ] || kill -s "$how" -- "-$smoke_pid" 2>/dev/null || :
clock
stopped_at=$now
until_holds 30 "the smoke to end" gone "$smoke_pid" || fail "the smoke did not end within 30 s of being stopped"
status=0
wait "$smoke_pid" || status=$?
smoke_pid=""
clock
if [ "$how" = limit ]; then
    echo "stop-check ($how): the smoke ended with status $status"
else
    echo "stop-check ($how): the smoke ended $(( (now - stopped_at) / 1000 )) ms after SIG$how, with status $status"
fi
[ "$status" -eq "$expected_status" ] || fail "the smoke ended with status $status, not $expected_status"
grep -q "^xvfb smoke: $expected_line\$" "$out" || fail "the smoke did not say \"$expected_line\""
grep -Eq '^xvfb smoke: .*stopped after [0-9]+ s while .' "$out" || fail "the smoke did not say at which step it was stopped"
[ -z "$(ls -A "$scratch")" ] || fail "the smoke left $(ls -A "$scratch") in its TMPDIR"
left=$(pgrep -a -f -- "$scratch" || :)
[ -z "$left" ] || fail "the smoke left processes behind: $left"
if [ -n "$x_pid" ]; then
    ! alive "$x_pid" || fail "the smoke left its X server $x_display (pid $x_pid) running"
    n=${x_display#:}
    # A lock file naming another server is that server's, started since.
    if [ -e "/tmp/.X$n-lock" ]; then
        [ "$(tr -d ' ' 2>/dev/null <"/tmp/.X$n-lock")" != "$x_pid" ] || fail "the smoke left its X server's lock file /tmp/.X$n-lock"
    else
        [ ! -e "/tmp/.X11-unix/X$n" ] || fail "the smoke left its X server's socket /tmp/.X11-unix/X$n"
    fi
fi
sed 's/^/  | /' "$out"
