#!/usr/bin/env bash
# Checks tools/supervise.sh, which ./test.sh runs under, as a user meets it,
# on a small piece of the real run that `./test.sh --piece` runs under it in
# place of the whole: a two-step ninja build, then one test through ctest;
# or a stop check (tools/stop-check.sh, under ignored signals, as ./test.sh
# runs it) with its smoke.
#   tools/supervise-check.sh hangup ninja|ctest
# An interactive bash on a pseudo-terminal is typed
# `nohup ./test.sh --piece ... > LOG 2>&1 &`; once the piece is inside
# ninja's first step, or inside its ctest test, the terminal is closed
# (bash ends of the hang-up, having sent SIGHUP to its jobs), then the
# piece is let go on: it must run to its end. Without the guard, ninja
# stops ("interrupted by user") and ctest's test dies of SIGHUP.
#   tools/supervise-check.sh stop ctest INT|TERM|HUP
#   tools/supervise-check.sh stop stop-check INT GAME
# The supervised piece is stopped inside its ctest test (which has made a
# folder in TMPDIR), or once the stop check's smoke shows the game's
# start-up question: SIGINT goes to its process group, as Ctrl-C sends it,
# SIGTERM and SIGHUP to it alone, as a job runner or a closed terminal
# sends them. It must end within 10 s, dying of the signal, with nothing in
# its TMPDIR, no process started from there and nothing of its X server
# left (the server, its lock file or its socket).
# Internal, what ./test.sh --piece runs:
#   tools/supervise-check.sh piece DIR ninja|ctest|stop-check [GAME]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=smoke-outer.sh
source "$here/smoke-outer.sh"
usage="usage: tools/supervise-check.sh hangup ninja|ctest | stop ctest INT|TERM|HUP | stop stop-check INT GAME"
case ${1:-} in -h | --help) echo "$usage"; exit 0 ;; esac

# TEXT: TEXT quoted for sh, which knows no $'...'.
sh_quoted() { printf "'%s'" "${1//\'/\'\\\'\'}"; }
# DIR WHERE [GAME]: the piece, run by ./test.sh --piece under
# tools/supervise.sh. At WHERE it says "ready" in DIR/ready and waits for a
# line in DIR/go.
piece() {
    local dir=$1 where=$2
    case $where in
        ninja | ctest)
            mkdir -p "$dir/build" "$dir/ctest"
            printf '%s\n' '#!/bin/sh' "[ \"\$1\" = $where ] || exit 0" 'mktemp -d >/dev/null' \
                "echo ready >$(sh_quoted "$dir/ready")" "read -r _ <$(sh_quoted "$dir/go")" >"$dir/step.sh"
            # shellcheck disable=SC2016  # ninja's own variable
            printf '%s\n' 'rule first' '  command = /bin/sh ../step.sh ninja && : > $out' \
                'rule second' '  command = : > $out' 'build one: first' 'build two: second one' >"$dir/build/build.ninja"
            printf 'add_test(blocks "/bin/sh" "%s" ctest)\n' "$dir/step.sh" >"$dir/ctest/CTestTestfile.cmake"
            ninja -C "$dir/build"
            ctest --test-dir "$dir/ctest" --output-on-failure
            ;;
        stop-check) env --ignore-signal=INT,TERM,HUP "$here/stop-check.sh" "$3" xvfb INT ;;
    esac
    echo "piece: finished"
}
if [ "${1:-}" = piece ]; then
    piece "${@:2}"
    exit
fi

mode=${1:-} where=${2:-} how=${3:-}
case "$mode $where $how $#" in
    "hangup ninja  2" | "hangup ctest  2") how=HUP ;;
    "stop ctest INT 3" | "stop ctest TERM 3" | "stop ctest HUP 3") ;;
    "stop stop-check INT 4") game=$(game_path "$4" "$usage") || exit 2 ;;
    *) echo "$usage" >&2; exit 2 ;;
