#!/usr/bin/env bash
# Starts the real game under Xvfb three times, each in a scratch copy of the
# program folder (so the build's own profile is left alone):
#  1. a good start: the start-up question answered by an Esc held for
#     1.5 s, past the keyboard's repeat delay, which must answer it and do
#     nothing more (the game still runs after its first frame), then
#     SIGTERM must end it cleanly (within 20 s: a busy machine is slow);
#  2. without "itable.dat": the message window comes before the question and
#     waits; Enter ends the program with a non-zero status;
#  3. with a damaged profile: the question first, then the message window
#     over the game's window; Enter goes on into the game.
# The game reports its milestones on stderr (VEMI_STARTUP_TRACE), which the
# script waits for instead of sleeping; each key goes to the game's window
# shown last, given the X focus, once the game says that window has the
# keyboard.
#   tools/xvfb-smoke.sh [--leaks] GAME [SCREENSHOT_PREFIX]
# With a prefix, each message window and the good start's first frame are
# saved as PREFIX-NAME.xwd. With --leaks (a game built with AddressSanitizer)
# only the good start runs, and it must end with no LeakSanitizer report
# beyond the other libraries' leaks in tools/lsan-suppressions.txt.
set -euo pipefail
leaks=""
[ "$1" != --leaks ] || { leaks=1; shift; }
game="$(realpath "$1")"
shot="${2:-}"
[ -z "$shot" ] || shot="$(realpath -m "$shot")"
here="$(cd "$(dirname "$0")" && pwd)"
inner=$(mktemp)
cat > "$inner" <<'INNER'
set -u
game="$1"; shot="$2"; here="$3"; leaks="$4"
export SDL_AUDIODRIVER=dummy VEMI_STARTUP_TRACE=1
export LSAN_OPTIONS="suppressions=$here/lsan-suppressions.txt"
smoke="xvfb smoke"
work=$(mktemp -d)
pid=""
trap '[ -z "$pid" ] || kill -KILL $pid 2>/dev/null; rm -rf "$work"' EXIT
source "$here/smoke-common.sh"

start() { "$1/vemi" 2> "$work/trace" & pid=$!; }
# The game's window shown last; waits up to 20 s for one to be shown (the
# server may not list a window mapped a moment ago yet).
shown_window() {
    local id deadline=$(( $(now_us) + 20000000 ))
    while :; do
        id=$(xdotool search --onlyvisible --name 'Vemi' 2>/dev/null | tail -1)
        [ -z "$id" ] || { echo "$id"; return 0; }
        kill -0 $pid 2>/dev/null || return 1
        [ "$(now_us)" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}
# Gives the keyboard to the game's window shown last, and waits for the
# game to say that window has it (MILESTONE): a key sent before is lost.
focus() {
    local id
    id=$(shown_window) || fail "no window of the game is shown"
    xdotool windowfocus --sync "$id" 2>/dev/null || true
    wait_for "$1"
}
press() { focus "$2"; xdotool key --clearmodifiers "$1"; }
# Holds a key down for some seconds (the server repeats it meanwhile).
hold() { focus "$3"; xdotool keydown --clearmodifiers "$1"; sleep "$2"; xdotool keyup "$1"; }
# The window shown, which must fit on a 640 x 480 screen.
check_fits() {
    local id w h
    id=$(shown_window) || fail "no window of the game is shown"
    w=$(xwininfo -id "$id" | awk '/Width:/ {print $2}')
    h=$(xwininfo -id "$id" | awk '/Height:/ {print $2}')
    [ "$w" -le 640 ] && [ "$h" -le 480 ] || fail "the message window is ${w}x${h}"
}
screenshot() { [ -z "$shot" ] || xwd -root -silent > "$shot-$1.xwd" 2>/dev/null || true; }

# 1. A good start, Esc (いいえ: full screen) held through the question.
dir=$(folder good)
start "$dir"
wait_for question
hold Escape 1.5 question-keyboard
wait_for first-frame
sleep 0.3
kill -0 $pid 2>/dev/null || fail "the Esc held through the question ended the game"
screenshot game
kill -TERM $pid
wait_end
grep -q LeakSanitizer "$work/trace" && fail "LeakSanitizer reported leaks"
[ $status -eq 0 ] || fail "the game ended with status $status on SIGTERM"
[ -z "$leaks" ] || { echo "xvfb smoke: no leaks"; exit 0; }

# 2. Without "itable.dat".
dir=$(folder no-table)
rm "$dir/itable.dat"
start "$dir"
wait_for message
seen question && fail "the question came before the message"
check_fits
screenshot no-table
# It waits for the player.
sleep 0.5
kill -0 $pid 2>/dev/null || fail "the message did not wait"
press Return message-keyboard
wait_end
[ $status -ne 0 ] || fail "a start without \"itable.dat\" ended with status 0"
seen question && fail "the question was asked after the message"
grep -q 'itable.dat' "$work/trace" || fail "stderr does not name \"itable.dat\""

# 3. A damaged profile: "save.dat" says there is one, and behind the stage
#    music there is only garbage.
dir=$(folder damaged)
head -c 800 /dev/zero > "$dir/save.dat"
printf 'not a profile%.0s' $(seq 1 20) >> "$dir/sound/stageBgm.wav"
start "$dir"
wait_for question
seen message && fail "the message came before the question"
press Return question-keyboard
wait_for message
seen first-frame && fail "the game went on behind the message"
screenshot damaged
sleep 0.5
kill -0 $pid 2>/dev/null || fail "the message did not wait"
press Return message-keyboard
wait_for message-closed
wait_for first-frame
ls "$dir/sound/" | grep -q '^stageBgm\.wav\.bad' || fail "the damaged profile was not set aside"
kill -TERM $pid
wait_end
[ $status -eq 0 ] || fail "the game ended with status $status after the message"
echo "xvfb smoke: ok"
INNER
rc=0
timeout -s KILL 300 xvfb-run -a -s "-screen 0 1024x768x24" bash "$inner" "$game" "$shot" "$here" "$leaks" || rc=$?
rm -f "$inner"
exit $rc
