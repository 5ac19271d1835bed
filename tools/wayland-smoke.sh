#!/usr/bin/env bash
# Starts the real game on a Wayland compositor with no X server for the game:
# weston with its x11 backend runs on an Xvfb display (its headless backend
# crashes SDL 2.26 inside SDL_Init), and the game starts with DISPLAY unset,
# WAYLAND_DISPLAY naming weston's socket and XDG_RUNTIME_DIR a private
# folder, in a scratch copy of the program folder each time (so the build's
# own profile is left alone). Keys reach the game through weston's own X
# window. Twice:
#  1. in a window: the start-up question answered with Enter, the first frame
#     (the key-configuration screen), Enter on to the title; the game must
#     still run a while later, and SIGTERM must end it with status 0;
#  2. full screen: the same, with the question answered with Esc.
# Each start must find the window decorations' plugin (without it the window
# has no title bar, so it cannot be moved or closed). Last, the no-display
# smoke runs with XDG_RUNTIME_DIR holding weston's "wayland-0", as in a
# Wayland desktop session, and must still find no display.
# The game reports its milestones on stderr (VEMI_STARTUP_TRACE).
#   tools/wayland-smoke.sh GAME
set -euo pipefail
game="$(realpath "$1")"
here="$(cd "$(dirname "$0")" && pwd)"
inner=$(mktemp)
cat > "$inner" <<'INNER'
set -u
game="$1"; here="$2"
smoke="wayland smoke"
work=$(mktemp -d)
runtime="$work/runtime"
mkdir -m 700 "$runtime"
pid=""
weston_pid=""
trap '[ -z "$pid" ] || kill -KILL $pid 2>/dev/null; [ -z "$weston_pid" ] || kill $weston_pid 2>/dev/null; rm -rf "$work"' EXIT
source "$here/smoke-common.sh"

XDG_RUNTIME_DIR="$runtime" weston --backend=x11-backend.so --socket=wayland-0 --width=1024 --height=768 \
  --idle-time=0 > "$work/weston.log" 2>&1 &
weston_pid=$!
compositor=""
for _ in $(seq 1 200); do
    if [ -S "$runtime/wayland-0" ]; then
        # weston names its X window in its log.
        compositor=$(sed -n 's/.*x11 output .*, window id \([0-9]*\).*/\1/p' "$work/weston.log" | head -1)
        [ -n "$compositor" ] && break
    fi
    kill -0 $weston_pid 2>/dev/null || { sed 's/^/  | /' "$work/weston.log"; fail "weston did not start"; }
    sleep 0.05
done
[ -n "$compositor" ] || { sed 's/^/  | /' "$work/weston.log"; fail "no window of weston's"; }

start() {
    env -u DISPLAY -u SDL_VIDEODRIVER -u XDG_SESSION_TYPE XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-0 \
      SDL_AUDIODRIVER=dummy VEMI_STARTUP_TRACE=1 "$1/vemi" 2> "$work/trace" &
    pid=$!
}
# weston passes the keys its X window gets to the client it gave the keyboard.
press() { xdotool windowfocus --sync "$compositor" 2>/dev/null || true; xdotool key --clearmodifiers "$1"; }

for answer in Return Escape; do
    [ "$answer" = Return ] && how="in a window" || how="full screen"
    dir=$(folder "$answer")
    start "$dir"
    wait_for question
    grep -q 'No plugins found' "$work/trace" && fail "$how: no plugin draws the window's title bar"
    # A key can come before weston has given the new window the keyboard:
    # pressed again while no answer came.
    for _ in 1 2 3 4 5; do
        press "$answer"
        for _ in $(seq 1 40); do seen answer && break; sleep 0.05; done
        seen answer && break
    done
    wait_for first-frame
    # The key-configuration screen; Enter plays with the keyboard.
    sleep 0.5
    press Return
    sleep 1.5
    kill -0 $pid 2>/dev/null || fail "$how: the game ended on its own"
    kill -TERM $pid
    wait_end
    [ $status -eq 0 ] || fail "$how: the game ended with status $status on SIGTERM"
    echo "wayland smoke: $how: ok"
done

XDG_RUNTIME_DIR="$runtime" "$here/no-display-smoke.sh" "$game" || fail "the no-display smoke failed with a compositor's \"wayland-0\" in XDG_RUNTIME_DIR"
INNER
rc=0
timeout -s KILL 120 xvfb-run -a -s "-screen 0 1024x768x24" bash "$inner" "$game" "$here" || rc=$?
rm -f "$inner"
exit $rc
