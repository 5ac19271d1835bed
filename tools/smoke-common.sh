# shellcheck shell=bash
# What the scripts that start the real game share: xvfb-smoke.sh,
# wayland-smoke.sh and footprint.sh. Each is an outer script, which checks
# its arguments and runs its inner script (NAME-inner.sh) on a fresh Xvfb
# display with run_under_xvfb, and that inner script, which starts the game
# and drives it; both source this file, the outer one after setting smoke
# (the script's name for its messages), the inner one after setting smoke
# and desktop ("x11", or "wayland" for a game on weston, with
# weston-common.sh sourced too).
#
# Words kept to one meaning here: a script is "stopped" (by a signal or by
# its whole limit, see run_under_xvfb); a process the scripts started (the
# game, weston, the X server) is "ended". Every wait is one until_holds,
# counted on the wall clock, not in turns of a loop, which a busy machine
# stretches; every outside program runs under run_tool's limit. A failure
# ends the script saying what it was doing and what was waited for, or
# what the game did instead.

# The limits, in seconds, and the bounds of the Xvfb smoke's checks.
# shellcheck disable=SC2034  # some serve only the scripts that source this
{
    milestone_limit=20 # for each milestone of the game, and each key it reads
    end_limit=20       # for a process sent SIGTERM to be gone
    tool_limit=10      # for each run of an outside program
    weston_limit=30    # for weston to come up with the X focus on its window
    x_server_limit=10  # for xvfb-run's X server to end after xvfb-run
    screen_limit=20    # for the screen to show what a window drew
    # How much of a core a window waiting for the player may take, in
    # percent, and how often a second it may show itself again (about ten
    # times).
    idle_cpu_limit=25
    showings_per_s_limit=15
    # The longest a measured span may go without the milestone that tells
    # the game ran all through it, in microseconds.
    gap_limit_us=500000
}

# Microseconds of the wall clock, as the game's trace prints them, in now;
# no subshell, so a signal cannot cut it short.
clock() { now=${EPOCHREALTIME//[!0-9]/}; }

# Messages of the script, each line starting with its name; a message that
# cannot be written (a terminal gone with SIGHUP) stops nothing.
say() { echo "${smoke:?}: $*" >&2 || :; }

pid=""     # the running game's
ending=""  # set while the game is waited for to end
doing=""   # what the script is doing, for its messages

# LIMIT WHAT COMMAND...: runs COMMAND until it succeeds (returns 0), or for
# LIMIT seconds (returns 1); meanwhile doing says it waits for WHAT, and a
# game (pid) that ends or is stopped fails the script at once.
until_holds() {
    local deadline what=$2
    doing="waiting for $what"
    clock
    deadline=$(( now + $1 * 1000000 ))
    shift 2
    until "$@"; do
        [ -z "$pid" ] || ensure_running
        clock
        (( now < deadline )) || return 1
        nap
    done
    doing="going on after $what"
}
# Waits 20 ms, with no process of its own: a signal to the process group
# would end a sleep, and bash would say "Terminated" of it.
nap() {
    [ -n "${nap_fd:-}" ] || exec {nap_fd}<> <(:)
    read -rt 0.02 -u "$nap_fd" || :
}
# PID: succeeds once that process is gone.
gone() { ! kill -0 "$1" 2>/dev/null; }
# PID: the fields of /proc/PID/stat after the process's name in proc_fields
# (0 its state: R, S, T when stopped, Z when ended and not yet reaped; 2
# its process group; 11 and 12 its user and system time in clock ticks),
# none once it is gone; its state in state.
proc_stat() {
    local stat=""
    read -r stat 2>/dev/null <"/proc/$1/stat"
    read -ra proc_fields <<<"${stat##*) }"
    state=${proc_fields[0]:-}
}
# DEADLINE: succeeds once the wall clock has reached DEADLINE.
clock_past() { clock; (( now >= $1 )); }
# MS WHAT: lets MS milliseconds pass, WHAT going on meanwhile, the game
# checked all the while.
pass_time() {
    local deadline
    clock
    deadline=$(( now + $1 * 1000 ))
    until_holds $(( $1 / 1000 + 1 )) "$1 ms of $2 to pass" clock_past "$deadline"
}

# COMMAND ARGS...: runs an outside program (xdotool, xwininfo, xwd, cp)
# with a limit of tool_limit seconds; its output in tool_out, what it said
# on stderr in tool_errors, and its status returned. A program that cannot
# be run, or does not end within its limit, fails the script, naming it and
# the step.
run_tool() {
    local status=0 errors=${work:?}/tool-errors
    tool_out=$(timeout -k 2 "$tool_limit" "$@" 2>"$errors") || status=$?
    tool_errors=$(tr '\n' ' ' <"$errors")
    tool_errors=${tool_errors% }
    case $status in
        124 | 137) fail "$1 did not end within $tool_limit s while $doing" ;;
        126 | 127) fail "could not run $1 while $doing${tool_errors:+: $tool_errors}" ;;
    esac
    return "$status"
}

