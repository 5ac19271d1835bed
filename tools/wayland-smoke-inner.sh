#!/usr/bin/env bash
# The part of tools/wayland-smoke.sh that runs on its Xvfb display (see
# there):
#   bash tools/wayland-smoke-inner.sh WORK GAME ASAN_GAME
set -u
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=smoke-common.sh
source "$here/smoke-common.sh"
# shellcheck source=weston-common.sh
source "$here/weston-common.sh"
smoke="wayland smoke"
desktop=wayland
inner_begin "$1"
game=$2 asan_game=$3

doing="starting weston"
start_weston || fail "$weston_problem"

# The screen as the compositor shows it: pixels of the message's face
# (236, 236, 236) and of its ink (black) inside the face's bounds, in face
# and ink.
message_pixels() {
    run_tool xwd -root -silent -out "$work/screen.xwd" || fail "xwd failed: $tool_errors"
    read -r face ink < <(perl -e '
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
        print "$face $ink\n";' <"$work/screen.xwd")
}
# Succeeds once the screen shows the message's text: a message window is
# some 400 x 100 pixels, its text some thousand.
message_text_shown() {
    message_pixels
    [ "${face:-0}" -ge 20000 ] && [ "${ink:-0}" -ge 500 ]
}

for try in 1 2 3; do
    where="start $try without \"etable.dat\""
    game_folder "no-table-$try"
    rm "$dir/etable.dat"
    start_game "$dir"
    wait_for message
    # The compositor shows a new window once it has configured it: the
    # screen is read again until it shows the message.
    until_holds "$screen_limit" "the screen to show the message's text" message_text_shown ||
        fail "the message window shows no text within $screen_limit s ($face pixels of its face, $ink of its ink)"
    tap Return message-keyboard
    ends_after_message
done
where=""
echo "wayland smoke: the message window shows its text: ok"

for answer in Return Escape; do
    if [ "$answer" = Return ]; then where="in a window"; else where="full screen"; fi
    game_folder "$answer"
    start_game "$dir"
    wait_for question
    ! grep -q 'No plugins found' "$trace" || fail "no plugin draws the window's title bar"
    tap "$answer" question-keyboard
    wait_for question-answered
    wait_for answer
    wait_for first-frame
    # The key-configuration screen; Enter plays with the keyboard.
    tap Return game-keyboard
    wait_for title
    # The game goes on running at the title, where Left only moves the
    # cursor.
    press Left
    end_game
    [ "$status" -eq 0 ] || fail "the game ended with status $status on SIGTERM"
    echo "wayland smoke: $where: ok"
done

# The no-display smoke tells its own failures; no trace of the game's
# starts above is its.
where="" trace=""
doing="running the no-display smoke"
XDG_RUNTIME_DIR="$runtime" "$here/no-display-smoke.sh" "$game" ||
    fail "the no-display smoke failed with a compositor's \"wayland-0\" in XDG_RUNTIME_DIR"
# The sanitizer build's game, in a window and full screen: from the question
# to its first frame and a key read there, then SIGTERM must end it with
# status 0 and no leak report beyond the other libraries'. Full stacks
# (fast_unwind_on_malloc=0) let the suppressions tell SDL's own Wayland
# leaks from ours; softpipe, as llvmpipe's compiler deadlocks that unwinder;
# Mesa's EGL and driver preloaded, as SDL unloads them before the leak
# check, which would leave their memory unreachable and their frames
# nameless.
if [ -n "$asan_game" ]; then
    game="$asan_game"
    for answer in Return Escape; do
        where="the sanitizer build's game ($answer)"
        game_folder "asan-$answer"
        start_game "$dir" GALLIUM_DRIVER=softpipe ASAN_OPTIONS=fast_unwind_on_malloc=0 \
          LSAN_OPTIONS="suppressions=$here/lsan-suppressions.txt" \
          LD_PRELOAD="libasan.so.8 libEGL_mesa.so.0 /usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"
        wait_for question
        tap "$answer" question-keyboard
        wait_for first-frame
        give_keyboard game-keyboard
        press Left
        end_game
        ! grep -q LeakSanitizer "$trace" || fail "LeakSanitizer reported leaks"
        [ "$status" -eq 0 ] || fail "the game ended with status $status on SIGTERM"
        echo "wayland smoke: $where: no leaks"
    done
fi
# weston must end on SIGTERM: one that does not is killed, and fails the
# smoke.
where="" trace=""
end_weston || fail "$weston_problem"
