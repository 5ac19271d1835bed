# shellcheck shell=bash
# The inner half of the scripts that start the real game (see
# smoke-common.sh): starting the game, following the milestones it traces,
# sending it keys, and measuring it. Sourced by the inner scripts, after
# which they set smoke and desktop ("x11", or "wayland" for a game on
# weston, with weston-common.sh sourced too). Every outside program runs
# under run_tool's limit. A failure ends the script saying what it was
# doing and what was waited for, or what the game did instead.
# shellcheck source=smoke-common.sh
source "$(dirname "${BASH_SOURCE[0]}")/smoke-common.sh"

pid=""          # the running game's
held_pid=""     # a game left waiting while the script drives another one
self_stopped="" # the game's pid while the script itself holds it stopped (SIGSTOP)
trace=""        # the game's milestones, VEMI_STARTUP_TRACE's lines on its stderr
status=""       # the status the last game ended with
where=""        # the part of the script under way, for its messages
fail_note=""    # added to every failure's line
ending=""       # set once the script has begun to end (failing, or ending all it started)
silent="it gave no message" # tool_errors of a program that failed saying nothing
clock_ticks=$(getconf CLK_TCK)
# A sanitizer build's game's leak suppressions, the path quoted inside the
# option: the clone's may hold a space.
# shellcheck disable=SC2034  # the smokes' inner scripts read it, not the footprint's
lsan_options="suppressions=\"$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan-suppressions.txt\""

# WORK: called first by an inner script, with the scratch folder its outer
# script made. Tells the outer script whom to stop, and sets the traps
# that end all it starts.
inner_begin() {
    work=$1
    doing="starting up"
    echo "$$" >"$work/inner.pid"
    trap on_stop TERM HUP
    trap end_all EXIT
}
on_stop() {
    # Already ending, or failing: the stop is what it does.
    [ -z "$ending" ] || return 0
    clock
    fail "stopped after $(( (now - ${smoke_started:?}) / 1000000 )) s while $doing"
}
# With its outer script gone, nothing else would end what this one started,
# and it would play on alone: it ends here. Found while already ending, it
# goes on ending: an exit from the clean-up would cut it short. With the
# outer script still there, it is xvfb-run between them that has ended, as
# a stop of a whole run (SIGTERM to every process at once) ends it first:
# this script goes on ending, saying nothing more.
on_outer_gone() {
    local outer=$smoke_outer stat=""
    smoke_outer="" # told once: the clean-up waits too
    fail_note=""
    read -r stat 2>/dev/null <"/proc/$outer/stat"
    stat=${stat##*) }
    if [[ -n "$stat" && "$stat" != [ZX]* ]]; then
        [ -n "$ending" ] || fail "xvfb-run has ended under this script; ending all it started"
    elif [ -n "$ending" ]; then
        say "the outer script is gone (SIGKILL?); ending all this one started"
    else
        fail "the outer script is gone (SIGKILL?); ending all this one started"
    fi
}
# Ends the game, if it runs (and one left waiting, held_pid), and weston,
# if it was started, then removes the scratch folder: the outer script
# would too, but it may be killed (SIGKILL) at any moment until it has,
# even after this script has begun to end; xvfb-run, which ends the X
# server after this script, needs nothing in it.
end_all() {
    local game
    ending=1
    trap '' TERM HUP
    for game in "$pid" "$held_pid"; do
        [ -z "$game" ] || { kill -KILL "$game" 2>/dev/null; wait "$game" 2>/dev/null; }
    done
    pid="" held_pid=""
    # shellcheck disable=SC2154  # weston-common.sh's
    if declare -F end_weston >/dev/null; then end_weston || say "$weston_problem"; fi
    rm -rf "$work"
}
# Ends the script, saying why, with the trace of the game started last
# (the lines it writes again and again only counted). From here on, and in
# end_all, a stop is ignored, by what the script starts too: a stop of a
# whole run sends SIGTERM to each process it finds, those started as the
# script ends too, and one ended so would cut the clean-up short, and have
# bash say "Terminated" of it.
fail() {
    ending=1
    trap '' TERM HUP
    say "${where:+$where: }$*$fail_note"
    [ -z "$trace" ] || [ ! -f "$trace" ] || awk '
        $1 == "vemi-trace" && ($2 == "frame" || $2 ~ /-shown-again$/) { left[$2]++; next }
        { print "  | " $0 }
        END { for (m in left) printf "  | (%d lines of \"%s\" left out)\n", left[m], m }' "$trace" >&2
    exit 1
}

# COMMAND ARGS...: runs an outside program (xdotool, xwininfo, xwd, cp)
# with a limit of tool_limit seconds; its output in tool_out, what it said
# on stderr in tool_errors, and its status returned. A program that fails
# while the game runs may have failed because the game ended: the game is
# checked first, so that it is what the failure names. A program that
# cannot be run, or does not end within its limit, fails the script,
# naming it and the step. timeout's limit runs on the wall clock through a
# pause of the run (Ctrl-Z), which ends the program as soon as the run goes
# on: a limit reached only with the pause counted is said to be the pause's.
run_tool() {
    # Its own now and paused_us: a caller's span may hold it.
    local status=0 errors=${work:?}/tool-errors now started paused_us paused_before
    paused_so_far
    paused_before=$paused_us
    clock
    started=$now
    tool_out=$(timeout -k 2 "$tool_limit" "$@" 2>"$errors") || status=$?
    tool_errors=$(tr '\n' ' ' <"$errors")
    tool_errors=${tool_errors% }
    [ "$status" -eq 0 ] && return 0
    [ -z "$pid" ] || ensure_running
    case $status in
        124 | 137)
            clock
            paused_so_far
            (( now - started - (paused_us - paused_before) >= tool_limit * 1000000 )) ||
                fail "$1 was ended by its limit of $tool_limit s, which a pause of the run (Ctrl-Z) overran, while $doing"
            fail "$1 did not end within $tool_limit s while $doing"
            ;;
        126 | 127) fail "could not run $1 while $doing${tool_errors:+: $tool_errors}" ;;
    esac
    tool_errors=${tool_errors:-$silent}
    return "$status"
}

