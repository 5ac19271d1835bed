#!/usr/bin/env bash
# Starts the real game on a Wayland compositor with no X server for the game:
# weston with its x11 backend runs on an Xvfb display (its headless backend
# crashes SDL 2.26 inside SDL_Init), with one plain colour for its desktop
# and no panel, and the game starts with DISPLAY unset, WAYLAND_DISPLAY
# naming weston's socket and XDG_RUNTIME_DIR a private folder, in a scratch
# copy of the program folder each time (so the build's own profile is left
# alone). Keys reach the game through weston's own X window, each sent once
# the game has said the window it goes to has the keyboard.
#  1. Three starts without "etable.dat": the message window must show its
#     text within 20 s (the screen, read through the X server weston draws
#     on, holds the message's face and ink, not a blank box); Enter ends the
#     game with a non-zero status.
#  2. In a window: the start-up question answered with Enter, the first
#     frame (the key-configuration screen), Enter on to the title; the game
#     must still run a while later, and SIGTERM must end it with status 0.
#  3. Full screen: the same, with the question answered with Esc.
# Each start must find the window decorations' plugin (without it the window
# has no title bar, so it cannot be moved or closed). Last, the no-display
# smoke runs with XDG_RUNTIME_DIR holding weston's "wayland-0", as in a
# Wayland desktop session, and must still find no display. With ASAN_GAME
# (the game built with AddressSanitizer), that game then starts in a window
# and full screen, reaches its first frame, and must end on SIGTERM with
# status 0 and no LeakSanitizer report beyond the other libraries' leaks in
# tools/lsan-suppressions.txt.
# The game reports its milestones on stderr (VEMI_STARTUP_TRACE).
#   tools/wayland-smoke.sh GAME [ASAN_GAME]
set -euo pipefail
game="$(realpath "$1")"
asan_game="${2:+$(realpath "$2")}"
here="$(cd "$(dirname "$0")" && pwd)"
inner=$(mktemp)
cat > "$inner" <<'INNER'
set -u
game="$1"; here="$2"; asan_game="$3"
smoke="wayland smoke"
work=$(mktemp -d)
pid=""
weston_pid=""
trap '[ -z "$pid" ] || kill -KILL $pid 2>/dev/null; [ -z "$weston_pid" ] || kill $weston_pid 2>/dev/null; rm -rf "$work"' EXIT
source "$here/smoke-common.sh"
source "$here/weston-common.sh"

start_weston || fail "weston did not start"

# DIR [VARIABLE=VALUE...]: the game in DIR on weston.
start() {
    local dir=$1
    shift
    "${on_weston[@]}" SDL_AUDIODRIVER=dummy VEMI_STARTUP_TRACE=1 "$@" "$dir/vemi" 2> "$work/trace" &
    pid=$!
}
# Presses a key once the game says the window it goes to has the keyboard
# (MILESTONE): weston gives a new window the keyboard once it has mapped it,
# and a key sent before then is lost.
press() {
    wait_for "$2"
    weston_key key --clearmodifiers "$1" || fail "no key could be sent"
}

# The screen as the compositor shows it: pixels of the message's face
# (236, 236, 236) and of its ink (black) inside the face's bounds.
message_pixels() {
    xwd -root -silent | perl -e '
        local $/; my $d = <STDIN>;
        my @h = unpack("N25", $d);
        my ($size, $w, $hgt, $order, $bpp, $line, $ncolours) = @h[0, 4, 5, 7, 11, 12, 19];
        die "an xwd of $bpp bits a pixel\n" unless $bpp == 32;
        my $at = $size + 12 * $ncolours;
        my ($face, $x0, $y0, $x1, $y1) = (0, $w, $hgt, -1, -1);
        my @rows;
        for my $y (0 .. $hgt - 1) {
            my @p = unpack($order ? "N$w" : "V$w", substr($d, $at + $y * $line, 4 * $w));
            $rows[$y] = \@p;
            for my $x (0 .. $w - 1) {
                next unless ($p[$x] & 0xFFFFFF) == 0xECECEC;
                $face++;
                $x0 = $x if $x < $x0; $x1 = $x if $x > $x1; $y0 = $y if $y < $y0; $y1 = $y if $y > $y1;
            }
        }
        my $ink = 0;
        for my $y ($y0 .. $y1) { for my $x ($x0 .. $x1) { $ink++ if ($rows[$y][$x] & 0xFFFFFF) == 0 } }
        print "$face $ink\n";'
}

