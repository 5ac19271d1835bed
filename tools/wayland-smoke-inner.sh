#!/usr/bin/env bash
# The part of tools/wayland-smoke.sh that runs on its Xvfb display (see
# there):
#   bash tools/wayland-smoke-inner.sh WORK GAME ASAN_GAME
set -u
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=smoke-inner.sh
source "$here/smoke-inner.sh"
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
# and ink. A screen it cannot read is its failure, not a message unseen.
message_pixels() {
    run_tool xwd -root -silent -out "$work/screen.xwd" || fail "xwd failed: $tool_errors"
    run_tool "$here/screen-pixels.pl" message "$work/screen.xwd" ||
        fail "screen-pixels.pl could not read the screen: $tool_errors"
    read -r face ink <<<"$tool_out"
}
# Succeeds once the screen shows the message's text: a message window is
# some 400 x 100 pixels, its text some thousand.
message_text_shown() {
    message_pixels
    fail_note=" ($face pixels of its face, $ink of its ink)"
    [ "${face:-0}" -ge 20000 ] && [ "${ink:-0}" -ge 500 ]
}
# The compositor shows a new window once it has configured it: the screen
# is read again until it shows the message. A failure tells what it saw
# last (the note is this wait's alone).
wait_for_message_text() {
    local fail_note=$fail_note
    wait_until "$screen_limit" "text of the message on the screen" running_and message_text_shown
}

for try in 1 2 3; do
    where="start $try without \"etable.dat\""
    game_folder "no-table-$try"
    rm "$dir/etable.dat"
    start_game "$dir"
    wait_for message
    wait_for_message_text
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
# starts above is its. Its words are shown once it has ended: bash would
# say "Terminated" of it, ended by a stop of a whole run (SIGTERM to every
# process at once), were it not in $( ).
where="" trace=""
doing="running the no-display smoke"
if ! said=$(XDG_RUNTIME_DIR="$runtime" "$here/no-display-smoke.sh" "$game" 2>&1); then
    echo "$said" >&2
    fail "the no-display smoke failed with a compositor's \"wayland-0\" in XDG_RUNTIME_DIR"
fi
echo "$said"
# The sanitizer build's game, in a window and full screen: from the question
# to its first frame and a key read there, then SIGTERM must end it with
# status 0 and no leak report beyond the other libraries'. Full stacks
# (fast_unwind_on_malloc=0) let the suppressions tell SDL's own Wayland
# leaks from ours; softpipe, as llvmpipe's compiler deadlocks that unwinder;
# Mesa's EGL and driver preloaded, as SDL unloads them before the leak
# check, which would leave their memory unreachable and their frames
# nameless.
if [ -n "$asan_game" ]; then
    game="$asan_game" milestone_limit=$asan_milestone_limit
    for answer in Return Escape; do
        where="the sanitizer build's game ($answer)"
        game_folder "asan-$answer"
        start_game "$dir" GALLIUM_DRIVER=softpipe ASAN_OPTIONS=fast_unwind_on_malloc=0 \
          LSAN_OPTIONS="$lsan_options" \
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
