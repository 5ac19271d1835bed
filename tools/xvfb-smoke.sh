#!/usr/bin/env bash
# Starts the real game under Xvfb, answers the start-up question, lets the
# game run, then sends SIGTERM and checks that it ended cleanly and quickly.
set -euo pipefail
game="$(realpath "$1")"
shot="${2:-}"
inner=$(mktemp)
cat > "$inner" <<'INNER'
set -u
game="$1"; shot="$2"
export SDL_AUDIODRIVER=dummy
"$game" & pid=$!
sleep 2
kill -0 $pid || { echo "the game ended before its first frame"; exit 1; }
xdotool key --clearmodifiers Return || true
sleep 2
kill -0 $pid || { echo "the game ended after the start-up question"; exit 1; }
if [ -n "$shot" ]; then xwd -root -silent > "$shot" 2>/dev/null || true; fi
kill -TERM $pid
for i in $(seq 1 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $pid 2>/dev/null; then echo "the game did not end on SIGTERM"; kill -KILL $pid; exit 1; fi
wait $pid; rc=$?
[ $rc -eq 0 ] || { echo "the game ended with status $rc"; exit 1; }
echo "xvfb smoke: ok"
INNER
timeout -s KILL 60 xvfb-run -a -s "-screen 0 1024x768x24" bash "$inner" "$game" "$shot"
rc=$?
rm -f "$inner"
exit $rc
