# Weston as a Wayland desktop with no X server for the game, shared by the
# scripts that start the real game there; sourced inside an Xvfb display
# once work (a scratch folder) is set. weston runs its x11 backend (its
# headless backend crashes SDL 2.26 inside SDL_Init), with its socket
# "wayland-0" in a private XDG_RUNTIME_DIR, one plain colour for its desktop
# and no panel (a message's light grey face is the only one on the screen).

# Starts weston; sets runtime (its XDG_RUNTIME_DIR), weston_pid,
# weston_window (its X window, which the keys for the game go to) and
# on_weston, the command that runs the rest of its line as on that desktop
# (no X display, weston's socket): "${on_weston[@]}" GAME & leaves the
# game's own pid in $!. Returns 1, with weston's log on stderr, when weston
# does not come up.
start_weston() {
    runtime="$work/runtime"
    mkdir -m 700 "$runtime"
    printf '[shell]\nbackground-color=0xff204060\npanel-position=none\n' > "$work/weston.ini"
    XDG_RUNTIME_DIR="$runtime" weston --config="$work/weston.ini" --backend=x11-backend.so --socket=wayland-0 \
      --width=1024 --height=768 --idle-time=0 > "$work/weston.log" 2>&1 &
    weston_pid=$!
    weston_window=""
    on_weston=(env -u DISPLAY -u SDL_VIDEODRIVER -u XDG_SESSION_TYPE XDG_RUNTIME_DIR="$runtime"
      WAYLAND_DISPLAY=wayland-0)
    for _ in $(seq 1 200); do
        if [ -S "$runtime/wayland-0" ]; then
            # weston names its X window in its log.
            weston_window=$(sed -n 's/.*x11 output .*, window id \([0-9]*\).*/\1/p' "$work/weston.log" | head -1)
            [ -n "$weston_window" ] && return 0
        fi
        kill -0 $weston_pid 2>/dev/null || break
        sleep 0.05
    done
    sed 's/^/  | /' "$work/weston.log" >&2
    echo "weston did not come up" >&2
    return 1
}
# Sends a key (xdotool key or keydown/keyup ARGS): weston passes the keys its
# X window gets to the client it gave the keyboard.
weston_key() {
    xdotool windowfocus --sync "$weston_window" 2>/dev/null || true
    xdotool "$@"
}
