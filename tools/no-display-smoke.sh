#!/usr/bin/env bash
# Starts the real game as over ssh with no display to be had (DISPLAY,
# WAYLAND_DISPLAY, SDL_VIDEODRIVER and XDG_SESSION_TYPE unset, and a private
# empty XDG_RUNTIME_DIR: in a Wayland session the caller's holds the
# compositor's "wayland-0", which SDL finds even with WAYLAND_DISPLAY unset),
# in a scratch copy of the program folder (so the build's own profile is
# left alone): SDL falls back to a video driver that shows nothing, and the
# game must end within 5 s with status 1 and one line on stderr naming the
# cause, not wait unseen on its start-up question. Then the same with
# SDL_VIDEODRIVER=x11, which SDL cannot start there: the line must say the
# variable asked for it. Prints each status and line.
#   tools/no-display-smoke.sh GAME
set -euo pipefail
usage="usage: tools/no-display-smoke.sh GAME"
case ${1:-} in -h | --help) echo "$usage"; exit 0 ;; esac
if [ $# -ne 1 ] || [ ! -f "$1" ] || [ ! -x "$1" ]; then
  printf '%s\nGAME must be the built game (build-release/vemi, say), not "%s"\n' "$usage" "${1:-}" >&2
  exit 2
fi
game="$(realpath -- "$1")"
source_dir="$(dirname "$game")"
# A word to a reader that is gone (| tee) must fail, not end this script
# before it has removed its folder; the game gets SIGPIPE's default back.
trap '' PIPE
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A whole program folder: the game, its table files and its sounds.
cp "$game" "$source_dir/itable.dat" "$source_dir/etable.dat" "$work/"
cp -r "$source_dir/sound" "$work/sound"

mkdir -m 700 "$work/runtime"
# NAME EXPECTED [VARIABLE=VALUE...]: one start with no display.
start() {
  local name="$1" expected="$2" status=0 lines
  shift 2
  env --default-signal=PIPE -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_SESSION_TYPE XDG_RUNTIME_DIR="$work/runtime" \
    SDL_AUDIODRIVER=dummy "$@" timeout -s KILL 5 "$work/vemi" </dev/null >/dev/null 2>"$work/stderr" || status=$?
  # SDL may add lines of its own; the game's start "vemi: ".
  lines=$(grep '^vemi: ' "$work/stderr" || true)
  echo "$name: status $status, ${lines:-no line from the game}"
  if [ "$status" -ne 1 ] || [ "$lines" != "$expected" ]; then
    echo "no-display smoke: $name: expected status 1 and only the line: $expected" >&2
    sed 's/^/  | /' "$work/stderr" >&2
    exit 1
  fi
}
start "no display" 'vemi: cannot open a window: no display found (DISPLAY is not set); start the game from the desktop, as the user logged in there, or set DISPLAY to a running X server you may use'
start "SDL_VIDEODRIVER=x11" 'vemi: cannot open a window: the video driver SDL_VIDEODRIVER="x11" asks for could not start (DISPLAY is not set); start the game from the desktop, as the user logged in there, set DISPLAY to a running X server you may use, or unset SDL_VIDEODRIVER to let SDL choose the driver' \
  SDL_VIDEODRIVER=x11
