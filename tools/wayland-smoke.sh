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
#     game with status 1.
#  2. In a window: the start-up question answered with Enter, the first
#     frame (the key-configuration screen), Enter on to the title; the game
#     must still read a key there (Left, which only moves the title's
#     cursor), and SIGTERM must end it with status 0.
#  3. Full screen: the same, with the question answered with Esc.
# Each start must find the window decorations' plugin (without it the window
# has no title bar, so it cannot be moved or closed). Last, the no-display
# smoke runs with XDG_RUNTIME_DIR holding weston's "wayland-0", as in a
# Wayland desktop session, and must still find no display. With ASAN_GAME
# (the game built with AddressSanitizer), that game then starts in a window
# and full screen, reaches its first frame, reads a key there, and must end
# on SIGTERM with status 0 and no LeakSanitizer report beyond the other
# libraries' leaks in tools/lsan-suppressions.txt.
# The game reports its milestones on stderr (VEMI_STARTUP_TRACE), which the
# script waits for instead of sleeping; a game that ends early, or is
# stopped (SIGSTOP), is reported at once, with its status or state, and so
# is a weston that ends under it, with its log, in its place; weston must
# end on SIGTERM at the end.
#   tools/wayland-smoke.sh GAME [ASAN_GAME]
# The whole script is stopped after 450 s (VEMI_SCRIPT_LIMIT, a whole
# number of seconds), or by SIGINT, SIGTERM or SIGHUP, saying which and
# what it was doing, with nothing of it left behind, dying of the signal;
# the helpers it shares with the other scripts are in tools/smoke-outer.sh,
# tools/smoke-inner.sh and tools/weston-common.sh, the part that runs on
# the Xvfb display in tools/wayland-smoke-inner.sh.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=smoke-outer.sh
source "$here/smoke-outer.sh"
smoke="wayland smoke"
weston=1
usage="usage: tools/wayland-smoke.sh GAME [ASAN_GAME]"
case ${1:-} in -h | --help) echo "$usage"; exit 0 ;; esac
(( $# >= 1 && $# <= 2 )) || { echo "$usage" >&2; exit 2; }
game=$(game_path "$1" "$usage") || exit 2
asan_game=""
[ -z "${2:-}" ] || asan_game=$(game_path "$2" "$usage") || exit 2
run_under_xvfb 450 "$here/wayland-smoke-inner.sh" "$game" "$asan_game"
