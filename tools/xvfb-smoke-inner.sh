#!/usr/bin/env bash
# The part of tools/xvfb-smoke.sh that runs on its Xvfb display (see there):
#   bash tools/xvfb-smoke-inner.sh WORK GAME SCREENSHOT_PREFIX LEAKS
set -u
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=smoke-common.sh
source "$here/smoke-common.sh"
smoke="xvfb smoke"
desktop=x11
inner_begin "$1"
game=$2 shot=$3 leaks=$4
export LSAN_OPTIONS="suppressions=$here/lsan-suppressions.txt"

# Holds a key down for some seconds (the server repeats it meanwhile) once
# its window has the keyboard (MILESTONE).
hold() {
    give_keyboard "$3"
    send_keys keydown --clearmodifiers "$1"
    doing="holding $1"
    sleep "$2"
    send_keys keyup "$1"
}
# The window shown, which must fit on a 640 x 480 screen.
check_fits() {
    local w h
    shown_window
    w=$(xwininfo -id "$window" | awk '/Width:/ {print $2}')
    h=$(xwininfo -id "$window" | awk '/Height:/ {print $2}')
    if [ "$w" -gt 640 ] || [ "$h" -gt 480 ]; then fail "the message window is ${w}x${h}"; fi
}
screenshot() { [ -z "$shot" ] || xwd -root -silent >"$shot-$1.xwd" 2>/dev/null || true; }
# The message waits for the player: it is shown again by its own clock (about
# ten times a second) five times, half a second of waiting, and is not
# closed meanwhile.
message_waits() {
    local deadline
    deadline=$(( $(now_us) + wait_limit * 1000000 ))
    doing="waiting for the message to be shown again"
    while :; do
        ! seen message-closed || fail "the message closed before a key was sent"
        [ "$(count message-shown-again)" -lt 5 ] || return 0
        ensure_running
        [ "$(now_us)" -lt "$deadline" ] ||
            fail "the message was shown again $(count message-shown-again) of 5 times within $wait_limit s"
        sleep 0.01
    done
}

# 1. A good start, Esc (いいえ: full screen) held through the question.
where="the good start"
game_folder good
start_game "$dir"
wait_for question
hold Escape 1.5 question-keyboard
wait_for first-frame
# The held Esc answered the question and nothing more: the game still reads
# a key on the key-configuration screen, where Left does nothing.
give_keyboard game-keyboard
press Left
screenshot game
stop_game
! grep -q LeakSanitizer "$trace" || fail "LeakSanitizer reported leaks"
[ "$status" -eq 0 ] || fail "the game ended with status $status on SIGTERM"
[ -z "$leaks" ] || { echo "xvfb smoke: no leaks"; exit 0; }

# 2. Without "itable.dat".
where="without \"itable.dat\""
game_folder no-table
rm "$dir/itable.dat"
start_game "$dir"
wait_for message
! seen question || fail "the question came before the message"
check_fits
screenshot no-table
message_waits
tap Return message-keyboard
wait_end
[ "$status" -ne 0 ] || fail "the game ended with status 0"
! seen question || fail "the question was asked after the message"
grep -q 'itable.dat' "$trace" || fail "stderr does not name \"itable.dat\""

# 3. A damaged profile: "save.dat" says there is one, and behind the stage
#    music there is only garbage.
where="a damaged profile"
game_folder damaged
head -c 800 /dev/zero >"$dir/save.dat"
printf 'not a profile%.0s' $(seq 1 20) >>"$dir/sound/stageBgm.wav"
start_game "$dir"
wait_for question
! seen message || fail "the message came before the question"
tap Return question-keyboard
wait_for message
! seen first-frame || fail "the game went on behind the message"
screenshot damaged
message_waits
tap Return message-keyboard
wait_for message-closed
wait_for first-frame
compgen -G "$dir/sound/stageBgm.wav.bad*" >/dev/null || fail "the damaged profile was not set aside"
stop_game
[ "$status" -eq 0 ] || fail "the game ended with status $status on SIGTERM after the message"
echo "xvfb smoke: ok"
