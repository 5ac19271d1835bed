#!/usr/bin/env bash
# Stops a smoke from outside, as a player or a job runner would, and checks
# that it ends at once (within 5 s) with the status that tells why, saying
# why and at which step, with no line saying that something did not end or
# was killed (the last resort), and that it leaves nothing behind: nothing
# in its TMPDIR (a fresh folder here), no process started from there (the
# inner script's game and weston run from there, and the X server reads its
# authority file there), and neither lock file nor socket of the X server it
# started. Only what this smoke started is looked at: other X servers may
# come and go meanwhile.
#   tools/stop-check.sh GAME xvfb|wayland|footprint INT|TERM|HUP|KILL|grace|limit|start|clean-up
# The smoke is tools/xvfb-smoke.sh (xvfb), stopped once its game shows the
# start-up question; tools/wayland-smoke.sh (wayland), stopped once its
# first game on weston shows its message; or tools/footprint.sh's run on
# weston (footprint), stopped some frames into play. Reaching that point
# may take the smoke's own limits on a busy machine; the stop itself has 5
# s. The smoke starts with the signals that stop a script at their
# defaults, whatever this check was started with (nohup, a job runner that
# ignores some): a script cannot trap a signal ignored when it started.
# INT, TERM or HUP is sent to the smoke's whole process group, as Ctrl-C, a
# cancelled job or a closed terminal sends it; with INT the smoke runs in a
# shell loop of two, which must stop at the first Ctrl-C, as it does only
# when the smoke dies of the signal. KILL is sent to the smoke's script
# alone, as `timeout -s KILL` does: what it started must then end it all by
# itself and leave nothing behind, within 10 s. grace sends TERM to the
# group, then KILL to the script as soon as the smoke says where it was
# stopped, as a job runner with a short grace does (`timeout -k 1`): the
# same must hold, though the script was killed while already ending.
# limit runs it with VEMI_SCRIPT_LIMIT=3. start and clean-up (xvfb only)
# run its good start alone (--leaks) with a mkdir, or an rm, that sends
# SIGINT to its own process group as it makes, or removes, the scratch
# folder, as a Ctrl-C in the first or the last moment does: the stop must
# be acted on before anything else starts (the smoke says it was stopped
# while making its scratch folder, and never starts xvfb-run), or the
# clean-up finish all the same, and the smoke then die of the signal.
# Its caller gone (this script's parent another), no check is made: a stop
# of the whole run ends the caller at once and the smoke too (SIGTERM to
# every process, which this script ignores when ./test.sh runs it), and the
# smoke's end then tells nothing. It says so, ends all the smoke started
# and ends with status 1.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=smoke-outer.sh
source "$here/smoke-outer.sh"
usage="usage: tools/stop-check.sh GAME xvfb|wayland|footprint INT|TERM|HUP|KILL|grace|limit|start|clean-up"
case ${1:-} in -h | --help) echo "$usage"; exit 0 ;; esac
[ $# -eq 3 ] || { echo "$usage" >&2; exit 2; }
game=$(game_path "$1" "$usage") || exit 2
which=$2 how=$3
smoke="stop-check ($which, $how)"
stop_limit=5
case $which in
    xvfb) stop_at=question stop_frames=0 name="xvfb smoke" ;;
    wayland) stop_at=message stop_frames=0 name="wayland smoke" ;;
    # Some frames into play, when the footprint measures it.
    footprint) stop_at=play stop_frames=5 name=footprint ;;
    *) echo "stop-check: no smoke called \"$which\"" >&2; exit 2 ;;
esac
case $how in
    INT) expected_status=130 expected_line="got SIGINT" ;;
    TERM) expected_status=143 expected_line="got SIGTERM" ;;
    HUP) expected_status=129 expected_line="got SIGHUP" ;;
    KILL) expected_status=137 expected_line="the outer script is gone (SIGKILL?); ending all this one started" ;;
    grace) expected_status=137 expected_line="got SIGTERM" ;;
    limit) expected_status=1 expected_line="reached its limit of 3 s" ;;
    start) expected_status=130 expected_line="got SIGINT" ;;
    clean-up) expected_status=130 expected_line="got SIGINT while cleaning up, which it finished first" ;;
    *) echo "stop-check: no way to stop a smoke called \"$how\"" >&2; exit 2 ;;
