#!/usr/bin/env bash
# Checks tools/supervise.sh, which ./test.sh runs under, as a user meets it,
# on a small piece of the real run that `./test.sh --piece` runs under it in
# place of the whole: a two-step ninja build, then one test through ctest;
# a stop check (tools/stop-check.sh, under ignored signals, as ./test.sh
# runs it) with its smoke; one of the SDL backend's tests; or a piece that
# ends at once. The ninja and ctest pieces' step leaves what a stop must
# end too: a process whose parent ended at once, one that ignores SIGTERM
# (which the supervisor may kill), and, on SIGTERM, one started as the stop
# is under way (which must get SIGTERM too). Every process of the piece
# names its folder.
#   tools/supervise-check.sh hangup ninja|ctest
# An interactive bash on a pseudo-terminal is typed
# `nohup ./test.sh --piece ... > LOG 2>&1 &`; once the piece is inside
# ninja's first step, or inside its ctest test, the terminal is closed
# (bash ends of the hang-up, having sent SIGHUP to its jobs), then the
# piece is let go on: it must run to its end. Without the guard, ninja
# stops ("interrupted by user") and ctest's test dies of SIGHUP.
#   tools/supervise-check.sh stop ctest INT|TERM|HUP|KILL
#   tools/supervise-check.sh stop stop-check INT GAME
#   tools/supervise-check.sh stop sdl TERM BUILD
# The supervised piece is stopped inside its ctest test (which has made a
# folder in TMPDIR), once the stop check's smoke shows the game's start-up
# question, or once BUILD's SDL backend's test runs: SIGINT to its process
# group, as Ctrl-C sends it, with the piece in a shell loop of two that must
# stop at the first; SIGTERM and SIGHUP to it alone, as a job runner or a
# closed terminal sends them; SIGKILL to its process group, as
# `timeout -s KILL` sends it, which its watcher must notice. It must end
# within 10 s, dying of the signal, with nothing in its TMPDIR, no process
# started from there and nothing of its X server left (the server, its lock
# file or its socket); the supervisor may have killed (SIGKILL) only
# processes that ignore SIGTERM, and the run may say nothing that reads as
# a failed check.
#   tools/supervise-check.sh held ctest
# The same as stop ctest INT, with the run's output going to a pipe that is
# full and never read (a `less` left at its first page): all must end
# within 10 s but the supervisor, held up by its last words; once the pipe
# is read, it dies of the signal.
#   tools/supervise-check.sh tee ctest
# The interactive bash, with SIGPIPE at its default as in any terminal, is
# typed `./test.sh --piece ... 2>&1 | tee LOG`, then Ctrl-C once the piece
# is inside its ctest test: tee dies of it at once, and the supervisor's
# words go to a pipe with no reader. The run must end within 10 s all the
# same, the shell's statuses "130 130", nothing left in TMPDIR nor any
# process started from there.
#   tools/supervise-check.sh pause fg|kill|KILL
# Typed the same way (or with its output into LOG alone), the piece gets
# Ctrl-Z inside its ctest test: within 2 s every process of the run (tee
# too) must be stopped, and stay so, with nothing more written. Then `fg`:
# all go on, the pause is counted in the run's VEMI_PAUSES, and the piece
# runs to its end, fg's status 0; `kill %1`, or `kill -9 %1` (its watcher
# must notice): the run ends within 10 s, as a stop must (see stop). Each
# leaves nothing.
#   tools/supervise-check.sh stop start INT
# The supervisor gets SIGINT to its process group as it makes its scratch
# root (a stand-in for mkdir sends it, as a Ctrl-C in that moment would):
# it must die of it at once, having started nothing and left nothing.
#   tools/supervise-check.sh status
# ./test.sh --piece started with SIGINT and SIGTERM ignored, and a relative
# TMPDIR (which must be the caller's folder's), on a piece that
# passes, then one that fails with status 3, each leaving a process whose
# parent ended and one of its own running: it must end with the piece's
# status, so that a failure cannot pass for success on its way through the
# supervisor nor a success for a failure; each piece must have found
# SIGINT and SIGTERM at their defaults; and what each left must be ended.
#   tools/supervise-check.sh lock
# In a copy of the clone's scripts: while a first ./test.sh --piece runs, a
# second one is refused at once, naming the first's pid, starting nothing;
# a piece with the first run's VEMI_TEST_RUN, one of its own, is let in;
# once the first is killed (SIGKILL to its process group), the next one
# runs to its end.
# Internal, what ./test.sh --piece runs:
#   tools/supervise-check.sh piece DIR ninja|ctest|stop-check|sdl|pass|fail [GAME|BUILD]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=smoke-outer.sh
source "$here/smoke-outer.sh"
usage="usage: tools/supervise-check.sh hangup ninja|ctest | stop ctest INT|TERM|HUP|KILL | stop stop-check INT GAME | stop sdl TERM BUILD | held ctest | tee ctest | pause fg|kill|KILL | stop start INT | status | lock"
case ${1:-} in -h | --help) echo "$usage"; exit 0 ;; esac