# --- The outer script ---------------------------------------------------

# LIMIT INNER ARGS...: runs "bash INNER WORK ARGS..." on a fresh Xvfb
# display, WORK being a scratch folder removed afterwards, and returns its
# status. The script is stopped after LIMIT seconds (VEMI_SCRIPT_LIMIT, if
# set, which must be a whole number), or by SIGINT, SIGTERM or SIGHUP to
# it or to its process group (Ctrl-C, a job cancelled, a terminal closed):
# it says which, the inner script gets SIGTERM and says what it was doing,
# ends what it started and ends with status 1, then xvfb-run ends its X
# server. Whatever is left of them 20 s later is killed. Either way no
# folder of theirs nor the X server's lock file is left, and the status is
# not 0: 128 and the signal's number, or 1 at the limit.
run_under_xvfb() {
    local limit=${VEMI_SCRIPT_LIMIT:-$1} inner=$2 name=${smoke:?} work xpid status=0
    local stop_reason="" stop_status=0
    shift 2
    # Checked before anything starts, as bash's arithmetic would take a
    # bad limit for an error only once the X server runs.
    if ! [[ "$limit" =~ ^(0|[1-9][0-9]{0,5})$ ]]; then
        say "VEMI_SCRIPT_LIMIT must be a whole number of seconds, not \"$limit\""
        return 2
    fi
    # The statuses are handled here, and a failing message must not end
    # this function before it has cleaned up.
    set +e
    # The inner script counts its "stopped after" from here.
    clock
    smoke_started=$now
    export smoke_started
    work=$(mktemp -d -t "vemi-${name// /-}.XXXXXX") || return 1
    trap 'stop_reason="got SIGINT" stop_status=130' INT
    trap 'stop_reason="got SIGTERM" stop_status=143' TERM
    trap 'stop_reason="got SIGHUP" stop_status=129' HUP
    # Ctrl-C ends a reader of the script's output too (| tee, | grep): a
    # message written then must fail, not end the script before it has
    # cleaned up. What it starts inherits this; the game gets the default
    # back (start_game).
    trap '' PIPE
    # The X authority file in the scratch folder spares xvfb-run a folder of
    # its own, which it would leave behind if ended by a signal. setsid puts
    # all it starts in one process group, its own, out of the terminal's
    # (Ctrl-C reaches this script alone), which is how its X server is told
    # from others and what the last resort kills.
    setsid xvfb-run -a -f "$work/Xauthority" -s "-screen 0 1024x768x24" bash "$inner" "$work" "$@" &
    xpid=$!
    if ! until_holds "$limit" "the inner script" inner_done_or_stopped; then
        stop_reason="reached its limit of $limit s" stop_status=1
    fi
    if [ -n "$stop_reason" ]; then
        say "$stop_reason"
        if [ -s "$work/inner.pid" ]; then
            kill -TERM "$(<"$work/inner.pid")" 2>/dev/null
        else
            # Only xvfb-run and its X server are there to end.
            clock
            say "stopped after $(( (now - smoke_started) / 1000000 )) s while starting the X server"
            kill -TERM -- "-$xpid" 2>/dev/null
        fi
        if ! until_holds "$end_limit" "the inner script to end" gone "$xpid"; then
            say "not ended within $end_limit s of SIGTERM; killing all it started"
            kill_group "$xpid"
        fi
    fi
    wait "$xpid"
    status=$?
    [ -z "$stop_reason" ] || status=$stop_status
    end_x_server "$xpid"
    rm -rf "$work"
    trap - INT TERM HUP
    return "$status"
}
inner_done_or_stopped() { [ -n "$stop_reason" ] || gone "$xpid"; }
# GROUP: the lock files of the live X servers in that process group.
x_locks_of() {
    local lock server
    for lock in /tmp/.X*-lock; do
        server=$(tr -d ' ' 2>/dev/null <"$lock") || continue
        proc_stat "$server"
        [ -n "$state" ] && [ "$state" != Z ] && [ "${proc_fields[2]}" = "$1" ] && echo "$lock"
    done
    return 0
}
# GROUP: kills what is left of that group, and removes the lock files and
# sockets of its X servers, which a killed server leaves.
kill_group() {
    local locks lock n
    locks=$(x_locks_of "$1")
    kill -KILL -- "-$1" 2>/dev/null
    for lock in $locks; do
        n=${lock#/tmp/.X}
        rm -f "$lock" "/tmp/.X11-unix/X${n%-lock}"
    done
}
# GROUP: succeeds once no process of that group is left but zombies (an
# X server that has ended waits for init to reap it).
group_gone() {
    local member
    for member in $(pgrep -g "$1"); do
        proc_stat "$member"
        [ -z "$state" ] || [ "$state" = Z ] || return 1
    done
}
# GROUP: xvfb-run sends its X server SIGTERM as it ends, and does not wait;
# the server removes its lock file as it ends. Waits for the server to be
# gone, then kills it and removes its files.
end_x_server() {
    until_holds "$x_server_limit" "the X server to end" group_gone "$1" && return 0
    say "the X server, or another process xvfb-run started, did not end within $x_server_limit s; killed"
    kill_group "$1"
}

# --- The inner script ---------------------------------------------------

trace=""        # the game's milestones, VEMI_STARTUP_TRACE's lines on its stderr
status=""       # the status the last game ended with
where=""        # the part of the script under way, for its messages
fail_note=""    # added to every failure's line
clock_ticks=$(getconf CLK_TCK)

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
    clock
    fail "stopped after $(( (now - ${smoke_started:?}) / 1000000 )) s while $doing"
}
# Ends the game, if it runs, and weston, if it was started.
end_all() {
    [ -z "$pid" ] || { kill -KILL "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; pid=""; }
    # shellcheck disable=SC2154  # weston-common.sh's
    if declare -F end_weston >/dev/null; then end_weston || say "$weston_problem"; fi
}
# Ends the script, saying why, with the trace of the game started last
# (the lines it writes again and again only counted).
fail() {
    say "${where:+$where: }$*$fail_note"
    [ -z "$trace" ] || [ ! -f "$trace" ] || awk '
        $1 == "vemi-trace" && ($2 == "frame" || $2 ~ /-shown-again$/) { left[$2]++; next }
        { print "  | " $0 }
        END { for (m in left) printf "  | (%d lines of \"%s\" left out)\n", left[m], m }' "$trace" >&2
    exit 1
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
start_game() {
    local run_dir=$1
    shift
    trace="$run_dir/trace"
    doing="starting the game"
    if [ "${desktop:?}" = wayland ]; then
        # shellcheck disable=SC2154  # set by start_weston (weston-common.sh)
        "${on_weston[@]}" --default-signal=PIPE SDL_AUDIODRIVER=dummy VEMI_STARTUP_TRACE=1 "$@" "$run_dir/vemi" 2>"$trace" &
    else
        env --default-signal=PIPE SDL_AUDIODRIVER=dummy VEMI_STARTUP_TRACE=1 "$@" "$run_dir/vemi" 2>"$trace" &
    fi
    pid=$!
}
# Fails if the game has ended, with its status (but while it is waited for
# to end), or is stopped (SIGSTOP), which nothing here would ever end.
# Leaves its /proc/PID/stat in proc_fields.
ensure_running() {
    proc_stat "$pid"
    case $state in
        # Not t, a tracing stop: LeakSanitizer's check at the end is one.
        T) fail "the game is stopped (state T) while $doing" ;;
        "" | Z | X)
            [ -z "$ending" ] || return 0
            local ended=0
            wait "$pid" || ended=$?
            pid=""
            fail "the game ended with status $ended while $doing"
            ;;
    esac
}
# How many times the game has traced a milestone.
count() {
    local n
    n=$(grep -c "^vemi-trace $1 " "$trace" 2>/dev/null)
    echo "${n:-0}"
}
seen() { grep -q "^vemi-trace $1 " "$trace"; }
# NAME TIMES: succeeds once the game has traced NAME TIMES times.
traced() { [ "$(count "$1")" -ge "$2" ]; }
# The time of a milestone's first line.
milestone_time() { grep -m1 "^vemi-trace $1 " "$trace" | cut -d' ' -f3; }
# NAME [TIMES]: waits for the game to have traced NAME TIMES times (1);
# returns 1 when it has not within milestone_limit.
until_seen() { until_holds "$milestone_limit" "\"$1\"" traced "$1" "${2:-1}"; }
# NAME [TIMES]: the same, failing when the game has not.
wait_for() {
    until_seen "$@" && return 0
    if [ "${2:-1}" -eq 1 ]; then
        fail "no \"$1\" from the game within $milestone_limit s"
    fi
    fail "\"$1\" from the game $(count "$1") times within $milestone_limit s, not $2"
}
# After the message of a game that cannot start, Enter ends it with status 1.
ends_after_message() {
    wait_end "of Enter on the message"
    [ "$status" -eq 1 ] || fail "the game ended with status $status after the message, not 1"
}
# Sends SIGTERM and waits for the game to end; sets status.
end_game() {
    kill -TERM "$pid" 2>/dev/null
    wait_end "of SIGTERM"
}
# [OF WHAT]: waits for the game to end (within end_limit of what ended
# it); sets status.
wait_end() {
    ending=1
    until_holds "$end_limit" "the game to end" gone "$pid" ||
        fail "the game did not end within $end_limit s${1:+ $1}"
    ending=""
    status=0
    wait "$pid" || status=$?
    pid=""
}
# The game's CPU time, user and system, in clock ticks, in ticks_used.
cpu_ticks() {
    ensure_running
    ticks_used=$(( ${proc_fields[11]:-0} + ${proc_fields[12]:-0} ))
}
# MILESTONE MS WHAT: measures the game over MS milliseconds of WHAT: its CPU
# in percent of a core (cpu), and how many times it traced MILESTONE a
# second (per_s). A game that did not trace MILESTONE all through that time,
# at most gap_limit_us apart and from start to end, was stopped or starved
# meanwhile, and gives no figure: the script fails.
# shellcheck disable=SC2034  # cpu and per_s are for the caller
measure_over() {
    local before start end gap n
    doing="measuring $3"
    cpu_ticks
    before=$ticks_used
    clock
    start=$now
    pass_time "$2" "$3"
    cpu_ticks
    clock
    end=$now
    cpu=$(( (ticks_used - before) * 100 * 1000000 / (clock_ticks * (end - start)) ))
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
        [ -z "$tool_errors" ] || fail "xdotool failed while $doing: $tool_errors"
        return 1
    fi
    window=${tool_out##*$'\n'}
}
shown_window() {
    until_holds "$milestone_limit" "a window of the game to be shown" game_window_found ||
        fail "no window of the game shown within $milestone_limit s"
}
# MILESTONE: waits until the game says the window a key goes to has the
# keyboard (a key sent before is lost). On X11, where no window manager
# runs, first gives the game's window shown last the X focus; on weston the
# compositor gives a new window the keyboard once it has mapped it.
give_keyboard() {
    local refused=""
    if [ "${desktop:?}" = x11 ]; then
        shown_window
        doing="giving the game's window the X focus"
        # A window gone meanwhile refuses it; the milestone tells.
        run_tool xdotool windowfocus "$window" || refused="; xdotool windowfocus said: $tool_errors"
    fi
    until_seen "$1" || fail "no \"$1\" from the game within $milestone_limit s$refused"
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
    local name=${1,,} held released
    held=$(count "pad-$name-held")
    released=$(count "pad-$name-released")
    send_keys keydown "$1"
    until_seen "pad-$name-held" $(( held + 1 )) || fail "the game did not read $1 held within $milestone_limit s"
    send_keys keyup "$1"
    until_seen "pad-$name-released" $(( released + 1 )) ||
        fail "the game did not read $1 released within $milestone_limit s"
}