esac
# A word to a reader that is gone (| tee, Ctrl-C) must fail, not end this
# script before it has ended the smoke; the smoke gets SIGPIPE's default
# back.
trap '' PIPE
scratch=$(mktemp -d)
out=$(mktemp)
reports=$(mktemp)
smoke_pid="" x_pid="" x_display="" bin=""
# This script's own words go to the terminal's stderr (3); bash's reports
# of its jobs, which would name the smoke's end as if the smoke said it
# ("line 111: 30465 Hangup ..."), to a file, shown at the end without the
# smoke's.
exec 3>&2 2>"$reports"
say() { echo "${smoke:?}: $*" >&3 || :; }
finish() {
    local member
    # Runs to its end, failing or not: a group already gone fails kill.
    set +e
    # A smoke this check gave up on goes with it, and so does what it left:
    # the process groups its xvfb-runs lead (each given a file in the
    # scratch folder).
    [ -z "$smoke_pid" ] || kill_group "$smoke_pid"
    for member in $(pgrep -f -- "$scratch"); do
        proc_stat "$member"
        [ -z "${proc_fields[2]:-}" ] || kill_group "${proc_fields[2]}"
    done
    exec 2>&3
    grep -Ev "line [0-9]+: +${reported:-none} " "$reports" >&2 || :
    rm -rf "$scratch" "$out" "$reports" ${bin:+"$bin"}
}
# LINE: succeeds when the smoke said LINE, itself or at the end of a
# failure's line (its inner script's name where it was first).
said() {
    local line
    while IFS= read -r line; do
        [[ "$line" == "$name: $1" || "$line" == "$name: "*": $1" ]] && return 0
    done <"$out"
    return 1
}
reported="" # the pid whose job report is the smoke's end
trap finish EXIT
caller=$PPID
caller_gone() { ! parent_is "$caller"; }
# No word of how the smoke ended, which would read as a check failed;
# finish ends all it started at once: in a stop of the whole run, the run's
# supervisor kills a process that ignores SIGTERM, as this one does, once
# no other is left, and names it.
on_caller_gone() {
    say "its caller is gone: ending its smoke"
    exit 1
}
# COMMAND...: a condition of a wait, which first looks for the caller.
caller_there_and() { ! caller_gone || on_caller_gone; "$@"; }
fail() {
    ! caller_gone || on_caller_gone
    say "$*"
    sed 's/^/  | /' "$out"
    exit 1
}

# The smoke leads a process group of its own, as a command typed in a
# terminal does, with the signals that stop it at their defaults: a job
# started with & ignores SIGINT, nohup SIGHUP, and a script cannot trap a
# signal ignored when it started.
if [ "$which" = footprint ]; then
    command=(env VEMI_FOOTPRINT_DESKTOPS=wayland "$here/footprint.sh" "$game" 1)
else
    command=("$here/$which-smoke.sh" "$game")
fi
limit=300
# TOOL: a stand-in for TOOL on the smoke's PATH that sends SIGINT to its
# own process group, as Ctrl-C does, when its work is the scratch folder
# itself, then does that work.
interrupting() {
    bin=$(mktemp -d)
    # shellcheck disable=SC2016  # the stand-in's own code
    printf '%s\n' '#!/bin/sh' \
        'for path; do case $path in "$TMPDIR"/vemi-xvfb-smoke.??????) kill -INT 0; break ;; esac; done' \
        "exec /bin/$1 \"\$@\"" >"$bin/$1"
    chmod +x "$bin/$1"
    command=(env PATH="$bin:$PATH" "${command[@]}")
}
if [[ "$how" == clean-up || "$how" == start ]]; then
    [ "$which" = xvfb ] || { echo "stop-check: $how is checked on the xvfb smoke only" >&2; exit 2; }
    command=("$here/xvfb-smoke.sh" --leaks "$game")
    if [ "$how" = start ]; then
        interrupting mkdir
        # xvfb-run, which starts the X server, leaves a mark outside the
        # smoke's folders.
        printf '%s\n' '#!/bin/sh' ": >$(printf %q "$bin/xvfb-run-started")" \
            "exec $(printf %q "$(command -v xvfb-run)") \"\$@\"" >"$bin/xvfb-run"
        chmod +x "$bin/xvfb-run"
    else
        interrupting rm
    fi
elif [ "$how" = INT ]; then
    # shellcheck disable=SC2016  # expanded by that shell
    command=(bash -c 'for i in 1 2; do "$@"; echo "iteration $i status $?"; done' loop "${command[@]}")
elif [ "$how" = limit ]; then
    limit=3
fi
clock
started=$now
# Not given this script's stderr (3): a process of the smoke left running
# would hold a caller's pipe open.
TMPDIR="$scratch" VEMI_SCRIPT_LIMIT=$limit setsid env --default-signal=INT,TERM,HUP,PIPE "${command[@]}" >"$out" 2>&1 3>&- &
smoke_pid=$!
reported=$smoke_pid