for try in 1 2 3; do
    dir=$(folder "no-table-$try")
    rm "$dir/etable.dat"
    start "$dir"
    wait_for message
    # The compositor shows a new window once it has configured it: the
    # screen is read again until it shows the message, for up to 20 s.
    deadline=$(( $(now_us) + 20000000 ))
    while :; do
        read -r face ink < <(message_pixels)
        # A message window is some 400 x 100 pixels, its text some thousand.
        [ "$face" -ge 20000 ] && [ "$ink" -ge 500 ] && break
        [ "$(now_us)" -lt "$deadline" ] ||
            fail "start $try without \"etable.dat\": the message window shows no text ($face pixels of its face, $ink of its ink)"
        sleep 0.2
    done
    press Return message-keyboard
    wait_end
    [ $status -ne 0 ] || fail "start $try without \"etable.dat\" ended with status 0"
done
echo "wayland smoke: the message window shows its text: ok"

for answer in Return Escape; do
    [ "$answer" = Return ] && how="in a window" || how="full screen"
    dir=$(folder "$answer")
    start "$dir"
    wait_for question
    grep -q 'No plugins found' "$work/trace" && fail "$how: no plugin draws the window's title bar"
    press "$answer" question-keyboard
    wait_for question-answered
    wait_for answer
    wait_for first-frame
    # The key-configuration screen; Enter plays with the keyboard.
    press Return game-keyboard
    wait_for title
    sleep 1
    kill -0 $pid 2>/dev/null || fail "$how: the game ended on its own"
    kill -TERM $pid
    wait_end
    [ $status -eq 0 ] || fail "$how: the game ended with status $status on SIGTERM"
    echo "wayland smoke: $how: ok"
done

# The no-display smoke tells its own failures; no trace of the game's
# starts above is its.
rm -f "$work/trace"
XDG_RUNTIME_DIR="$runtime" "$here/no-display-smoke.sh" "$game" || fail "the no-display smoke failed with a compositor's \"wayland-0\" in XDG_RUNTIME_DIR"
# The sanitizer build's game, in a window and full screen: from the question
# to its first frame, then SIGTERM must end it with status 0 and no leak
# report beyond the other libraries'. Full stacks (fast_unwind_on_malloc=0)
# let the suppressions tell SDL's own Wayland leaks from ours; softpipe, as
# llvmpipe's compiler deadlocks that unwinder; Mesa's EGL and driver
# preloaded, as SDL unloads them before the leak check, which would leave
# their memory unreachable and their frames nameless.
if [ -n "$asan_game" ]; then
    game="$asan_game"; source_dir="$(dirname "$game")"
    for answer in Return Escape; do
        dir=$(folder "asan-$answer")
        start "$dir" GALLIUM_DRIVER=softpipe ASAN_OPTIONS=fast_unwind_on_malloc=0 \
          LSAN_OPTIONS="suppressions=$here/lsan-suppressions.txt" \
          LD_PRELOAD="libasan.so.8 libEGL_mesa.so.0 /usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"
        wait_for question
        press "$answer" question-keyboard
        wait_for first-frame
        sleep 0.5
        kill -TERM $pid
        wait_end
        grep -q LeakSanitizer "$work/trace" && fail "the sanitizer build's game ($answer): LeakSanitizer reported leaks"
        [ $status -eq 0 ] || fail "the sanitizer build's game ($answer) ended with status $status on SIGTERM"
        echo "wayland smoke: the sanitizer build's game ($answer): no leaks"
    done
fi
INNER
rc=0
timeout -s KILL 300 xvfb-run -a -s "-screen 0 1024x768x24" bash "$inner" "$game" "$here" "$asan_game" || rc=$?
rm -f "$inner"
exit $rc
