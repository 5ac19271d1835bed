#!/usr/bin/env bash
# Starts the real game under Xvfb in scratch copies of the program folder
# (so the build's own profile is left alone):
#  1. a good start: the start-up question waits idly (see 2), then is
#     answered by an Esc held for 1.5 s, past the keyboard's repeat delay,
#     which must answer it and do nothing more (the game still reads a key
#     after its first frame); Enter takes it to the title; its full-screen
#     window covers the screen, though no window manager runs, and, with
#     the game stopped (SIGSTOP) while the screen is read, the screen is
#     the headless driver's frame of the title (the driver beside GAME, at
#     the frame the game said it showed) pixel for pixel, at scale 2 in
#     the middle on black (the screen is 1920x1080, the most common, where
#     the 640x480 picture shows as 1280x960 at 320,60), so that a picture
#     cut on any side, or scaled or placed otherwise, fails; then the
#     game gets SIGCONT, and SIGTERM must end it cleanly (within 20 s: a
#     busy machine is slow);
#  2. without "itable.dat": the message window comes before the question and
#     waits idly: over a second it is shown again by its own clock all
#     through, about ten times a second and never more than 15, takes at
#     most 25% of a core (a busy wait takes far more; an idle one takes
#     hardly any on a busy machine too), and is not closed; Enter ends the
#     program with status 1;
#  3. with a damaged profile: the question first, then the message window
#     over the game's window, which waits the same way; Enter goes on into
#     the game;
#  4. twice from one folder: while the first waits at its question, a
#     second shows the message window instead of the question and, on
#     Enter, ends with status 1, saying so on stderr and making no
#     "key.dat"; the first then answers its question and reaches its
#     first frame;
#  5. the display gone: with a profile the headless driver saved, on an X
#     server of the smoke's own, the game answers its question and reaches
#     its first frame; that X server is then ended, and the game must end
#     with status 1, a line starting "vemi: " naming that display, and
#     "save.dat" and "sound/stageBgm.wav" as they were.
# The game reports its milestones on stderr (VEMI_STARTUP_TRACE), which the
# script waits for instead of sleeping; each key goes to the game's window
# shown last, given the X focus, once the game says that window has the
# keyboard. A game that ends early, or is stopped (SIGSTOP), is reported at
# once, with its status or state.
#   tools/xvfb-smoke.sh [--leaks] GAME [SCREENSHOT_PREFIX]
# With a prefix, each message window and the good start's title, as
# compared, are saved as PREFIX-NAME.xwd. With --leaks (a game built with AddressSanitizer)
# only the good start runs, and it must end with no LeakSanitizer report
# beyond the other libraries' leaks in tools/lsan-suppressions.txt.
# The whole script is stopped after 300 s (VEMI_SCRIPT_LIMIT, a whole
# number of seconds), or by SIGINT, SIGTERM or SIGHUP, saying which and
# what it was doing, with nothing of it left behind, dying of the signal
# (tools/stop-check.sh checks this); the helpers it shares with the other
# scripts are in tools/smoke-outer.sh and tools/smoke-inner.sh, the part
# that runs on the Xvfb display in tools/xvfb-smoke-inner.sh.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=smoke-outer.sh
source "$here/smoke-outer.sh"
smoke="xvfb smoke"
usage="usage: tools/xvfb-smoke.sh [--leaks] GAME [SCREENSHOT_PREFIX]"
case ${1:-} in -h | --help) echo "$usage"; exit 0 ;; esac
leaks=""
[ "${1:-}" != --leaks ] || { leaks=1; shift; }
(( $# >= 1 && $# <= 2 )) || { echo "$usage" >&2; exit 2; }
game=$(game_path "$1" "$usage") || exit 2
shot="${2:-}"
[ -z "$shot" ] || shot="$(realpath -m "$shot")"
xvfb_screen=1920x1080
run_under_xvfb 300 "$here/xvfb-smoke-inner.sh" "$game" "$shot" "$leaks"