# Succeeds once the smoke has ended, or once its X server runs and its game
# shows where it is stopped; finds the X server on the way.
time_to_stop() {
    [ -n "$x_pid" ] || find_x_server "$scratch"
    ended "$smoke_pid" || { [ -n "$x_pid" ] && cat "$scratch"/vemi-*/*/trace 2>/dev/null | awk -v m="$stop_at" -v n="$stop_frames" '
        $1 == "vemi-trace" && $2 == m { at = 1 }
        at && $2 == "frame" { frames++ }
        END { exit !(at && frames >= n) }'; }
}
# A loop that goes on after the smoke is caught at once, before its next
# smoke gets far.
ended_or_looping() { [ -n "$x_pid" ] || find_x_server "$scratch"; ended "$smoke_pid" || grep -q '^iteration ' "$out"; }
# The smoke has said at which step it was stopped.
step_said() { grep -Eq "^$name: .*stopped after [0-9]+ s while ." "$out"; }
# KILL: the smoke's script is gone at once; all else must follow.
all_gone() {
    [ -n "$x_pid" ] || find_x_server "$scratch"
    [ -z "$(ls -A "$scratch")" ] && [ -z "$(pgrep -f -- "$scratch")" ] && { [ -z "$x_pid" ] || ended "$x_pid"; }
}
if [ "$how" = clean-up ]; then
    wait_until 60 "end of the smoke" caller_there_and ended_or_looping
elif [ "$how" = start ]; then
    wait_until "$stop_limit" "end of the smoke" caller_there_and ended_or_looping
elif [ "$how" = limit ]; then
    wait_until $(( limit + stop_limit )) "end of the smoke within its limit" caller_there_and ended_or_looping
else
    # The smoke's own limit, and the time it takes to end at it.
    wait_until $(( limit + stop_limit )) "\"$stop_at\" from the smoke's game, or end of the smoke" caller_there_and time_to_stop
    clock
    started=$now
    case $how in
        KILL) kill -KILL "$smoke_pid" 2>/dev/null || : ;;
        grace)
            kill -TERM -- "-$smoke_pid" 2>/dev/null || :
            wait_until "$stop_limit" "word from the smoke of where it was stopped" caller_there_and step_said
            kill -KILL "$smoke_pid" 2>/dev/null || :
            ;;
        *) kill -s "$how" -- "-$smoke_pid" 2>/dev/null || : ;;
    esac
    wait_until "$stop_limit" "end of the smoke" caller_there_and ended_or_looping
    # With its script killed, the inner one ends all that by itself, one
    # after the other (the game, weston, the scratch folder, then xvfb-run
    # its X server): twice the time, which a busy machine takes.
    [[ "$how" != KILL && "$how" != grace ]] ||
        wait_until $(( 2 * stop_limit )) "end of all the smoke started, with its script killed" caller_there_and all_gone
fi
! grep '^iteration ' "$out" >/dev/null || fail "the shell loop went on after the smoke was stopped: $(grep '^iteration ' "$out")"
status=0
wait "$smoke_pid" || status=$?
smoke_pid=""
! caller_gone || on_caller_gone
clock
case $how in
    limit | clean-up | start) after="it started" ;;
    grace) after="SIGTERM, with SIGKILL after its word" ;;
    *) after="SIG$how" ;;
esac
echo "$smoke: the smoke ended $(( (now - started) / 1000 )) ms after $after, with status $status"
[ "$status" -eq "$expected_status" ] || fail "the smoke ended with status $status, not $expected_status"
said "$expected_line" || fail "the smoke did not say \"$expected_line\""
[ "$how" != clean-up ] || said "no leaks" || fail "the smoke's run failed before its clean-up"
[[ "$how" == KILL || "$how" == clean-up ]] || step_said || fail "the smoke did not say at which step it was stopped"
if [ "$how" = start ]; then
    grep -Eq "^$name: stopped after [0-9]+ s while making its scratch folder$" "$out" ||
        fail "the smoke did not say it was stopped while making its scratch folder"
    [ ! -e "$bin/xvfb-run-started" ] || fail "the smoke started xvfb-run after the Ctrl-C"
fi
# Bash reports a process killed mid-line: "...: line 36: 13194 Killed ...".
! grep -Eiq 'not ended within|did not end within|killed' "$out" || fail "the smoke needed its last resort"
[ -z "$(ls -A "$scratch")" ] || fail "the smoke left $(ls -A "$scratch") in its TMPDIR"
left=$(pgrep -a -f -- "$scratch" || :)
[ -z "$left" ] || fail "the smoke left processes behind: $left"
left=$(x_server_left)
[ -z "$left" ] || fail "the smoke left $left"
sed 's/^/  | /' "$out"