# TEXT: TEXT quoted for sh, which knows no $'...'.
sh_quoted() { printf "'%s'" "${1//\'/\'\\\'\'}"; }
# DIR: starts what a stop must end besides the piece: a process that
# ignores SIGTERM, and one the piece stops (SIGSTOP), as a smoke stops its
# game to read the screen, which a pause must leave stopped; their parent
# ends at once. Their output goes nowhere: ctest waits for all that holds
# its test's output.
# None is the piece's child: the piece's bash would get a SIGCHLD as each
# is stopped, continued or ended, and a SIGCHLD that comes with its own
# SIGTERM may make it read on without running its trap (the supervisor
# sends SIGTERM again a second later, but a stop should not need it).
leave_behind() {
    (exec -a "vemi-orphan $1" sleep 1000 >/dev/null 2>&1 &)
    ( (trap '' TERM; exec -a "vemi-ignoring $1" sleep 1000) </dev/null >/dev/null 2>&1 &)
    # shellcheck disable=SC2016  # perl's code
    (exec -a "vemi-stopped $1" perl -e 'kill "STOP", $$; sleep 1000' </dev/null >/dev/null 2>&1 &)
}
# DIR WHERE [GAME|BUILD]: the piece, run by ./test.sh --piece under
# tools/supervise.sh. At WHERE it says "ready" in DIR/ready and waits for a
# line in DIR/go.
piece() {
    local dir=$1 where=$2 bash mask
    case $where in
        ninja | ctest)
            mkdir -p "$dir/build" "$dir/ctest"
            bash=$(command -v bash)
            {
                echo '#!/usr/bin/env bash'
                echo "[ \"\$1\" = $where ] || exit 0"
                echo 'mktemp -d >/dev/null'
                declare -f leave_behind
                echo "leave_behind $(printf %q "$dir")"
                echo "trap '(exec -a \"vemi-late \"$(printf %q "$dir") sleep 1000 >/dev/null 2>&1 &); exit 143' TERM"
                echo "echo ready >$(printf %q "$dir/ready")"
                echo "read -r _ <$(printf %q "$dir/go")"
            } >"$dir/step.sh"
            # shellcheck disable=SC2016  # ninja's own variable
            printf '%s\n' 'rule first' "  command = $bash ../step.sh ninja && : > \$out" \
                'rule second' '  command = : > $out' 'build one: first' 'build two: second one' >"$dir/build/build.ninja"
            printf 'add_test(blocks "%s" "%s" ctest)\n' "$bash" "$dir/step.sh" >"$dir/ctest/CTestTestfile.cmake"
            ninja -C "$dir/build"
            ctest --test-dir "$dir/ctest" --output-on-failure
            ;;
        stop-check) env --ignore-signal=INT,TERM,HUP "$here/stop-check.sh" "$3" xvfb INT ;;
        # A test that runs for long (one window frame after another, and
        # again), longer than the supervisor waits before SIGKILL.
        sdl) "$3/vemi_tests_platform_sdl" --gtest_repeat=100 --gtest_filter=SdlWindowPictureTest.EachFrameFillsTheWindowAtTheLargestWholeScaleCentredOnBlack ;;
        pass | fail)
            leave_behind "$dir"
            (exec -a "vemi-child $dir" sleep 1000) </dev/null >/dev/null 2>&1 &
            read -r _ mask < <(grep '^SigIgn:' /proc/$$/status)
            echo "piece: ignores $mask"
            echo "piece: TMPDIR $TMPDIR"
            if [ "$where" = fail ]; then
                echo "piece: failing with status 3"
                exit 3
            fi
            ;;
    esac
    echo "piece: finished"
}
if [ "${1:-}" = piece ]; then
    piece "${@:2}"
    exit
