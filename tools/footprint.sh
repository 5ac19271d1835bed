#!/usr/bin/env bash
# The real game's footprint on an X11 desktop (Xvfb) and on a Wayland one
# (weston with its x11 backend on Xvfb, the game started with DISPLAY
# unset), the same road on each: the time from start to the start-up
# question and the CPU it takes while it waits there, the time from the
# answer to the first game frame, and, once the game has reached play on
# floor 1, the CPU of a few seconds of play and the peak resident memory.
#
#   tools/footprint.sh GAME [RUNS]      (GAME: the built vemi, RUNS: 5)
#
# VEMI_FOOTPRINT_DESKTOPS names the desktops and their order ("x11
# wayland", the default). Each run starts from a fresh copy of the program
# folder (the executable, the table files and the sounds), so every run is
# a first start. The game reports its milestones when VEMI_STARTUP_TRACE is
# set; the keys are sent with xdotool, each once the game has said it took
# the one before (a window that has the keyboard, a key the game read held
# and released, the title); sound goes to SDL's dummy device. A run whose
# game does not get through a step, or does not reach play ("play" in its
# trace), ends the script with status 1, saying which, and no figure of it
# is printed, nor any median; so does a game that ends on its way (with its
# status said at once), or is stopped (SIGSTOP), or does not end within
# 20 s of SIGTERM after its run, and a weston that does not end within 20 s
# of SIGTERM after its series. The CPU figures are taken only from a game
# that ran all through their spans: one that traced no showing of the
# waiting question ("question-shown-again"), or no frame in play ("frame"),
# for over half a second of them, stopped or starved meanwhile, fails the
# script the same way. A pause of the run (Ctrl-Z to tools/supervise.sh)
# stops the game but not the wall clock: a CPU figure's span it falls in is
# measured again, and a run it falls in before the first frame runs again
# from its start. Prints each run with the load average at its start, then
# each desktop's medians and ranges (memory in MiB to one decimal). With
# VEMI_FOOTPRINT_DETAIL=PREFIX each run also leaves its largest mappings
# (PREFIX.DESKTOP.runN.maps) and, when VEMI_GRAB names a command that saves
# the screen to the file it is given, the screen in play
# (PREFIX.DESKTOP.runN.ppm). VEMI_FOOTPRINT_WITHHOLD=N sends no key after
# the question's answer from run N on, for checking that such a run is
# refused. The whole script is stopped after 60 s and 40 s a run on each
# desktop (VEMI_SCRIPT_LIMIT, a whole number of seconds), or by SIGINT,
# SIGTERM or SIGHUP, saying which and what it was doing, with nothing of it
# left behind, dying of the signal; the helpers it shares with the smokes
# are in tools/smoke-outer.sh, tools/smoke-inner.sh and
# tools/weston-common.sh, the part that runs on the Xvfb display in
# tools/footprint-inner.sh.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=smoke-outer.sh
source "$here/smoke-outer.sh"
smoke=footprint
usage="usage: tools/footprint.sh GAME [RUNS]"
case ${1:-} in -h | --help) echo "$usage"; exit 0 ;; esac
(( $# >= 1 && $# <= 2 )) || { echo "$usage" >&2; exit 2; }
game=$(game_path "$1" "$usage") || exit 2
runs="${2:-5}"
if ! [[ "$runs" =~ ^[1-9][0-9]{0,3}$ ]]; then
    echo "footprint: RUNS must be a whole number from 1 to 9999, not \"$runs\"" >&2
    exit 2
fi
desktops="${VEMI_FOOTPRINT_DESKTOPS:-x11 wayland}"
[ -n "${desktops// /}" ] || { echo "footprint: VEMI_FOOTPRINT_DESKTOPS names no desktop" >&2; exit 2; }
for desktop in $desktops; do
    case "$desktop" in
        x11) ;;
        wayland) weston=1 ;;
        *) echo "footprint: VEMI_FOOTPRINT_DESKTOPS names \"$desktop\"; the desktops are x11 and wayland" >&2; exit 2 ;;
    esac
done
run_under_xvfb $(( 60 + 40 * runs * $(wc -w <<<"$desktops") )) "$here/footprint-inner.sh" "$game" "$runs" "$desktops"
