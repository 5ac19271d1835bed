# shellcheck shell=bash
# Weston as a Wayland desktop with no X server for the game, shared by the
# inner scripts that start the real game there (see smoke-common.sh, which
# they source first); work (a scratch folder) is set before start_weston.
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

# Starts weston; sets runtime (its XDG_RUNTIME_DIR), weston_pid,
# weston_window (its X window, which the keys for the game go to) and
# on_weston, the command that runs the rest of its line as on that desktop
# (no X display, weston's socket): "${on_weston[@]}" GAME & leaves the
# game's own pid in $!. Returns 1, saying why (with weston's log), when
# weston does not come up within 30 s or its window cannot get the X focus.
start_weston() {
    local deadline focused=""
    runtime="${work:?}/runtime"
    mkdir -m 700 "$runtime"
    printf '[shell]\nbackground-color=0xff204060\npanel-position=none\n' > "$work/weston.ini"
    XDG_RUNTIME_DIR="$runtime" weston --config="$work/weston.ini" --backend=x11-backend.so --socket=wayland-0 \
      --width=1024 --height=768 --idle-time=0 > "$work/weston.log" 2>&1 &
    weston_pid=$!
    weston_window=""
    # shellcheck disable=SC2034  # the scripts that source this file run the game with it
    on_weston=(env -u DISPLAY -u SDL_VIDEODRIVER -u XDG_SESSION_TYPE XDG_RUNTIME_DIR="$runtime"
      WAYLAND_DISPLAY=wayland-0)
    deadline=$(( $(now_us) + 30000000 ))
    while [ "$(now_us)" -lt "$deadline" ] && kill -0 "$weston_pid" 2>/dev/null; do
        if [ -S "$runtime/wayland-0" ] && [ -z "$weston_window" ]; then
            # weston names its X window in its log.
            weston_window=$(sed -n 's/.*x11 output .*, window id \([0-9]*\).*/\1/p' "$work/weston.log" | head -1)
        fi
        if [ -n "$weston_window" ]; then
            # Once, before any game starts: see above.
            timeout 5 xdotool windowfocus --sync "$weston_window" 2>/dev/null || true
            if [ "$(xdotool getwindowfocus 2>/dev/null)" = "$weston_window" ]; then focused=1; break; fi
        fi
        sleep 0.05
    done
    [ -n "$focused" ] && return 0
    sed 's/^/  | /' "$work/weston.log" >&2
    if ! kill -0 "$weston_pid" 2>/dev/null; then
        local ended=0
        wait "$weston_pid" || ended=$?
        weston_pid=""
        echo "weston ended with status $ended before its window was up" >&2
    elif [ -z "$weston_window" ]; then
        echo "weston did not come up within 30 s" >&2
    else
        echo "weston's window $weston_window did not get the X focus within 30 s" >&2
    fi
    return 1
}
# Ends weston, if it runs, and waits up to 20 s for it to end; returns 1,
# saying so, if it has not (it is killed then).
stop_weston() {
    [ -n "$weston_pid" ] || return 0
    kill -TERM "$weston_pid" 2>/dev/null
    if ! until_gone "$weston_pid" 20; then
        echo "weston did not end within 20 s of SIGTERM; killed" >&2
        kill -KILL "$weston_pid" 2>/dev/null
        wait "$weston_pid" 2>/dev/null
        weston_pid=""
        return 1
    fi
    wait "$weston_pid" 2>/dev/null
    weston_pid=""
    rm -rf "$runtime"
}
# Sends a key (xdotool key or keydown/keyup ARGS): weston passes the keys its
# X window gets to the client it gave the keyboard. Returns 1, saying so,
# when weston's window has lost the X focus it was given at the start.
weston_key() {
    local focus
    focus=$(xdotool getwindowfocus 2>/dev/null)
    if [ "$focus" != "$weston_window" ]; then
        echo "weston's window $weston_window lost the X focus (to ${focus:-none}); no key sent" >&2
        return 1
    fi
    xdotool "$@"
}
