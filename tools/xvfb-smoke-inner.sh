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
export LSAN_OPTIONS="$lsan_options"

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
# Succeeds once the game is stopped (SIGSTOP); fails if it has ended.
game_stopped() {
    if ended "$pid"; then ensure_running; fi
    [ "$state" = T ]
}
game_going() { proc_stat "$pid"; [ "$state" != T ]; }
# FILE FAILURE: the bounds of all that is not black in FILE, "X0 Y0 X1
# Y1", in tool_out; fails saying FAILURE when all of it is black.
drawn_bounds() {
    run_tool "$here/screen-pixels.pl" bounds "$1" || fail "screen-pixels.pl could not read $1: $tool_errors"
    [ "$tool_out" != none ] || fail "$2"
}
# T F: the headless driver beside GAME draws, in $dir, frame F (by the
# game's frame counter) of a game that went on to the title in frame T,
# into $dir/T-F.bmp. The driver reads the pad once as the game loads and
# twice in each frame of the key configuration: Enter after its read 2T-1
# takes the game to the title in frame T.
draw_title() {
    local reads
    doing="drawing frame $2 with the headless driver"
    rm -f "$dir/key.dat" "$dir/save.dat"
    for (( reads = 1; reads < 2 * $1; reads++ )); do echo -; done >"$dir/input"
    echo "key 13" >>"$dir/input"
    run_tool "$(dirname "$game")/vemi-headless" --dir "$dir" --seed 1 --window no --input "$dir/input" \
        --frames "$2" --screenshot "$dir/$1-$2.bmp" || fail "the headless driver failed: $tool_errors"
}
# Reads the screen into $work/screen.xwd with the game stopped (SIGSTOP),
# and sets frames and title to how many frames it had said it showed, in
# all and before the title's. Meanwhile a tool that fails is named, not the
# game stopped here (self_stopped).
read_stopped_screen() {
    local fail_note="; the smoke had stopped the game (SIGSTOP) to read the screen$fail_note"
    doing="stopping the game to read the screen"
    self_stopped=$pid
    kill -STOP "$pid" 2>/dev/null
    wait_until "$milestone_limit" "stop of the game on SIGSTOP" game_stopped
    count frame
    frames=$counted
    title=$(awk '$1 == "vemi-trace" && $2 == "frame" { n++ } $1 == "vemi-trace" && $2 == "title" { print n + 0; exit }' "$trace")
    doing="reading the screen"
    run_tool xwd -root -silent -out "$work/screen.xwd" || fail "xwd failed: $tool_errors"
    kill -CONT "$pid" 2>/dev/null
    self_stopped=""
    wait_until "$milestone_limit" "the game to go on after SIGCONT" game_going
}
# Full screen covers the screen whether or not a window manager runs (none
# does here), and shows the picture whole, scaled by the largest whole
# multiple that fits (2 on this screen), in the middle, on black: a picture
# drawn for a screen the window does not cover shows cut, and somewhere
# else. The title's picture reaches all four of its edges and
# moves with the game's frame counter, so the screen is read with the game
# stopped, and must equal, pixel for pixel, the frame the headless driver
# draws for the frames the game said it had shown.
shows_whole_picture() {
    local root shown frames title candidate t f first="" first_frame x0 y0 x1 y1
    shown_window
    doing="reading the full-screen window's place"
    run_tool xwininfo -root || fail "xwininfo failed: $tool_errors"
    root=$(geometry)
    run_tool xwininfo -id "$window" || fail "xwininfo failed: $tool_errors"
    [ "$(geometry)" = "$root" ] || fail "the full-screen window is $(geometry) on a screen of $root"
    read_stopped_screen
    if [ -n "$shot" ] && ! run_tool cp "$work/screen.xwd" "$shot-game.xwd"; then
        fail "could not save the screen to $shot-game.xwd: $tool_errors"
    fi
    drawn_bounds "$work/screen.xwd" "the screen is all black: the game showed nothing of its title"
    shown=$tool_out
    game_folder reference
    # The game draws nothing in its first frame, unless a joystick
    # answers: its Nth "frame" is frame N + 1, or N. Stopped between
    # showing a frame and saying so, it shows one more than it said.
    for candidate in "1 1" "1 2" "0 0" "0 1"; do
        read -r t f <<<"$candidate"
        t=$(( title + t )) f=$(( frames + f ))
        draw_title "$t" "$f"
        [ -n "$first" ] ||
            drawn_bounds "$dir/$t-$f.bmp" "the headless driver $(dirname "$game")/vemi-headless drew nothing: its frame $f of the title is all black"
        doing="comparing the screen with the headless driver's frame $f"
        run_tool "$here/screen-pixels.pl" compare "$work/screen.xwd" "$dir/$t-$f.bmp" ||
            fail "screen-pixels.pl could not compare the screen with the headless driver's frame: $tool_errors"
        if [ "$tool_out" = 0 ]; then
            echo "xvfb smoke: ${where:+$where: }the screen shows the headless driver's frame $f (title from frame $t) whole, pixel for pixel"
            return 0
        fi
        [ -n "$first" ] || first=$tool_out first_frame=$f
    done
    read -r f x0 y0 x1 y1 <<<"$first"
    fail "the screen (${root%%+*}) is not the headless driver's frame $first_frame of the title in its middle on black: $f pixels differ, within $x0 $y0 $x1 $y1 (left, top, right, bottom); what is not black lies within $shown"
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
# Succeeds once the game has shown the message or the question.
message_or_question() { seen message || seen question; }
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
# Enter plays with the keyboard, on to the title.
tap Return game-keyboard
wait_for title
shows_whole_picture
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

# 4. A second copy from the same folder while the first waits at its
#    question: the message instead of the question, before anything in the
#    folder is read (the first makes "key.dat" only once answered), Enter
#    ends it with status 1, and the first plays on.
where="a second copy"
game_folder twice
start_game "$dir"
wait_for question
held_pid=$pid first_trace=$trace
start_game_tracing "$work/second-trace" "$dir"
wait_until "$milestone_limit" "the message (or the question) from the second copy" running_and message_or_question
! seen question || fail "the second copy asked the question: the folder was not kept for the first"
check_fits
screenshot second-copy
tap Return message-keyboard
ends_after_message
grep -q '^vemi: このフォルダのゲームはすでに起動しています。$' "$trace" ||
    fail "stderr does not say that the game already runs from this folder"
[ ! -e "$dir/key.dat" ] || fail "\"key.dat\" was made while the first copy still waited at its question"
pid=$held_pid trace=$first_trace
held_pid=""
where="the first copy, after the second"
tap Return question-keyboard
wait_for first-frame
end_game
[ "$status" -eq 0 ] || fail "the game ended with status $status on SIGTERM"

# 5. The display goes away under the game: an X server of the smoke's own
#    (ending xvfb-run's would fail xvfb-run, which ends it itself), ended
#    in the game's first frames. The game must end at once with status 1,
#    say so in a line starting "vemi: " that names that display, and leave
#    the profile as its last save made it.
own_x_pid=""
# Ends that X server, if it runs, and waits for it: killed outright, it
# would leave its lock file behind.
end_own_x_server() {
    [ -n "$own_x_pid" ] || return 0
    kill -TERM "$own_x_pid" 2>/dev/null
    if ! until_holds "$end_limit" "the smoke's own X server to end" ended "$own_x_pid"; then
        say "its own X server did not end within $end_limit s of SIGTERM; killed"
        kill -KILL "$own_x_pid" 2>/dev/null
    fi
    wait "$own_x_pid" 2>/dev/null
    own_x_pid=""
}
# Succeeds once the X server has written its display's number, as it does
# once it takes connections; fails if it has ended.
own_x_up() {
    if ended "$own_x_pid"; then
        sed 's/^/  | /' "$work/own-x.log" >&2
        fail "the smoke's own X server ended before it took connections"
    fi
    [ -s "$work/own-display" ]
}
display_goes_away() {
    local n started saved
    where="the display gone"
    game_folder display-gone
    doing="saving a profile with the headless driver"
    run_tool "$(dirname "$game")/vemi-headless" --dir "$dir" --seed 1 --window no \
        --input "$here/../tests/scripts/main_road.txt" --frames 100 ||
        fail "the headless driver failed: $tool_errors"
    [ -f "$dir/save.dat" ] || fail "the headless driver saved no profile (no \"save.dat\")"
    saved="$work/profile-saved"
    doing="copying the profile"
    mkdir "$saved"
    run_tool cp "$dir/save.dat" "$dir/sound/stageBgm.wav" "$saved/" || fail "could not copy the profile: $tool_errors"
    # Every stop ends that server too, after the game; a second stop
    # meanwhile must not cut that short.
    trap 'ending=1; end_all; end_own_x_server' EXIT
    doing="starting an X server of its own"
    # It picks a free display itself, and writes its number to fd 3.
    Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/own-display" >"$work/own-x.log" 2>&1 &
    own_x_pid=$!
    wait_until "$milestone_limit" "the smoke's own X server to take connections" own_x_up
    read -r n <"$work/own-display"
    local -x DISPLAY=":$n"
    start_game "$dir"
    wait_for question
    tap Return question-keyboard
    wait_for first-frame
    doing="ending the game's X server"
    clock
    started=$now
    end_own_x_server
    wait_end "its X server ended"
    clock
    [ "$status" -eq 1 ] || fail "the game ended with status $status when its display went away, not 1"
    awk -v d="\"$DISPLAY\"" 'index($0, "vemi: ") == 1 && index($0, d) { found = 1 } END { exit !found }' "$trace" ||
        fail "no line starting \"vemi: \" names the display \"$DISPLAY\" that went away"
    doing="comparing the profile with the one saved"
    run_tool cmp "$saved/save.dat" "$dir/save.dat" || fail "\"save.dat\" changed: ${tool_out:-$tool_errors}"
    run_tool cmp "$saved/stageBgm.wav" "$dir/sound/stageBgm.wav" ||
        fail "\"sound/stageBgm.wav\" changed: ${tool_out:-$tool_errors}"
    echo "xvfb smoke: $where: the game ended $(( (now - started) / 1000 )) ms after its X server was sent SIGTERM, with status 1, naming $DISPLAY; the profile unchanged"
}
display_goes_away
echo "xvfb smoke: ok"
