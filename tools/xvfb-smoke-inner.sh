#!/usr/bin/env bash
# The part of tools/xvfb-smoke.sh that runs on its Xvfb display (see there):
#   bash tools/xvfb-smoke-inner.sh WORK GAME SCREENSHOT_PREFIX LEAKS
set -u
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=smoke-inner.sh
source "$here/smoke-inner.sh"
smoke="xvfb smoke"
desktop=x11
inner_begin "$1"
game=$2 shot=$3 leaks=$4
export LSAN_OPTIONS="suppressions=$here/lsan-suppressions.txt"

# Holds a key down for MS milliseconds (the server repeats it meanwhile)
# once its window has the keyboard (MILESTONE).
hold() {
    give_keyboard "$3"
    send_keys keydown --clearmodifiers "$1"
    pass_time "$2" "$1 held"
    send_keys keyup "$1"
}
# The window shown, which must fit on a 640 x 480 screen.
check_fits() {
    local w h
    shown_window
    doing="reading the message window's size"
    run_tool xwininfo -id "$window" || fail "xwininfo failed: $tool_errors"
    w=$(awk '/Width:/ {print $2}' <<<"$tool_out")
    h=$(awk '/Height:/ {print $2}' <<<"$tool_out")
    if [ "$w" -gt 640 ] || [ "$h" -gt 480 ]; then fail "the message window is ${w}x${h}"; fi
}
screenshot() {
    [ -n "$shot" ] || return 0
    doing="saving the screen to $shot-$1.xwd"
    run_tool xwd -root -silent -out "$shot-$1.xwd" || fail "xwd failed: $tool_errors"
}
# GEOMETRY of xwininfo's report in tool_out, WxH+X+Y.
geometry() { sed -n 's/^ *-geometry //p' <<<"$tool_out"; }
# Full screen covers the screen whether or not a window manager runs (none
# does here), and shows the whole picture centred on black: all that is not
# black on the screen lies where the headless driver puts it in its own
# first frames of the same screen, moved to the middle. A picture drawn for
# a screen the window does not cover shows cut, and somewhere else.
shows_whole_screen() {
    local root shown drawn x0 y0 x1 y1
    shown_window
    doing="reading the full-screen window's place"
    run_tool xwininfo -root || fail "xwininfo failed: $tool_errors"
    root=$(geometry)
    run_tool xwininfo -id "$window" || fail "xwininfo failed: $tool_errors"
    [ "$(geometry)" = "$root" ] || fail "the full-screen window is $(geometry) on a screen of $root"
    game_folder reference
    doing="drawing the first frames with the headless driver"
    run_tool "$(dirname "$game")/vemi-headless" --dir "$dir" --seed 1 --window no --frames 5 \
        --screenshot "$dir/first.bmp" || fail "the headless driver failed: $tool_errors"
    read -r x0 y0 x1 y1 < <("$here/screen-pixels.pl" bounds "$dir/first.bmp")
    doing="reading the screen"
    run_tool xwd -root -silent -out "$work/screen.xwd" || fail "xwd failed: $tool_errors"
    shown=$("$here/screen-pixels.pl" bounds "$work/screen.xwd")
    root=${root%%+*}
    x0=$(( x0 + (${root%x*} - 640) / 2 )) x1=$(( x1 + (${root%x*} - 640) / 2 ))
    y0=$(( y0 + (${root#*x} - 480) / 2 )) y1=$(( y1 + (${root#*x} - 480) / 2 ))
    drawn="$x0 $y0 $x1 $y1"
    [ "$shown" = "$drawn" ] ||
        fail "the screen shows the picture within $shown, not centred within $drawn (left, top, right, bottom)"
}
# WHAT MILESTONE: a window waiting for the player waits idly: over a second
# it shows itself again by its own clock (MILESTONE) all through, about ten
# times a second and never many more, and takes little of a core. A wait
# that spins (a clock or a wait for events wired wrong) fails here.
waits_idly() {
    measure_over "$2" 1000 "the $1's wait"
    echo "xvfb smoke: ${where:+$where: }the $1 waiting: shown again $per_s times a second, $cpu% of a core"
    (( per_s <= showings_per_s_limit )) ||
        fail "the $1 was shown again $per_s times a second while it waited (at most $showings_per_s_limit)"
    (( cpu <= idle_cpu_limit )) ||
        fail "the $1 took $cpu% of a core while it waited (at most $idle_cpu_limit%)"
}
# The message waits for the player: not closed, and waiting idly.
message_waits() {
    ! seen message-closed || fail "the message closed before a key was sent"
    waits_idly message message-shown-again
    ! seen message-closed || fail "the message closed before a key was sent"
}

# 1. A good start, Esc (いいえ: full screen) held through the question.
where="the good start"
game_folder good
start_game "$dir"
wait_for question
waits_idly question question-shown-again
hold Escape 1500 question-keyboard
wait_for first-frame
# The held Esc answered the question and nothing more: the game still reads
# a key on the key-configuration screen, where Left does nothing.
give_keyboard game-keyboard
press Left
screenshot game
shows_whole_screen
end_game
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
ends_after_message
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
end_game
[ "$status" -eq 0 ] || fail "the game ended with status $status on SIGTERM after the message"
echo "xvfb smoke: ok"