# NAME: a fresh program folder "$work/NAME" for the game (GAME, the game
# to copy, is set): the game as "vemi", its table files and its sounds.
# Sets dir.
game_folder() {
    local source_dir
    source_dir=$(dirname "${game:?}")
    dir="${work:?}/$1"
    doing="copying the program folder to $dir"
    mkdir -p "$dir"
    if ! run_tool cp "$game" "$dir/vemi" || ! run_tool cp "$source_dir/itable.dat" "$source_dir/etable.dat" "$dir/" ||
        ! run_tool cp -r "$source_dir/sound" "$dir/sound"; then
        fail "could not copy the program folder to $dir: $tool_errors"
    fi
}
# DIR [VARIABLE=VALUE...]: starts the game in DIR, tracing its milestones to
# DIR/trace, with no sound; on weston with no X display. env runs the game
# in its own process, so $pid is the game's, with SIGPIPE at its default
# (the scripts ignore it).
start_game() { start_game_tracing "$1/trace" "$@"; }
# TRACE DIR [VARIABLE=VALUE...]: the same, tracing to TRACE: a second copy
# of the game in DIR must not write over the first one's trace.
start_game_tracing() {
    local run_dir=$2
    trace=$1
    shift 2
    doing="starting the game"
    if [ "${desktop:?}" = wayland ]; then
        # shellcheck disable=SC2154  # set by start_weston (weston-common.sh)
        "${on_weston[@]}" --default-signal=PIPE SDL_AUDIODRIVER=dummy VEMI_STARTUP_TRACE=1 "$@" "$run_dir/vemi" 2>"$trace" &
    else
        env --default-signal=PIPE SDL_AUDIODRIVER=dummy VEMI_STARTUP_TRACE=1 "$@" "$run_dir/vemi" 2>"$trace" &
    fi
    pid=$!
}
# Fails if the game has ended, with its status, or is stopped (SIGSTOP),
# which nothing here would ever end, unless the script stopped it itself
# (self_stopped): what fails meanwhile is then named, not the game. On
# weston, a weston that has ended is named first: the game ends with it.
# Leaves the game's /proc/PID/stat in proc_fields.
ensure_running() {
    local ended=0
    ! declare -F weston_gone >/dev/null || ! weston_gone || fail "$weston_problem"
    if ended "$pid"; then
        wait "$pid" || ended=$?
        pid=""
        fail "the game ended with status $ended while $doing"
    fi
    # Not t, a tracing stop: LeakSanitizer's check at the end is one.
    [ "$state" != T ] || [ "$self_stopped" = "$pid" ] || fail "the game is stopped (state T) while $doing"
}
# COMMAND...: a condition on the game, which must still run.
running_and() { ensure_running && "$@"; }
# NAME: how many times the game has traced a milestone, in counted. A grep
# ended by a stop (SIGTERM to every process of a run) answers nothing,
# counted 0, not a shell error: the stop's trap says what was going on.
count() {
    counted=$(grep -c "^vemi-trace $1 " "$trace" 2>/dev/null)
    [[ "$counted" =~ ^[0-9]+$ ]] || counted=0
}
seen() { count "$1"; (( counted > 0 )); }
# NAME TIMES: succeeds once the game has traced NAME TIMES times.
traced() { count "$1"; (( counted >= $2 )); }
# The time of a milestone's first line.
milestone_time() { grep -m1 "^vemi-trace $1 " "$trace" | cut -d' ' -f3; }
# NAME: waits for the game to trace NAME.
wait_for() { wait_until "$milestone_limit" "\"$1\" from the game" running_and traced "$1" 1; }
# MS WHAT: lets MS milliseconds of WHAT pass, the game checked all the
# while.
pass_time() {
    clock
    wait_until $(( $1 / 1000 + 1 )) "$1 ms of $2 to pass" running_and clock_past $(( now + $1 * 1000 ))
}
# After the message of a game that cannot start, Enter ends it with status 1.
ends_after_message() {
    wait_end "Enter on the message"
    [ "$status" -eq 1 ] || fail "the game ended with status $status after the message, not 1"
}
# Sends SIGTERM and waits for the game to end; sets status.
end_game() {
    kill -TERM "$pid" 2>/dev/null
    wait_end SIGTERM
}
# WHAT: waits for the game to end, within end_limit of WHAT; sets status.
wait_end() {
    wait_until "$end_limit" "end of the game after $1" ended "$pid"
    status=0
    wait "$pid" || status=$?
    pid=""
}
# MILESTONE MS WHAT: measures the game over MS milliseconds of WHAT: its CPU
# in percent of a core (cpu), and how many times it traced MILESTONE a
# second (per_s). A game that did not trace MILESTONE all through that time,
# at most gap_limit_us apart and from start to end, was stopped or starved
# meanwhile, and gives no figure: the script fails. A pause of the run
# (Ctrl-Z) stops the game but not the wall clock: a span it fell in is
# measured again.
# shellcheck disable=SC2034  # cpu and per_s are for the caller
measure_over() {
    local before start end gap n paused_before
    while :; do
        doing="measuring $3"
        paused_so_far
        paused_before=$paused_us
        ensure_running
        before=$(( proc_fields[11] + proc_fields[12] ))
        clock
        start=$now
        pass_time "$2" "$3"
        ensure_running
        clock
        end=$now
        paused_so_far
        (( paused_us > paused_before )) || break
    done
    cpu=$(( (proc_fields[11] + proc_fields[12] - before) * 100 * 1000000 / (clock_ticks * (end - start)) ))
    read -r n gap < <(awk -v m="$1" -v start="$start" -v end="$end" '
        $1 == "vemi-trace" && $2 == m && $3 >= start && $3 <= end {
            if ($3 - last > gap) gap = $3 - last
            last = $3; n++
        }
        BEGIN { last = start; gap = 0 }
        END { if (end - last > gap) gap = end - last; printf "%d %d\n", n, gap }' "$trace")
    per_s=$(( n * 1000000 / (end - start) ))
    (( gap <= gap_limit_us )) ||
        fail "no \"$1\" for $(( gap / 1000 )) ms of $3 (at most $(( gap_limit_us / 1000 )) ms): the game did not run all through it"
}

# xdotool ARGS, to the window that has the keyboard: on weston through
# weston's own X window, which passes them on to the game's window. The
# game must still run.
send_keys() {
    doing="sending \"$*\""
    ensure_running
    if [ "${desktop:?}" = wayland ]; then
        weston_key "$@" || fail "could not send \"$*\": $weston_problem"
    else
        run_tool xdotool "$@" || fail "could not send \"$*\" with xdotool: $tool_errors"
    fi
}
# X11: succeeds once a window of the game is shown, and sets window to the
# one shown last, found by the game's process (its full-screen window has
# no name); the server may not list a window mapped a moment ago yet.
game_window_found() {
    # Nothing found is status 1 and no word from xdotool.
    if ! run_tool xdotool search --onlyvisible --pid "$pid"; then
        [ "$tool_errors" = "$silent" ] || fail "xdotool failed while $doing: $tool_errors"
        return 1
    fi
    window=${tool_out##*$'\n'}
}
shown_window() { wait_until "$milestone_limit" "window of the game shown" running_and game_window_found; }
# MILESTONE: waits until the game says the window a key goes to has the
# keyboard (a key sent before is lost). On X11, where no window manager
# runs, first gives the game's window shown last the X focus; on weston the
# compositor gives a new window the keyboard once it has mapped it.
give_keyboard() {
    local fail_note=$fail_note
    if [ "${desktop:?}" = x11 ]; then
        shown_window
        doing="giving the game's window the X focus"
        # A window gone meanwhile refuses it; the milestone tells.
        run_tool xdotool windowfocus "$window" || fail_note="; xdotool windowfocus said: $tool_errors$fail_note"
    fi
    wait_for "$1"
}
# KEY MILESTONE: taps KEY once its window has the keyboard (MILESTONE).
tap() {
    give_keyboard "$2"
    send_keys key --clearmodifiers "$1"
}
# KEY: presses a key the game reads once a frame (xdotool's name: z, Left)
# in the window that has the keyboard: held until the game has read it
# held, then released until it has read it released, so that neither
# falls between two frames of a starved game, and the next press of it is
# a fresh one. It also tells that the game still runs its frames.
press() {
    local name=${1,,} times
    count "pad-$name-held"
    times=$(( counted + 1 ))
    send_keys keydown "$1"
    wait_until "$milestone_limit" "$1 read held by the game" running_and traced "pad-$name-held" "$times"
    count "pad-$name-released"
    times=$(( counted + 1 ))
    send_keys keyup "$1"
    wait_until "$milestone_limit" "$1 read released by the game" running_and traced "pad-$name-released" "$times"
}