fi

mode=${1:-} where=${2:-} how=${3:-} game=""
case "$mode $where $how $#" in
    "hangup ninja  2" | "hangup ctest  2") how=HUP ;;
    "stop ctest INT 3" | "stop ctest TERM 3" | "stop ctest HUP 3" | "stop ctest KILL 3") ;;
    "held ctest  2" | "tee ctest  2") how=INT ;;
    "pause fg  2" | "pause kill  2" | "pause KILL  2") how=$where where=ctest ;;
    "stop start INT 3") where=ctest ;;
    "stop stop-check INT 4") game=$(game_path "$4" "$usage") || exit 2 ;;
    "stop sdl TERM 4")
        game=$(realpath -- "$4")
        [ -x "$game/vemi_tests_platform_sdl" ] ||
            { printf '%s\nBUILD must hold vemi_tests_platform_sdl, not "%s"\n' "$usage" "$4" >&2; exit 2; }
        ;;
    "status   1" | "lock   1") where=pass how=none ;;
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
say() { caller_kept; echo "${smoke:?}: $*" >&3 || :; }
reported=none terminal_report=none
# [SIGNAL]: ends what is left of this check's runs, failing or not; then,
# at its own end, waits for its jobs, so that bash reports them into the
# file, and shows the reports but those of the runs it stopped; stopped by
# SIGNAL, leaves them unsaid and dies of it (bash runs no EXIT trap on a
# signal it does not trap).
finish() {
    local pids=()
    set +e
    # Caught, not ignored: the supervisor kills a process that ignores
    # SIGTERM as soon as only such are left.
    trap : INT TERM HUP
    [ -z "$terminal" ] || kill -KILL "$terminal" 2>/dev/null
    [ -z "$supervised" ] || kill -KILL -- "-$supervised" 2>/dev/null
    mapfile -t pids < <(pgrep -f -- "$scratch/")
    [ ${#pids[@]} -eq 0 ] || kill -KILL "${pids[@]}" 2>/dev/null
    mapfile -t pids < <(jobs -p)
    [ ${#pids[@]} -eq 0 ] || kill -KILL "${pids[@]}" 2>/dev/null
    if [ -z "${1:-}" ]; then
        wait "${pids[@]}"
        exec 2>&3
        grep -Ev "line [0-9]+: +($reported|$terminal_report) " "$scratch/reports" >&2
    fi
    rm -rf "$scratch"
    [ -z "${1:-}" ] || { trap - "$1" EXIT; kill -s "$1" $$; }
}
stop_noted=""
trap 'finish "$stop_noted"' EXIT
# A stop is noted, and acted on by the next wait (until_holds), or by a
# failure, or at the end: run in the trap, the clean-up could be cut short
# (smoke-common.sh).
for signal in INT TERM HUP; do
    # shellcheck disable=SC2064  # the signal's name now
    trap "stop_noted=$signal" "$signal"
done
# shellcheck disable=SC2317  # called by until_holds
on_stop_noted() { finish "$stop_noted"; }
# Its caller gone (./test.sh, ended at once by a stop of the whole run),
# what this check sees is that stop's doing: it ends as stopped, saying
# nothing.
caller_kept() {
    [ -z "$stop_noted" ] || on_stop_noted
    parent_is "$PPID" || finish TERM
}
fail() {
    caller_kept
    echo "${smoke:?}: $*" >&3 || :
    [ ! -f "$dir/log" ] || sed 's/^/  | /' "$dir/log" >&3
    exit 1
}
# Opened both ways, a fifo waits for neither side.
mkfifo "$dir/ready" "$dir/go"
exec {ready_fd}<>"$dir/ready" {go_fd}<>"$dir/go"
ready() { read -rt 0 -u "$ready_fd"; }
# The piece runs as ./test.sh's own checks do: test.sh --piece takes the
# same way into tools/supervise.sh, then runs the piece in their place.
# Its pauses are its own.
piece_command=(env -u VEMI_PAUSES "$(dirname "$here")/test.sh" --piece "$dir" "$where" ${game:+"$game"})

# The terminal: bash -i on a pseudo-terminal, started with the signals at
# their defaults (whatever this check ignores; python ignores SIGPIPE),
# what it shows kept in the screen file, its prompt made "vemi-check> "
# (spelt so that the echo of the line that sets it shows no prompt). It takes
# this script's lines on the keys fifo: "type TEXT" types TEXT and Return,
# "intr" Ctrl-C, "susp" Ctrl-Z, "close" closes the terminal, which then
# says how bash ended.
pty_driver='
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
            elif line == b"susp":
                os.write(master, b"\x1a")
            elif line == b"close":
                closing = True
os.close(master)
_, status = os.waitpid(pid, 0)
print("bash ended by signal %d" % os.WTERMSIG(status) if os.WIFSIGNALED(status) else "bash ended with status %d" % os.WEXITSTATUS(status))
'
start_terminal() {
    mkfifo "$scratch/keys"
    exec {keys_fd}<>"$scratch/keys"
    TMPDIR="$tmp" python3 -c "$pty_driver" "$scratch/screen" <"$scratch/keys" >"$scratch/terminal" 2>&1 &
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
prompts=1
# Waits for the prompt after the last command typed.
prompt_back() {
    # shellcheck disable=SC2317  # called by wait_until
    prompted() { (( $(grep -o 'vemi-check> ' "$scratch/screen" | wc -l) > prompts )); }
    wait_until 10 "the prompt $1" prompted
    prompts=$(( prompts + 1 ))
}
# [file]: types the piece's command, its output through tee, or into the
# log file alone (so that the supervisor's last words are kept when the
# job is ended), and waits for the piece inside its test.
type_piece() {
    if [ "${1:-}" = file ]; then
        keys "type $(printf '%q ' "${piece_command[@]}")>$(printf %q "$dir/log") 2>&1"
    else
        keys "type $(printf '%q ' "${piece_command[@]}")2>&1 | tee $(printf %q "$dir/log")"
    fi
    wait_until 60 "\"ready\" from the piece inside $where" ready
}
# shellcheck disable=SC2317  # called by wait_until
statuses_said() { [ -s "$scratch/statuses" ]; }
# The shell's statuses of the last pipeline, in statuses.
shell_statuses() {
    rm -f "$scratch/statuses"
    keys "type echo \"\${PIPESTATUS[*]}\" >$(printf %q "$scratch/statuses")"
    wait_until 10 "the shell's statuses" statuses_said
    statuses=$(<"$scratch/statuses")
    prompts=$(( prompts + 1 ))
}
# shellcheck disable=SC2317  # called by wait_until
piece_gone() { [ -z "$(pgrep -f -- "$dir")" ]; }
# shellcheck disable=SC2317  # called by wait_until
all_gone() { [ -z "$(ls -A "$tmp")" ] && piece_gone; }
# The run's processes (each names the piece's folder) and their states,
# "PID STATE" a line, but the one the piece stopped itself.
run_states() {
    local pid own
    own=$(pgrep -f -- "^vemi-stopped $dir") || :
    for pid in $(pgrep -f -- "$dir"); do
        [ "$pid" != "$own" ] || continue
        proc_stat "$pid"
        [ -z "$state" ] || echo "$pid $state"
    done
}
# shellcheck disable=SC2317  # called by wait_until
all_stopped() { local s; s=$(run_states); [ -n "$s" ] && ! grep -qv ' T$' <<<"$s"; }
# shellcheck disable=SC2317  # called by wait_until
none_stopped() { local s; s=$(run_states); [ -n "$s" ] && ! grep -q ' T$' <<<"$s"; }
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
# Checks what a stopped run said: the supervisor may have killed only
# processes that ignore SIGTERM, each of the others must have ended on it;
# and no line reads as a failed check (bash's reports of a process ended,
# a test's error on a value cut short, a check's status "not" another).
said_after_stop() {
    local said
    said=$(grep -E 'SIGKILL to .*still there|: line [0-9]+: |Terminated|Hangup|integer expression|, not [0-9]+$' "$1") || :
    [ -z "$said" ] || fail "the stopped run had to kill a process that SIGTERM should have ended, or said what reads as a failed check: $said"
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
    type_piece
    clock
    started=$now
    keys intr
    prompt_back "after Ctrl-C"
    clock
    prompt_ms=$(( (now - started) / 1000 ))
    shell_statuses
    until_holds 10 "end of the run after Ctrl-C" piece_gone ||
        fail "the run went on after Ctrl-C through tee (the shell's statuses \"$statuses\"): $(pgrep -a -f -- "$dir")"
    clock
    say "the prompt came back $prompt_ms ms after Ctrl-C and the run had ended $(( (now - started) / 1000 )) ms after it, the shell's statuses \"$statuses\""
    close_terminal
    [ "$statuses" = "130 130" ] || fail "the shell's statuses were \"$statuses\", not \"130 130\" (the run's, then tee's)"
    said_after_stop "$dir/log"
    nothing_left
    exit 0
fi

if [ "$mode" = pause ]; then
    start_terminal
    if [ "$how" = fg ]; then type_piece; else type_piece file; fi
    clock
    started=$now
    keys susp
    until_holds 2 "every process of the run stopped after Ctrl-Z" all_stopped ||
        fail "not every process of the run was stopped 2 s after Ctrl-Z: $(run_states | tr '\n' ' ')"
    clock
    stopped_ms=$(( (now - started) / 1000 ))
    prompt_back "after Ctrl-Z"
    written=$(wc -c <"$dir/log")
    clock
    until_holds 2 "a second of the pause" clock_past $(( now + 1000000 ))
    all_stopped || fail "a process of the run went on while it was paused: $(run_states | tr '\n' ' ')"
    [ "$(wc -c <"$dir/log")" -eq "$written" ] || fail "the paused run went on writing: $(tail -c +$(( written + 1 )) "$dir/log")"
    case $how in
        fg)
            keys "type fg"
            until_holds 2 "every process of the run going on after fg" none_stopped ||
                fail "not every process of the run went on 2 s after fg: $(run_states | tr '\n' ' ')"
            proc_stat "$(pgrep -f -- "^vemi-stopped $dir")"
            [ "$state" = T ] || fail "the process the piece had stopped itself went on after fg (state \"$state\")"
            mapfile -t pauses < <(find "$tmp" -path '*/vemi-supervise.*/pauses')
            [ ${#pauses[@]} -eq 1 ] || fail "the paused run kept no record of its pause in its scratch root"
            pause_us=$(<"${pauses[0]}")
            (( pause_us >= 1000000 )) || fail "the run counted its pause of over a second as \"$pause_us\" microseconds"
            echo go >&"$go_fd"
            prompt_back "after the piece's end"
            # fg's status is the pipeline's.
            keys "type echo \$? >$(printf %q "$scratch/statuses")"
            wait_until 10 "the shell's status" statuses_said
            grep -qx 'piece: finished' "$dir/log" || fail "the piece did not run to its end after fg"
            [ "$(<"$scratch/statuses")" = 0 ] || fail "the shell's status after fg was \"$(<"$scratch/statuses")\", not 0"
            wait_until 10 "end of the run" piece_gone
            say "every process of the run was stopped $stopped_ms ms after Ctrl-Z and stayed so; after fg it went on to its end, its pause of $(( pause_us / 1000 )) ms counted"
            ;;
        kill | KILL)
            clock
            started=$now
            if [ "$how" = kill ]; then keys "type kill %1"; else keys "type kill -9 %1"; fi
            until_holds 10 "end of the paused run after $how %1" all_gone ||
                fail "the paused run went on after $how %1: $(pgrep -a -f -- "$dir")"
            clock
            say "every process of the run was stopped $stopped_ms ms after Ctrl-Z and stayed so; $how %1 ended it all in $(( (now - started) / 1000 )) ms"
            said_after_stop "$dir/log"
            ;;
    esac
    close_terminal
    nothing_left
    exit 0
fi

if [ "$mode" = status ]; then
    for where in pass fail; do
        expected=0
        [ "$where" = pass ] || expected=3
        # shellcheck disable=SC2054  # env's lists of signals
        piece_command=(env -u VEMI_PAUSES --ignore-signal=INT,TERM --default-signal=PIPE
            "$(dirname "$here")/test.sh" --piece "$dir" "$where")
        status=0
        # TMPDIR relative, as the caller's folder has it.
        (cd "$scratch" && TMPDIR=tmp "${piece_command[@]}") >"$dir/log" 2>&1 || status=$?
        grep -q "^piece: TMPDIR $tmp/vemi-supervise\.[^/]*/tmp\$" "$dir/log" ||
            fail "the piece's TMPDIR was not in the scratch root made in the caller's \"tmp\", $tmp"
        mask=$(sed -n 's/^piece: ignores //p' "$dir/log")
        [ -n "$mask" ] || fail "the piece that should $where did not run"
        (( (16#$mask >> 1 & 1) == 0 && (16#$mask >> 14 & 1) == 0 )) ||
            fail "the piece found SIGINT or SIGTERM ignored (SigIgn $mask), as this check started ./test.sh"
        [ "$status" -eq "$expected" ] ||
            fail "./test.sh --piece ended with status $status after its piece ended with status $expected"
        nothing_left
    done
    say "./test.sh --piece ended with its pieces' statuses, 0 and 3, and ended what they left"
    exit 0
fi

if [ "$mode" = lock ]; then
    # A clone of the scripts alone: its lock is not the one this run holds.
    clone=$scratch/clone
    mkdir -p "$clone/tools"
    cp "$(dirname "$here")/test.sh" "$clone/"
    cp "$here"/*.sh "$here"/*.pl "$clone/tools/"
    # DIR WHERE [VARIABLE=VALUE...]: runs ./test.sh --piece DIR WHERE in the
    # clone, with no VEMI_TEST_RUN but the one given; its words in said.
    run_in_clone() {
        local piece=$1 where=$2
        shift 2
        mkdir -p "$piece/tmp"
        status=0
        said=$(TMPDIR="$piece/tmp" env -u VEMI_TEST_RUN -u VEMI_PAUSES "$@" "$clone/test.sh" --piece "$piece" "$where" 2>&1) ||
            status=$?
    }
    TMPDIR="$tmp" setsid env -u VEMI_TEST_RUN -u VEMI_PAUSES --default-signal=INT,TERM,HUP,PIPE \
        "$clone/test.sh" --piece "$dir" ctest >"$dir/log" 2>&1 &
    supervised=$!
    reported=$supervised
    wait_until 60 "\"ready\" from the first run's piece" ready
    owner=$(<"$clone/.test.lock")
    [ "$owner" = "$supervised" ] || fail "the clone's lock file names \"$owner\", not the first run's pid $supervised"
    clock
    started=$now
    run_in_clone "$scratch/second" pass
    clock
    refused_ms=$(( (now - started) / 1000 ))
    expected="test.sh: ./test.sh already runs in this clone (pid $supervised): wait for its end, or end it (kill $supervised)"
    { [ "$status" -eq 1 ] && [ "$said" = "$expected" ]; } ||
        fail "a second ./test.sh in the clone was not refused, naming the first (status $status): $said"
    [ -z "$(ls -A "$scratch/second/tmp")" ] || fail "the refused run made $(ls -A "$scratch/second/tmp") in its TMPDIR"
    run_in_clone "$scratch/own" pass VEMI_TEST_RUN="$supervised"
    { [ "$status" -eq 0 ] && grep -qx 'piece: finished' <<<"$said"; } ||
        fail "a piece of the first run's own was not let in (status $status): $said"
    kill -KILL -- "-$supervised"
    wait "$supervised" 2>/dev/null || :
    supervised=""
    run_in_clone "$scratch/third" pass
    { [ "$status" -eq 0 ] && grep -qx 'piece: finished' <<<"$said"; } ||
        fail "./test.sh did not run once the first run was killed (status $status): $said"
    wait_until 10 "end of all the first run started" all_gone
    nothing_left
    say "a second run was refused in $refused_ms ms, naming the first; one of its own was let in; once the first was killed, the next ran"
    exit 0
fi

# stop and held: the supervised piece leads a process group of its own, as
# a command typed in a terminal does, with the signals at their defaults.
# Stopped as its supervisor makes the scratch root, it finds on its PATH a
# stand-in for mkdir that sends its process group SIGINT once that folder
# is made. Stopped by Ctrl-C, it runs in a shell loop of two.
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
command=("${piece_command[@]}")
if [ "$mode $how" = "stop INT" ] && [ -z "$starting" ]; then
    # shellcheck disable=SC2016  # expanded by that shell
    command=(bash -c 'for i in 1 2; do "$@"; echo "iteration $i status $?"; done' loop "${command[@]}")
fi
out=$dir/log
# This script's own ends of its fifos are not the run's: a reader of the
# run's output that the run held itself would never see it gone.
exec {held_fd}</dev/null
if [ "$mode" = held ]; then
    # This script holds the pipe's only reader, and fills the pipe once the
    # piece is ready.
    out=$scratch/held
    mkfifo "$out"
    exec {held_fd}<>"$out"
fi
clock
started=$now
TMPDIR="$tmp" PATH="$path" setsid env --default-signal=INT,TERM,HUP,PIPE "${command[@]}" >"$out" 2>&1 \
    {ready_fd}>&- {go_fd}>&- {held_fd}>&- &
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
# The SDL backend's test runs.
# shellcheck disable=SC2317  # called by wait_until
test_runs() { grep -q '^\[ RUN      \]' "$dir/log"; }
if [ -z "$starting" ]; then
    case $where in
        ctest)
            wait_until 60 "\"ready\" from the piece's ctest test" ready
            [ -n "$(find "$tmp" -mindepth 1)" ] || fail "the piece had made nothing in its TMPDIR to leave behind"
            ;;
        stop-check) wait_until 300 "start-up question from the stop check's game" at_question ;;
        sdl) wait_until 60 "the SDL backend's test to run" test_runs ;;
    esac
    if [ "$mode" = held ]; then
        perl -MFcntl -e 'sysopen(my $f, $ARGV[0], O_WRONLY | O_NONBLOCK) or die "cannot open the pipe: $!\n";
            1 while defined syswrite($f, "x" x 4096);
            $!{EAGAIN} or die "cannot fill the pipe: $!\n"' "$out"
    fi
    clock
    started=$now
    if [[ "$how" == INT || "$how" == KILL ]]; then
        kill -s "$how" -- "-$supervised"
    else
        kill -s "$how" "$supervised"
    fi
fi
if [ "$mode" = held ]; then
    # All but the supervisor, which has yet to say its last words.
    # shellcheck disable=SC2317  # called by until_holds
    all_but_supervisor() { [ "$(pgrep -f -- "$dir")" = "$supervised" ] && [ -z "$(ls -A "$tmp")" ]; }
    until_holds 10 "end of all the run started but its supervisor, whose output is held" all_but_supervisor ||
        fail "the run went on after Ctrl-C with its output held: $(pgrep -a -f -- "$dir")"
    clock
    say "the run, its output held, ended all $(( (now - started) / 1000 )) ms after SIGINT but its supervisor"
    exec {reader}<"$out" {held_fd}>&-
    timeout 10 cat <&"$reader" >"$dir/log" &
fi
wait_until 10 "end of the supervised run after SIG$how" ended "$supervised"
status=0
wait "$supervised" || status=$?
supervised=""
caller_kept
# With its supervisor killed, its watcher ends the rest.
[ "$how" != KILL ] || wait_until 10 "end of all the run started, its supervisor killed" all_gone
clock
if [ -n "$starting" ]; then
    say "the supervised run ended $(( (now - started) / 1000 )) ms after it started, with status $status"
    [ ! -e "$dir/build" ] || fail "the supervisor started the piece after SIGINT as it made its scratch root"
elif [ "$mode" != held ]; then
    say "the supervised run ended $(( (now - started) / 1000 )) ms after SIG$how, with status $status"
fi
[ "$mode" != held ] || wait
expected=$(( 128 + $(kill -l "$how") ))
[ "$status" -eq "$expected" ] || fail "the supervised run ended with status $status, not $expected"
! grep -q '^iteration ' "$dir/log" || fail "the shell loop went on after Ctrl-C: $(grep '^iteration ' "$dir/log")"
said_after_stop "$dir/log"
[ "$how" != KILL ] || grep -q 'the supervisor is gone' "$dir/log" || fail "the watcher did not say its supervisor was gone"
nothing_left
