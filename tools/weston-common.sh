# shellcheck shell=bash
# shellcheck disable=SC2034,SC2154  # sets what its callers read, reads what smoke-common.sh sets
# Weston as a Wayland desktop with no X server for the game, shared by the
# inner scripts that start the real game there (see smoke-common.sh, which
# they source first); work (a scratch folder) is set before start_weston.
# Sourced by inner scripts only, after smoke-inner.sh.
# weston runs its x11 backend (its headless backend crashes SDL 2.26 inside
# SDL_Init), with its socket "wayland-0" in a private XDG_RUNTIME_DIR, one
# plain colour for its desktop and no panel (a message's light grey face is
# the only one on the screen).
#
# Keys for the game go to weston's own X window, which has the X focus from
# the start and keeps it: weston 10's x11 backend takes the X focus coming
# back only when the keymap notice that follows it arrives in the same read,
# and on a busy machine it may not, so focusing its window again while a
# game's window is up can leave that window without the keyboard for good.

weston_pid=""
weston_problem="" # why the last of these functions returned 1

# Starts weston; sets runtime (its XDG_RUNTIME_DIR), weston_pid,
# weston_window (its X window, which the keys for the game go to) and
# on_weston, the command that runs the rest of its line as on that desktop
# (no X display, weston's socket): "${on_weston[@]}" GAME & leaves the
# game's own pid in $!. Returns 1, with weston's log shown and the reason in
# weston_problem, when weston does not come up with its window given the X
# focus within weston_limit.
start_weston() {
    runtime="${work:?}/${weston_socket%/*}"
    mkdir -m 700 "$runtime"
    printf '[shell]\nbackground-color=0xff204060\npanel-position=none\n' > "$work/weston.ini"
    XDG_RUNTIME_DIR="$runtime" weston --config="$work/weston.ini" --backend=x11-backend.so --socket="${weston_socket##*/}" \
      --width=1024 --height=768 --idle-time=0 > "$work/weston.log" 2>&1 &
    weston_pid=$!
    weston_window=""
    on_weston=(env -u DISPLAY -u SDL_VIDEODRIVER -u XDG_SESSION_TYPE XDG_RUNTIME_DIR="$runtime"
      WAYLAND_DISPLAY="${weston_socket##*/}")
    if until_holds "$weston_limit" "weston to come up with the X focus" weston_focused_or_ended &&
        ! ended "$weston_pid"; then
        return 0
    fi
    sed 's/^/  | /' "$work/weston.log" >&2
    if ended "$weston_pid"; then
        local ended=0
        wait "$weston_pid" || ended=$?
        weston_pid=""
        weston_problem="weston ended with status $ended before its window was up"
    elif [ -z "$weston_window" ]; then
        weston_problem="weston did not come up within $weston_limit s"
    else
        weston_problem="weston's window $weston_window did not get the X focus within $weston_limit s"
    fi
    return 1
}
# Succeeds once weston's socket is there and its X window, named in its
# log, has the X focus, which it is given once, before any game starts (see
# above), or once weston has ended, for start_weston to tell.
weston_focused_or_ended() {
    ended "$weston_pid" && return 0
    [ -S "$work/$weston_socket" ] || return 1
    if [ -z "$weston_window" ]; then
        weston_window=$(sed -n 's/.*x11 output .*, window id \([0-9]*\).*/\1/p;T;q' "$work/weston.log")
        [ -n "$weston_window" ] || return 1
    fi
    # A weston ending meanwhile takes its window along: that is what fails.
    run_tool xdotool windowfocus "$weston_window" ||
        ended "$weston_pid" || fail "xdotool failed to focus weston's window: $tool_errors"
    x_focus || ended "$weston_pid" || fail "xdotool failed to read the X focus: $tool_errors"
    [ "$tool_out" = "$weston_window" ] || ended "$weston_pid"
}
# Succeeds once weston, started, has ended under a game, which then ends
# too: weston is what fails, with its log shown and the reason in
# weston_problem (ensure_running looks here first).
weston_gone() {
    local ended=0
    [ -n "$weston_pid" ] && ended "$weston_pid" || return 1
    sed 's/^/  | /' "$work/weston.log" >&2
    wait "$weston_pid" 2>/dev/null || ended=$?
    weston_pid=""
    weston_problem="weston ended with status $ended while $doing"
}
# The window that has the X focus, in tool_out.
x_focus() { run_tool xdotool getwindowfocus; }
# Ends weston, if it runs, and waits for it to end; returns 1, with the
# reason in weston_problem, if it has not within end_limit (it is killed
# then). A weston whose X server has ended is killed at once: its x11
# backend may spin then, deaf to SIGTERM, as when a stop of a whole run
# (SIGTERM to every process at once) ends Xvfb as weston starts.
end_weston() {
    [ -n "$weston_pid" ] || return 0
    kill -TERM "$weston_pid" 2>/dev/null
    if ! until_holds "$end_limit" "weston to end" weston_ended_or_x_gone; then
        weston_problem="weston did not end within $end_limit s of SIGTERM; killed"
        kill -KILL "$weston_pid" 2>/dev/null
        wait "$weston_pid" 2>/dev/null
        weston_pid=""
        return 1
    fi
    ended "$weston_pid" || kill -KILL "$weston_pid" 2>/dev/null
    wait "$weston_pid" 2>/dev/null
    weston_pid=""
    rm -rf "$runtime"
}
# Succeeds once weston has ended, or the X server it draws on has: the
# display's lock file names that server, and goes as it ends.
weston_ended_or_x_gone() {
    local display=${DISPLAY:-} server=""
    ended "$weston_pid" && return 0
    read -r server 2>/dev/null <"/tmp/.X${display#:}-lock" || return 0
    ended "$server"
}
# Sends a key (xdotool key or keydown/keyup ARGS): weston passes the keys its
# X window gets to the client it gave the keyboard. Returns 1, with the
# reason in weston_problem, when weston's window has lost the X focus it was
# given at the start, or xdotool fails.
weston_key() {
    x_focus || { weston_problem="xdotool failed to read the X focus: $tool_errors"; return 1; }
    if [ "$tool_out" != "$weston_window" ]; then
        weston_problem="weston's window $weston_window lost the X focus (to ${tool_out:-none}); no key sent"
        return 1
    fi
    run_tool xdotool "$@" || { weston_problem="xdotool failed: $tool_errors"; return 1; }
}
