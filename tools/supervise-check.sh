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
#   tools/supervise-check.sh tee ctest
# The interactive bash, with SIGPIPE at its default as in any terminal, is
# typed `./test.sh --piece ... 2>&1 | tee LOG`, then Ctrl-C once the piece
# is inside its ctest test: tee dies of it at once, and the supervisor's
# words go to a pipe with no reader. The run must end within 10 s all the
# same, the shell's statuses "130 130", nothing left in TMPDIR nor any
# process started from there.
#   tools/supervise-check.sh stop start INT
# The supervisor gets SIGINT to its process group as it makes its scratch
# root (a stand-in for mkdir sends it, as a Ctrl-C in that moment would):
# it must die of it at once, having started nothing and left nothing.
#   tools/supervise-check.sh status
# A piece that fails with status 3: ./test.sh --piece must end with 3, so
# that a failure cannot pass for success on its way through the
# supervisor.
# Internal, what ./test.sh --piece runs:
#   tools/supervise-check.sh piece DIR ninja|ctest|stop-check|fail [GAME]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=smoke-outer.sh
source "$here/smoke-outer.sh"
usage="usage: tools/supervise-check.sh hangup ninja|ctest | tee ctest | stop ctest INT|TERM|HUP | stop stop-check INT GAME | stop start INT | status"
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
        fail)
            echo "piece: failing with status 3"
            exit 3
            ;;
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
    "tee ctest  2") how=INT ;;
    "stop start INT 3") where=ctest ;;
    "stop stop-check INT 4") game=$(game_path "$4" "$usage") || exit 2 ;;
    "status   1") where=fail how=none ;;
    *) echo "$usage" >&2; exit 2 ;;
