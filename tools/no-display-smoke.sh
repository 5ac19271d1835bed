#!/usr/bin/env bash
# Starts the real game as over ssh with no display to be had (DISPLAY,
# WAYLAND_DISPLAY, SDL_VIDEODRIVER and XDG_SESSION_TYPE unset, and a private
# empty XDG_RUNTIME_DIR: in a Wayland session the caller's holds the
# compositor's "wayland-0", which SDL finds even with WAYLAND_DISPLAY unset),
# in a scratch copy of the program folder (so the build's own profile is
# left alone): SDL falls back to a video driver that shows nothing, and the
# game must end within 5 s with status 1 and one line on stderr naming the
# cause, not wait unseen on its start-up question. Prints the status and the
# line.
#   tools/no-display-smoke.sh GAME
set -euo pipefail
game="$(realpath "$1")"
source_dir="$(dirname "$game")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A whole program folder: the game, its table files and its sounds.
cp "$game" "$source_dir/itable.dat" "$source_dir/etable.dat" "$work/"
cp -r "$source_dir/sound" "$work/sound"

expected='vemi: cannot open a window: no display found (DISPLAY is not set); start the game from the desktop, as the user logged in there, or set DISPLAY to a running X server you may use'
mkdir -m 700 "$work/runtime"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_SESSION_TYPE XDG_RUNTIME_DIR="$work/runtime" \
  SDL_AUDIODRIVER=dummy timeout -s KILL 5 "$work/vemi" </dev/null >/dev/null 2>"$work/stderr" || status=$?
# SDL may add lines of its own; the game's start "vemi: ".
lines=$(grep '^vemi: ' "$work/stderr" || true)
echo "no display: status $status, ${lines:-no line from the game}"
if [ "$status" -ne 1 ] || [ "$lines" != "$expected" ]; then
  echo "no-display smoke: expected status 1 and only the line: $expected" >&2
  sed 's/^/  | /' "$work/stderr" >&2
  exit 1
fi
