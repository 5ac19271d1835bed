# shellcheck shell=bash
# What the scripts that start the real game share: xvfb-smoke.sh,
# wayland-smoke.sh and footprint.sh. Each is an outer script, which checks
# its arguments and runs its inner script (NAME-inner.sh) on a fresh Xvfb
# display with run_under_xvfb, and that inner script, which starts the game
# and drives it; both source this file, the outer one after setting smoke
# (the script's name for its messages), the inner one after setting smoke
# and desktop ("x11", or "wayland" for a game on weston, with
# weston-common.sh sourced too). Every wait counts the wall clock, not turns
# of a loop, which a busy machine stretches, and has a limit; every failure
# ends the script saying what was waited for, or what the game did instead.

# Microseconds of the wall clock, as the game's trace prints them.
now_us() { echo "${EPOCHREALTIME/./}"; }
# PID SECONDS: waits up to SECONDS for the process to end; returns 1 if it
# has not.
until_gone() {
    local deadline=$(( $(now_us) + $2 * 1000000 ))
    while kill -0 "$1" 2>/dev/null; do
        [ "$(now_us)" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# --- The outer script ---------------------------------------------------

# LIMIT INNER ARGS...: runs "bash INNER WORK ARGS..." on a fresh Xvfb
# display, WORK being a scratch folder removed afterwards, and returns its
# status. After LIMIT seconds (VEMI_SCRIPT_LIMIT, if set), or on SIGTERM or
# SIGINT to the caller, the inner script gets SIGTERM: it says what it was
# doing, ends what it started and ends with status 1, then xvfb-run ends its
# X server. Whatever is left of them 20 s later is killed. Either way no
# folder of theirs nor the X server's lock file is left, and the status is
# not 0.
run_under_xvfb() {
    local limit=${VEMI_SCRIPT_LIMIT:-$1} inner=$2 name=${smoke:?} work xpid status=0 stop="" deadline locks
    shift 2
    # The inner script counts its "stopped after" from here.
    smoke_started=$(now_us)
    export smoke_started
    work=$(mktemp -d -t "vemi-${name// /-}.XXXXXX")
    trap 'stop="got SIGTERM"' TERM
    trap 'stop="got SIGINT"' INT
    # The X authority file in the scratch folder spares xvfb-run a folder of
    # its own, which it would leave behind if ended by a signal. setsid puts
    # all it starts in one process group, its own, which is how its X
    # server is told from others and what the last resort kills.
    setsid xvfb-run -a -f "$work/Xauthority" -s "-screen 0 1024x768x24" bash "$inner" "$work" "$@" &
    xpid=$!
    deadline=$(( smoke_started + limit * 1000000 ))
    while kill -0 "$xpid" 2>/dev/null; do
        [ "$(now_us)" -lt "$deadline" ] || stop="reached its limit of $limit s"
        [ -z "$stop" ] || break
        sleep 0.1
    done
    if [ -n "$stop" ]; then
        echo "$smoke: $stop" >&2
        if [ -s "$work/inner.pid" ]; then
            kill -TERM "$(cat "$work/inner.pid")" 2>/dev/null || true
        else
            # Only xvfb-run and its X server are there to end.
            echo "$smoke: stopped after $(( ($(now_us) - smoke_started) / 1000000 )) s while starting the X server" >&2
            kill -TERM -- "-$xpid" 2>/dev/null || true
        fi
        if ! until_gone "$xpid" 20; then
            echo "$smoke: not ended within 20 s of SIGTERM; killing all it started" >&2
            locks=$(x_locks_of "$xpid")
            kill -KILL -- "-$xpid" 2>/dev/null || true
            remove_x_files "$locks"
        fi
    fi
    wait "$xpid" || status=$?
    [ -z "$stop" ] || [ "$status" -ne 0 ] || status=1
    end_x_server "$xpid"
    rm -rf "$work"
    trap - TERM INT
    return "$status"
}
# GROUP: the lock files of the live X servers in that process group.
x_locks_of() {
    local lock server stat fields
    for lock in /tmp/.X*-lock; do
        server=$(tr -d ' ' 2>/dev/null <"$lock") || continue
        stat=$(cat "/proc/$server/stat" 2>/dev/null) || continue
        # After the name: state, parent, process group.
        read -ra fields <<<"${stat##*) }"
        [ "${fields[0]}" != Z ] && [ "${fields[2]}" = "$1" ] && echo "$lock"
    done
    return 0
}
# LOCKS: removes those lock files and their servers' sockets.
remove_x_files() {
    local lock n
    for lock in $1; do
        n=${lock#/tmp/.X}
        rm -f "$lock" "/tmp/.X11-unix/X${n%-lock}"
    done
}
# GROUP: xvfb-run sends its X server SIGTERM as it ends, and does not wait;
# the server removes its lock file as it ends. Waits up to 10 s for that,
# then kills the server and removes its files.
end_x_server() {
    local deadline locks
    deadline=$(( $(now_us) + 10000000 ))
    while locks=$(x_locks_of "$1") && [ -n "$locks" ]; do
        if [ "$(now_us)" -ge "$deadline" ]; then
            echo "$smoke: the X server did not end within 10 s; killed" >&2
            kill -KILL -- "-$1" 2>/dev/null || true
            remove_x_files "$locks"
            return 0
        fi
        sleep 0.05
    done
}

# --- The inner script ---------------------------------------------------

pid=""          # the running game's
trace=""        # its milestones, VEMI_STARTUP_TRACE's lines on its stderr
status=""       # the status the last game ended with
where=""        # the part of the script under way, for its messages
doing="starting up"
fail_note=""    # added to every failure's line
wait_limit=20   # seconds, for each milestone

# WORK: called first by an inner script, with the scratch folder its outer
# script made. Tells the outer script whom to stop, and sets the traps
# that end all it starts.
inner_begin() {
    work=$1
    echo "$$" >"$work/inner.pid"
    trap stopped TERM
    trap end_all EXIT
}
stopped() {
    fail "stopped after $(( ($(now_us) - ${smoke_started:?}) / 1000000 )) s while $doing"
}
# Ends the game, if it runs, and weston, if it was started.
end_all() {
    [ -z "$pid" ] || { kill -KILL "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; pid=""; }
    if declare -F stop_weston >/dev/null; then stop_weston || true; fi
}
# Ends the script, saying why, with the trace of the game started last.
fail() {
    echo "${smoke:?}: ${where:+$where: }$*$fail_note" >&2
    [ -z "$trace" ] || [ ! -f "$trace" ] || sed 's/^/  | /' "$trace" >&2
    exit 1
}

# NAME: a fresh program folder "$work/NAME" for the game (GAME, the game
# to copy, is set): the game as "vemi", its table files and its sounds.
# Sets dir.
game_folder() {
    local source_dir
    source_dir=$(dirname "${game:?}")
    dir="${work:?}/$1"
    mkdir -p "$dir"
    if ! cp "$game" "$dir/vemi" || ! cp "$source_dir/itable.dat" "$source_dir/etable.dat" "$dir/" ||
        ! cp -r "$source_dir/sound" "$dir/sound"; then
        fail "could not copy the program folder to $dir"
    fi
}
# DIR [VARIABLE=VALUE...]: starts the game in DIR, tracing its milestones to
# DIR/trace, with no sound; on weston with no X display. env runs the game
# in its own process, so $pid is the game's.
start_game() {
    local run_dir=$1
    shift
    trace="$run_dir/trace"
    doing="starting the game"
    if [ "${desktop:?}" = wayland ]; then
        # shellcheck disable=SC2154  # set by start_weston (weston-common.sh)
        "${on_weston[@]}" SDL_AUDIODRIVER=dummy VEMI_STARTUP_TRACE=1 "$@" "$run_dir/vemi" 2>"$trace" &
    else
        env SDL_AUDIODRIVER=dummy VEMI_STARTUP_TRACE=1 "$@" "$run_dir/vemi" 2>"$trace" &
    fi
    pid=$!
}
# Fails, with the game's status, if the game has ended.
ensure_running() {
    kill -0 "$pid" 2>/dev/null && return 0
    local ended=0
    wait "$pid" || ended=$?
    pid=""
    fail "the game ended with status $ended while $doing"
}
# How many times the game has traced a milestone.
count() {
    local n
    n=$(grep -c "^vemi-trace $1 " "$trace" 2>/dev/null)
    echo "${n:-0}"
}
seen() { grep -q "^vemi-trace $1 " "$trace"; }
# The time of a milestone's first line.
milestone_time() { grep -m1 "^vemi-trace $1 " "$trace" | cut -d' ' -f3; }
# NAME [TIMES]: waits up to 20 s for the game to have traced NAME TIMES
# times (1); returns 1 when it has not. Fails at once if the game ends.
until_seen() {
    local deadline
    deadline=$(( $(now_us) + wait_limit * 1000000 ))
    doing="waiting for \"$1\""
    until [ "$(count "$1")" -ge "${2:-1}" ]; do
        ensure_running
        [ "$(now_us)" -lt "$deadline" ] || return 1
        sleep 0.01
    done
}
# NAME [TIMES]: the same, failing when the game has not.
wait_for() {
    until_seen "$@" && return 0
    if [ "${2:-1}" -eq 1 ]; then
        fail "no \"$1\" from the game within $wait_limit s"
    fi
    fail "\"$1\" from the game $(count "$1") times within $wait_limit s, not $2"
}
# Sends SIGTERM and waits for the game to end; sets status.
stop_game() {
    kill -TERM "$pid" 2>/dev/null || true
    wait_end "of SIGTERM"
}
# [OF WHAT]: waits up to 20 s (of what ended it) for the game to end; sets
# status.
wait_end() {
    doing="waiting for the game to end"
    until_gone "$pid" "$wait_limit" || fail "the game did not end within $wait_limit s${1:+ $1}"
    status=0
    wait "$pid" || status=$?
    pid=""
}

# xdotool ARGS, to the window that has the keyboard: on weston through
# weston's own X window, which passes them on to the game's window.
send_keys() {
    doing="sending \"$*\""
    if [ "${desktop:?}" = wayland ]; then
        weston_key "$@" || fail "could not send \"$*\" (see above)"
    else
        xdotool "$@" || fail "could not send \"$*\" with xdotool"
    fi
}
# X11: the game's window shown last, found by the game's process (its
# full-screen window has no name), once one is shown (the server may not
# list a window mapped a moment ago yet); sets window.
shown_window() {
    local deadline
    deadline=$(( $(now_us) + wait_limit * 1000000 ))
    doing="waiting for a window of the game to be shown"
    while :; do
        window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | tail -1)
        [ -z "$window" ] || return 0
        ensure_running
        [ "$(now_us)" -lt "$deadline" ] || fail "no window of the game shown within $wait_limit s"
        sleep 0.05
    done
}
# MILESTONE: waits until the game says the window a key goes to has the
# keyboard (a key sent before is lost). On X11, where no window manager
# runs, first gives the game's window shown last the X focus; on weston the
# compositor gives a new window the keyboard once it has mapped it.
give_keyboard() {
    if [ "${desktop:?}" = x11 ]; then
        shown_window
        timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null || true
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
    local name=${1,,} held released
    held=$(count "pad-$name-held")
    released=$(count "pad-$name-released")
    send_keys keydown "$1"
    until_seen "pad-$name-held" $(( held + 1 )) || fail "the game did not read $1 held within $wait_limit s"
    send_keys keyup "$1"
    until_seen "pad-$name-released" $(( released + 1 )) ||
        fail "the game did not read $1 released within $wait_limit s"
}