esac
smoke="supervise-check ($mode, $where, $how)"
scratch=$(mktemp -d)
dir=$scratch/piece
tmp=$scratch/tmp
mkdir "$dir" "$tmp"
terminal="" supervised="" x_pid="" x_display=""
# This script's own words go to stderr (3); bash's reports of its jobs,
# which would name the stop as if something failed ("line 168: 9063
# Hangup ..."), to a file, shown at the end without the stopped run's.
exec 3>&2 2>"$scratch/reports"
say() { echo "${smoke:?}: $*" >&3 || :; }
reported=none
# Ends what is left of this check's runs, failing or not.
finish() {
    local pids=()
    set +e
    [ -z "$terminal" ] || kill -KILL "$terminal" 2>/dev/null
    [ -z "$supervised" ] || kill -KILL -- "-$supervised" 2>/dev/null
    mapfile -t pids < <(pgrep -f -- "$scratch/")
    [ ${#pids[@]} -eq 0 ] || kill -KILL "${pids[@]}" 2>/dev/null
    exec 2>&3
    grep -Ev "line [0-9]+: +$reported " "$scratch/reports" >&2
    rm -rf "$scratch"
}
trap finish EXIT
fail() {
    say "$*"
    [ ! -f "$dir/log" ] || sed 's/^/  | /' "$dir/log" >&3
    exit 1
}
# Opened both ways, a fifo waits for neither side.
mkfifo "$dir/ready" "$dir/go"
exec {ready_fd}<>"$dir/ready" {go_fd}<>"$dir/go"
ready() { read -rt 0 -u "$ready_fd"; }
# The piece runs as ./test.sh's own checks do: test.sh --piece takes the
# same way into tools/supervise.sh, then runs the piece in their place.
piece_command=("$(dirname "$here")/test.sh" --piece "$dir" "$where" ${game:+"$game"})

if [ "$mode" = hangup ]; then
    # The terminal: bash -i on a pseudo-terminal, started with the
    # signals at their defaults (whatever this check ignores), typed the
    # line; on a line of this script's, the terminal closes and says how
    # bash ended.
    mkfifo "$scratch/keys"
    exec {keys_fd}<>"$scratch/keys"
    line="nohup $(printf '%q ' "${piece_command[@]}")> $(printf %q "$dir/log") 2>&1 &"
    TMPDIR="$tmp" python3 -c '
import os, pty, select, signal, sys
pid, master = pty.fork()
if pid == 0:
    for s in (signal.SIGHUP, signal.SIGINT, signal.SIGTERM, signal.SIGQUIT, signal.SIGPIPE):
        signal.signal(s, signal.SIG_DFL)
    os.execvp("bash", ["bash", "--norc", "--noprofile", "-i"])
os.write(master, (sys.argv[1] + "\n").encode())
while True:
    ready, _, _ = select.select([master, 0], [], [])
    if 0 in ready:
        break
    try:
        os.read(master, 4096)
    except OSError:
        break
os.close(master)
_, status = os.waitpid(pid, 0)
print("bash ended by signal %d" % os.WTERMSIG(status) if os.WIFSIGNALED(status) else "bash ended with status %d" % os.WEXITSTATUS(status))
' "$line" <"$scratch/keys" >"$scratch/terminal" 2>&1 &
    terminal=$!
    wait_until 60 "\"ready\" from the piece inside $where" ready
    echo close >&"$keys_fd"
    wait_until 10 "end of the terminal" ended "$terminal"
    wait "$terminal" || fail "the terminal failed: $(cat "$scratch/terminal")"
    terminal=""
    [ "$(cat "$scratch/terminal")" = "bash ended by signal 1" ] ||
        fail "the terminal's bash did not end of the hang-up: $(cat "$scratch/terminal")"
    echo go >&"$go_fd"
    # shellcheck disable=SC2317  # called by wait_until
    piece_gone() { [ -z "$(pgrep -f -- "$dir")" ]; }
    wait_until 60 "end of the piece" piece_gone
    grep -qx 'piece: finished' "$dir/log" || fail "the piece did not run to its end after the terminal closed"
    say "the piece ran to its end after the terminal closed inside $where"
    exit 0
fi

# stop: the supervised piece leads a process group of its own, as a
# command typed in a terminal does, with the signals at their defaults.
TMPDIR="$tmp" setsid env --default-signal=INT,TERM,HUP "${piece_command[@]}" >"$dir/log" 2>&1 &
supervised=$!
reported=$supervised
# The stop check's smoke's game shows its question (its trace says so).
at_question() {
    local traces
    [ -n "$x_pid" ] || find_x_server "$tmp"
    [ -n "$x_pid" ] || return 1
    mapfile -t traces < <(find "$tmp" -name trace -path '*/vemi-*' 2>/dev/null)
    [ ${#traces[@]} -ne 0 ] && grep -q '^vemi-trace question ' "${traces[@]}" 2>/dev/null
}
if [ "$where" = ctest ]; then
    wait_until 60 "\"ready\" from the piece's ctest test" ready
else
    wait_until 300 "start-up question from the stop check's game" at_question
fi
[ -n "$(find "$tmp" -mindepth 1)" ] || fail "the piece had made nothing in its TMPDIR to leave behind"
clock
started=$now
if [ "$how" = INT ]; then
    kill -INT -- "-$supervised"
else
    kill -s "$how" "$supervised"
fi
wait_until 10 "end of the supervised run after SIG$how" ended "$supervised"
status=0
wait "$supervised" || status=$?
supervised=""
clock
say "the supervised run ended $(( (now - started) / 1000 )) ms after SIG$how, with status $status"
expected=$(( 128 + $(kill -l "$how") ))
[ "$status" -eq "$expected" ] || fail "the supervised run ended with status $status, not $expected"
[ -z "$(ls -A "$tmp")" ] || fail "the supervised run left $(ls -A "$tmp") in its TMPDIR"
left=$(pgrep -a -f -- "$scratch/") || :
[ -z "$left" ] || fail "the supervised run left processes behind: $left"
left=$(x_server_left)
[ -z "$left" ] || fail "the supervised run left $left"