esac
starting=""
[ "$mode ${2:-}" != "stop start" ] || starting=1
smoke="supervise-check ($mode${2:+, $2}${3:+, $3})"
# A word of this script's to a reader that is gone (| tee, Ctrl-C) must
# fail, not end it before it has cleaned up; what it starts gets SIGPIPE's
# default back.
trap '' PIPE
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
reported=none terminal_report=none
# Ends what is left of this check's runs, failing or not.
finish() {
    local pids=()
    set +e
    [ -z "$terminal" ] || kill -KILL "$terminal" 2>/dev/null
    [ -z "$supervised" ] || kill -KILL -- "-$supervised" 2>/dev/null
    mapfile -t pids < <(pgrep -f -- "$scratch/")
    [ ${#pids[@]} -eq 0 ] || kill -KILL "${pids[@]}" 2>/dev/null
    exec 2>&3
    grep -Ev "line [0-9]+: +($reported|$terminal_report) " "$scratch/reports" >&2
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

# The terminal: bash -i on a pseudo-terminal, started with the signals at
# their defaults (whatever this check ignores; python ignores SIGPIPE),
# what it shows kept in the screen file, its prompt made "vemi-check> "
# (spelt so that the echo of the line that sets it shows no prompt). It takes
# this script's lines on the keys fifo: "type TEXT" types TEXT and Return,
# "intr" Ctrl-C, "close" closes the terminal, which then says how bash
# ended.
start_terminal() {
    mkfifo "$scratch/keys"
    exec {keys_fd}<>"$scratch/keys"
    TMPDIR="$tmp" python3 -c '
import os, pty, select, signal, sys
pid, master = pty.fork()
if pid == 0:
    for s in (signal.SIGHUP, signal.SIGINT, signal.SIGTERM, signal.SIGQUIT, signal.SIGPIPE):
        signal.signal(s, signal.SIG_DFL)
    os.execvp("bash", ["bash", "--norc", "--noprofile", "-i"])
screen = open(sys.argv[1], "ab", buffering=0)
pending = b""
closing = False
while not closing:
    ready, _, _ = select.select([master, 0], [], [])
    if master in ready:
        try:
            shown = os.read(master, 4096)
        except OSError:
            shown = b""
        if not shown:
            break
        screen.write(shown)
    if 0 in ready:
        pending += os.read(0, 4096)
        while b"\n" in pending and not closing:
            line, pending = pending.split(b"\n", 1)
            if line.startswith(b"type "):
                os.write(master, line[5:] + b"\n")
            elif line == b"intr":
                os.write(master, b"\x03")
            elif line == b"close":
                closing = True
os.close(master)
_, status = os.waitpid(pid, 0)
print("bash ended by signal %d" % os.WTERMSIG(status) if os.WIFSIGNALED(status) else "bash ended with status %d" % os.WEXITSTATUS(status))
' "$scratch/screen" <"$scratch/keys" >"$scratch/terminal" 2>&1 &
    terminal=$!
    terminal_report=$terminal
    keys "type PS1='vemi-check''> '"
}
keys() { printf '%s\n' "$*" >&"$keys_fd"; }
# Closes the terminal and waits for it.
close_terminal() {
    keys close
    wait_until 10 "end of the terminal" ended "$terminal"
    wait "$terminal" || fail "the terminal failed: $(cat "$scratch/terminal")"
    terminal=""
}
# shellcheck disable=SC2317  # called by wait_until
piece_gone() { [ -z "$(pgrep -f -- "$dir")" ]; }
# Checks that the run left nothing: nothing in its TMPDIR, no process
# started from the check's folders, nothing of an X server.
nothing_left() {
    local left
    [ -z "$(ls -A "$tmp")" ] || fail "the supervised run left $(ls -A "$tmp") in its TMPDIR"
    left=$(pgrep -a -f -- "$scratch/") || :
    [ -z "$left" ] || fail "the supervised run left processes behind: $left"
    left=$(x_server_left)
    [ -z "$left" ] || fail "the supervised run left $left"
}

if [ "$mode" = hangup ]; then
    # On the close, bash ends of the hang-up.
    start_terminal
    keys "type nohup $(printf '%q ' "${piece_command[@]}")> $(printf %q "$dir/log") 2>&1 &"
    wait_until 60 "\"ready\" from the piece inside $where" ready
    close_terminal
    [ "$(cat "$scratch/terminal")" = "bash ended by signal 1" ] ||
        fail "the terminal's bash did not end of the hang-up: $(cat "$scratch/terminal")"
    echo go >&"$go_fd"
    wait_until 60 "end of the piece" piece_gone
    grep -qx 'piece: finished' "$dir/log" || fail "the piece did not run to its end after the terminal closed"
    say "the piece ran to its end after the terminal closed inside $where"
    exit 0
fi

if [ "$mode" = tee ]; then
    start_terminal
    keys "type $(printf '%q ' "${piece_command[@]}")2>&1 | tee $(printf %q "$dir/log")"
    wait_until 60 "\"ready\" from the piece inside $where" ready
    clock
    started=$now
    keys intr
    # shellcheck disable=SC2317  # called by wait_until
    prompt_back() { (( $(grep -o 'vemi-check> ' "$scratch/screen" | wc -l) >= 2 )); }
    wait_until 10 "prompt after Ctrl-C" prompt_back
    clock
    prompt_ms=$(( (now - started) / 1000 ))
    keys "type echo \"\${PIPESTATUS[*]}\" >$(printf %q "$scratch/statuses")"
    # shellcheck disable=SC2317  # called by wait_until
    statuses_said() { [ -s "$scratch/statuses" ]; }
    wait_until 10 "the shell's statuses" statuses_said
    statuses=$(<"$scratch/statuses")
    until_holds 10 "end of the run after Ctrl-C" piece_gone ||
        fail "the run went on after Ctrl-C through tee (the shell's statuses \"$statuses\"): $(pgrep -a -f -- "$dir")"
    clock
    say "the prompt came back $prompt_ms ms after Ctrl-C and the run had ended $(( (now - started) / 1000 )) ms after it, the shell's statuses \"$statuses\""
    close_terminal
    [ "$statuses" = "130 130" ] || fail "the shell's statuses were \"$statuses\", not \"130 130\" (the run's, then tee's)"
    nothing_left
    exit 0
fi

if [ "$mode" = status ]; then
    status=0
    TMPDIR="$tmp" env --default-signal=PIPE "${piece_command[@]}" >"$dir/log" 2>&1 || status=$?
    grep -qx 'piece: failing with status 3' "$dir/log" || fail "the piece that fails did not run"
    [ "$status" -eq 3 ] || fail "./test.sh --piece ended with status $status after its piece failed with status 3"
    nothing_left
    say "./test.sh --piece ended with its failing piece's status 3"
    exit 0
fi

# stop: the supervised piece leads a process group of its own, as a
# command typed in a terminal does, with the signals at their defaults.
# Stopped as its supervisor makes the scratch root, it finds on its PATH a
# stand-in for mkdir that sends its process group SIGINT once that folder
# is made.
path=$PATH
if [ -n "$starting" ]; then
    mkdir "$scratch/bin"
    real_mkdir=$(printf %q "$(command -v mkdir)")
    # shellcheck disable=SC2016  # the stand-in's own code
    printf '%s\n' '#!/bin/sh' 'for path; do' \
        '    case $path in "$TMPDIR"/vemi-supervise.??????????) '"$real_mkdir"' "$@"; status=$?; kill -INT 0; exit "$status" ;; esac' \
        'done' "exec $real_mkdir \"\$@\"" >"$scratch/bin/mkdir"
    chmod +x "$scratch/bin/mkdir"
    path=$scratch/bin:$PATH
fi
clock
started=$now
TMPDIR="$tmp" PATH="$path" setsid env --default-signal=INT,TERM,HUP,PIPE "${piece_command[@]}" >"$dir/log" 2>&1 &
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
if [ -z "$starting" ]; then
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
fi
wait_until 10 "end of the supervised run after SIG$how" ended "$supervised"
status=0
wait "$supervised" || status=$?
supervised=""
clock
if [ -n "$starting" ]; then
    say "the supervised run ended $(( (now - started) / 1000 )) ms after it started, with status $status"
    [ ! -e "$dir/build" ] || fail "the supervisor started the piece after SIGINT as it made its scratch root"
else
    say "the supervised run ended $(( (now - started) / 1000 )) ms after SIG$how, with status $status"
fi
expected=$(( 128 + $(kill -l "$how") ))
[ "$status" -eq "$expected" ] || fail "the supervised run ended with status $status, not $expected"
nothing_left
