#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test as CI does.
set -euo pipefail
# A relative TMPDIR is the caller's, made whole before the folder changes.
if [ -n "${TMPDIR:-}" ] && [[ "$TMPDIR" != /* ]]; then export TMPDIR="$PWD/$TMPDIR"; fi
cd "$(dirname "$0")"
# A check that fails says which, here or in its own words.
fail() {
  echo "test.sh: $*" >&2
  exit 1
}
# The checks run under tools/supervise.sh: in a session of their own, so
# that `nohup ./test.sh &` runs on through a closed terminal, and so that
# Ctrl-C, SIGTERM, a closed terminal when not under nohup, or SIGKILL, ends
# them and all they started at once, leaving nothing, and Ctrl-Z pauses
# them all. What needs the terminal comes first: sudo may ask for a
# password on it.
if [ "${VEMI_SUPERVISOR:-}" != "$PPID" ]; then
  # One run a clone: two would build the same folders at once. The lock is
  # taken on the file .test.lock, open in every process of the run, so that
  # it goes once the last of them has ended, however the run ended; the
  # file names the run's pid, the supervisor's. A piece of the run
  # (./test.sh --piece, from one of its checks) belongs to it, and takes
  # none: VEMI_TEST_RUN names that run.
  exec {lock}<>.test.lock
  if flock -n "$lock"; then
    owner=""
  else
    owner=""
    read -r owner <.test.lock || :
    if [ -z "${VEMI_TEST_RUN:-}" ] || [ "$owner" != "$VEMI_TEST_RUN" ]; then
      # Its supervisor gone (SIGKILL), what is left of it is being ended.
      if [[ "$owner" =~ ^[0-9]+$ ]] && [ ! -e "/proc/$owner" ]; then
        echo "test.sh: waiting for what is left of the run of pid $owner in this clone to end" >&2
        flock -w 30 "$lock" || fail "what is left of the run of pid $owner in this clone did not end within 30 s"
        owner=""
      else
        fail "./test.sh already runs in this clone (pid ${owner:-unknown}): wait for its end, or end it (kill ${owner:-PID})"
      fi
    fi
  fi
  if [ -z "$owner" ]; then
    # This pid becomes the supervisor's (exec).
    echo "$$" >.test.lock
    export VEMI_TEST_RUN=$$
  else
    exec {lock}<&-
  fi
  ./tools/install-deps.sh --tests
  exec tools/supervise.sh ./test.sh "$@"
fi
# A piece of the run in place of the whole, the same way into the
# supervisor: tools/supervise-check.sh closes its terminal or stops it.
if [ "${1:-}" = --piece ]; then
  shift
  exec tools/supervise-check.sh piece "$@"
fi
# All the scratch folders below lie in one, the supervisor's, with TMPDIR
# (what the tests and tools leave there after a stop goes with it), which
# it removes however the run ends.
scratch() { mktemp -d -p "$VEMI_SCRATCH_ROOT"; }

# 0. The code's shape: include rules between the layers, SDL only in its
#    backend, the committed format, and the tools' scripts as shellcheck
#    reads them (with the files they source; tools/.shellcheckrc), with no
#    finding and no check read through a reader that quits early.
./tools/check-layers.sh
./tools/check-format.sh
./tools/check-scripts.sh
# The early readers' check itself, on a table of lines: each of the first
# kind quits before its writer is done, in a spelling tools/early-readers.pl
# knows, and must be refused; each of the second reads all, or is no
# pipeline, and must pass.
# shellcheck disable=SC2016  # lines of scripts, not run here
early_lines=(
  'x=$(ldd "$p" | grep -i -q libSDL)'
  'ldd "$p" | grep -E -m1 SDL'
  'ldd "$p" | grep SDL -q'
  'ldd "$p" | grep --max-count=1 SDL'
  $'ldd "$p" |\n  grep -q SDL'
  $'ldd "$p" \\\n  | grep -q SDL'
  'ldd "$p" |& grep -q SDL'
  'seq 100 | sed q'
  "seq 100 | sed -n '/5/{p;q}'"
  "seq 100 | awk '/5/ {print; exit}'"
  $'seq 100 | awk \'\n  $1 == 5 { print; exit }\''
  'seq 100 | head -n 1'
  'seq 100 | command grep -q 5'
  'seq 100 | env LC_ALL=C grep -q 5'
  'seq 100 | LC_ALL=C grep --quiet 5'
  'seq 100 | /usr/bin/grep -q 5'
  '[ -n "$(seq 100 | grep -qx 5)" ]'
  'f() { seq 9 | sed 3q; }'
  'seq 9 | read -r x'
  'seq 9 | while read -r l; do echo "$l"; break; done'
  $'seq 9 |\n  while IFS= read -r l; do\n    case $l in 5) exit 1 ;; esac\n  done'
  'f() { seq 9 | while read -r l; do return 0; done; }'
  'seq 9 | timeout 5 grep -q 5'
  'seq 9 | timeout -s KILL --kill-after 1 5s head -1'
  'seq 9 | nice -n 5 grep -q 5'
  'seq 9 | exec -a g grep -q 5'
  'seq 9 | stdbuf -o L sed q'
  'seq 9 | (grep -q 5)'
  'seq 9 | { grep -q 5 && echo yes; }'
  'seq 9 | { read -r x; echo "$x"; }'
  'seq 9 | if grep -q 5; then echo yes; fi'
  'seq 9 | grep --qui 5'
  'seq 9 | grep --max 1 5'
  'seq 9 | grep --files-witho 5'
  $'cat <<\\EOF\nx\nEOF\nseq 9 | head -1'
  $'cat <<\'EOF\'\nx\nEOF\nseq 9 | head -1'
  $'cat <<"EOF"\nx\nEOF\nseq 9 | head -1'
  $'cat <<-EOF\n\tx\n\tEOF\nseq 9 | head -1'
  'x=$(case $y in a) echo ;; esac; seq 9 | grep -q 5)'
  $'x=$(( 1 << 2 ))\nseq 9 | head -1'
)
# shellcheck disable=SC2016  # lines of scripts, not run here
full_lines=(
  'seq 100 | grep -c 5'
  'seq 100 | grep -e -q'
  'seq 100 | grep -v -A1 q'
  'seq 100 | sed -n 1p'
  "seq 100 | sed 's/q/x/'"
  "seq 100 | awk '{ n++ } END { exit n == 0 }'"
  'seq 100 | sort | tail -1'
  'x=$(seq 100) || grep -q 5 <<<"$x"'
  'grep -q 5 <<<"$(seq 100)"'
  "echo 'seq 100 | head'"
  '# seq 100 | head -1'
  'x=$(seq 9 2>&1 | grep -c 1); head -1 "$x"'
  'read -r x <<<"$(seq 9)"'
  'while read -r l; do echo "$l"; break; done < file'
  'seq 9 | while read -r l; do echo "$l"; done'
  'seq 9 | while read -r l; do for i in 1 2; do break; done; f() { return 0; }; done'
  'seq 9 | { read -r head; cat; }'
  'seq 9 | timeout 5 grep -c 5'
  'seq 9 | (grep -c 5)'
  'seq 9 | grep --reg -q'
  'find . -name "*.sh" | xargs grep -l "set -e"'
  $'cat <<\\EOF\nseq 9 | head -1\nEOF'
  $'cat <<-\'EOF\'\n\tseq 9 | grep -q 5\n\tEOF'
  $'case $x in\n  head | read) echo ;;\nesac'
)
scratch=$(scratch)
for line in "${early_lines[@]}"; do
  printf '%s\n' "$line" >"$scratch/line.sh"
  status=0
  tools/early-readers.pl "$scratch/line.sh" >/dev/null || status=$?
  [ "$status" -eq 1 ] || fail "tools/early-readers.pl did not refuse a pipeline into a reader that quits early (status $status): $line"
done
for line in "${full_lines[@]}"; do
  printf '%s\n' "$line" >"$scratch/line.sh"
  found=$(tools/early-readers.pl "$scratch/line.sh") || fail "tools/early-readers.pl refused a line that reads all: $line: $found"
done
# The smokes' inner scripts with their outer script killed outright at the
# moments a real run hits only now and then.
./tools/check-smoke-helpers.sh
# The supervisor as a user meets it, on a piece of the run: a two-step
# ninja build, then a ctest test, whose step leaves a process whose parent
# is gone and one that ignores SIGTERM, and starts one more on SIGTERM.
# Started with `nohup ... &` in an interactive bash on a pseudo-terminal
# that is then closed inside either, the piece runs to its end. Stopped
# inside the ctest test by Ctrl-C (in a shell loop, which must stop too),
# SIGTERM, a closed terminal, or SIGKILL to its process group (its watcher
# ends the rest), it ends within 10 s, leaving nothing in its TMPDIR and no
# process, having killed only what ignores SIGTERM and said nothing that
# reads as a failed check. (The same inside a stop check: step 5b; and
# inside an SDL backend's test: step 1.) With its output into a pipe held
# full, all but the supervisor's last words end all the same. Typed as
# `./test.sh --piece ... 2>&1 | tee LOG` and stopped by Ctrl-C, which ends
# tee first, it ends all the same, dying of the signal; paused there by
# Ctrl-Z, every process of it stops within 2 s and stays so, then goes on
# after fg to its end, or ends on `kill %1` or `kill -9 %1`; stopped as
# its supervisor makes the scratch root, it leaves nothing; started with
# SIGINT and SIGTERM ignored, a piece gets them back, and one that passes
# or fails makes ./test.sh end with its status, what it left ended. And
# one run a clone: a second is refused at once, naming the first.
tools/supervise-check.sh hangup ninja
tools/supervise-check.sh hangup ctest
for signal in INT TERM HUP KILL; do
  tools/supervise-check.sh stop ctest "$signal"
done
tools/supervise-check.sh held ctest
tools/supervise-check.sh tee ctest
for then in fg kill KILL; do
  tools/supervise-check.sh pause "$then"
done
tools/supervise-check.sh stop start INT
tools/supervise-check.sh status
tools/supervise-check.sh lock
# Its bad input is refused with its usage, starting nothing; a TMPDIR it
# cannot use with mkdir's own words.
for bad in "" -- -x; do
  status=0
  said=$(tools/supervise.sh ${bad:+"$bad"} 2>&1) || status=$?
  [[ "$status" -eq 2 && "$said" == "usage: tools/supervise.sh "* ]] ||
    fail "tools/supervise.sh ${bad:-with nothing to run} did not refuse with its usage (status $status): $said"
done
status=0
said=$(TMPDIR=/nonexistent/folder tools/supervise.sh true 2>&1) || status=$?
[[ "$status" -eq 1 && "$said" == "true: cannot make a scratch folder in /nonexistent/folder: "*"No such file or directory" ]] ||
  fail "tools/supervise.sh did not say why it could not make its scratch folder (status $status): $said"

# 1. Every test under AddressSanitizer and UndefinedBehaviorSanitizer; only
#    the other libraries' leaks in tools/lsan-suppressions.txt are let pass.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" \
  -DVEMI_SANITIZE=ON -DVEMI_BENCH=OFF -DVEMI_WERROR=ON
cmake --build build-asan
# The path quoted: the clone's may hold spaces.
export ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=\"$PWD/tools/lsan-suppressions.txt\"" \
  UBSAN_OPTIONS=print_stacktrace=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir build-asan --output-on-failure -j "$(nproc)" --timeout 300
# SDL's own signal handlers are off in the tests: stopped, the run ends an
# SDL backend's test at once, not 6 s later with SIGKILL.
tools/supervise-check.sh stop sdl TERM build-asan
unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS SDL_VIDEODRIVER SDL_AUDIODRIVER

# 2. The release build, with the benchmarks compiled.
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEMI_TESTS=OFF -DVEMI_WERROR=ON
cmake --build build-release

# A benchmark that stops with an error fails vemi_bench, and
# tools/bench-runs.sh shows the error and fails too.
if VEMI_BENCH_ERROR_CHECK=1 build-release/vemi_bench --benchmark_filter=ErrorCheck >/dev/null 2>&1; then
  echo "vemi_bench ended with status 0 after a benchmark stopped with an error" >&2
  exit 1
fi
if runs=$(VEMI_BENCH_ERROR_CHECK=1 tools/bench-runs.sh build-release/vemi_bench 1 ErrorCheck) ||
  ! grep -q '^BM_ErrorCheck: stopped with an error' <<<"$runs"; then
  echo "$runs" >&2
  echo "tools/bench-runs.sh did not fail on a benchmark's error" >&2
  exit 1
fi
# A filter that matches no benchmark fails vemi_bench too, saying so.
if unmatched=$(build-release/vemi_bench --benchmark_filter=NoBenchmarkIsNamedThis 2>&1) ||
  ! grep -q '^vemi_bench: no benchmark matched' <<<"$unmatched"; then
  echo "$unmatched" >&2
  echo "vemi_bench did not fail on a filter that matches no benchmark" >&2
  exit 1
fi
# A run that fails after printing figures (here a stand-in for vemi_bench)
# is named in tools/bench-runs.sh's summary, and the script fails.
stand_in=$(scratch)
printf '#!/bin/sh\necho "BM_StandIn/manual_time_median 1 ms 1 ms 5 copies=2 median_us=1000"\nexit 3\n' \
  >"$stand_in/vemi_bench"
chmod +x "$stand_in/vemi_bench"
if runs=$(tools/bench-runs.sh "$stand_in/vemi_bench" 1 StandIn) ||
  ! grep -q '^vemi_bench failed in 1 of 1 run(s) (run 1 status 3)' <<<"$runs"; then
  echo "$runs" >&2
  echo "tools/bench-runs.sh did not name a run that failed after its figures in its summary" >&2
  exit 1
fi

# The wall the linker enforces: only the game and the SDL backend's tests
# load SDL. ldd's whole answer is read first: a reader that quits at its
# match would end ldd early, and the check would read a failure.
for program in build-release/vemi-headless build-release/vemi-floordump build-release/vemi_bench build-asan/vemi_tests_*; do
  case $program in *.cmake | *platform_sdl*) continue ;; esac
  libraries=$(ldd "$program") || fail "ldd could not read $program"
  [[ "${libraries,,}" != *libsdl* ]] || fail "$program links SDL"
done

# 3. clang-tidy over the game, programs, tests and benchmarks (findings fail).
./tools/run-clang-tidy.sh build-tidy

# 4. The headless driver: from start-up along the main road into play, in a
#    scratch program folder so the build's own profile is left alone.
run=$(scratch)
cp build-release/itable.dat build-release/etable.dat "$run"/
cp -r build-release/sound "$run"/
timeout -s KILL 120 build-release/vemi-headless --dir "$run" --seed 1 --window yes --frames 400 \
  --input tests/scripts/main_road.txt --state "$run/state.txt" ||
  fail "the headless driver failed on the main road (status $?)"
grep -q '^FrameCounter 400$' "$run/state.txt" ||
  fail "the headless driver's state after the main road is not at frame 400: $(grep '^FrameCounter' "$run/state.txt")"
grep -q '^GameState 10$' "$run/state.txt" ||
  fail "the headless driver did not reach play (GameState 10) on the main road: $(grep '^GameState' "$run/state.txt")"

# 4b. A replay with the release driver must give, frame by frame, the hashes
#     recorded with the sanitizer build.
if ! replay=$(VEMI_HEADLESS=build-release/vemi-headless build-asan/vemi_tests_shell \
  --gtest_filter='Replays/RecordedRunTest.GivesTheRecordedHashEveryFrame/next_floors') ||
  ! grep -q '^\[  PASSED  \] 1 test' <<<"$replay"; then
  echo "$replay" >&2
  fail "the release driver's replay does not give the recorded hashes"
fi

# 5. The real game under Xvfb: first frame, then SIGTERM must end it cleanly
#    (the sanitizer build's game too, with no leak report); a start without
#    "itable.dat" and one with a damaged profile must show their message
#    windows in the right order. With no display at all it
#    must end at once with status 1 and say why on stderr. On a Wayland
#    compositor (weston, with no X server for the game) a message window
#    must show its text on the screen, the game must play from the question
#    to the title, in a window and full screen, and end on SIGTERM (the
#    sanitizer build's game with no leak report); beside that compositor's
#    "wayland-0" the no-display check must hold too.
./tools/xvfb-smoke.sh build-release/vemi
# Started with SIGTERM and SIGHUP ignored, as by a job runner, the smoke
# must give its inner script and game their defaults back: a game that
# ignores SIGTERM does not end on it.
env --ignore-signal=TERM,HUP ./tools/xvfb-smoke.sh --leaks build-asan/vemi
./tools/no-display-smoke.sh build-release/vemi
./tools/wayland-smoke.sh build-release/vemi build-asan/vemi

# 5b. The scripts' own checks. A number of runs, a script limit or a TMPDIR
#     they cannot use is refused before anything starts, and so is a call
#     for help or one with no game. A game that ends while a tool reads its
#     window is named, not the tool, and so is a weston that ends at start;
#     a tool that fails while the smoke holds the game stopped is named,
#     not the game.
#     A smoke stopped by its whole limit, by Ctrl-C's SIGINT to a shell loop
#     running it, by a closed terminal's SIGHUP, or on weston by SIGINT or
#     SIGTERM, ends within seconds with a status that says so, says where it
#     was, needs no last resort, and leaves nothing behind of what it
#     started; so does one whose script alone is killed (SIGKILL), and one
#     that gets SIGINT as it makes its scratch folder or as it cleans up
#     (tools/stop-check.sh); and so does one whose script is killed
#     (SIGKILL) while it is already ending after SIGTERM, as a job runner
#     with a short grace does.
for bad_runs in 0 -2 abc 1.5; do
  if refused=$(tools/footprint.sh build-release/vemi "$bad_runs" 2>&1) ||
    ! grep -q "^footprint: RUNS must be a whole number from 1 to 9999, not \"$bad_runs\"$" <<<"$refused"; then
    echo "$refused" >&2
    echo "the footprint did not refuse RUNS \"$bad_runs\"" >&2
    exit 1
  fi
done
# SCRIPT TMPDIR LIMIT LINE: the script must end at once with status 2 and
# LINE alone (a scratch folder's random name in it as XXXXXX), leaving
# TMPDIR empty.
refuses() {
  local status=0 refused
  mkdir -p "$2"
  refused=$(TMPDIR="$2" VEMI_SCRIPT_LIMIT="$3" "$1" build-release/vemi 2>&1) || status=$?
  refused=$(sed -E 's|/(vemi-[a-z-]+)\.[A-Za-z0-9]{6}/|/\1.XXXXXX/|' <<<"$refused")
  if [ "$status" -ne 2 ] || [ -n "$(ls -A "$2")" ] || [ "$refused" != "$4" ]; then
    echo "$refused" >&2
    echo "$1 did not refuse TMPDIR=\"$2\" VEMI_SCRIPT_LIMIT=\"$3\" at once (status $status)" >&2
    exit 1
  fi
}
scratch=$(scratch)
for bad_limit in 0 2.5 abc 5s 1000000; do
  refuses tools/xvfb-smoke.sh "$scratch" "$bad_limit" \
    "xvfb smoke: VEMI_SCRIPT_LIMIT must be a whole number of seconds from 1 to 999999, not \"$bad_limit\""
done
refuses tools/xvfb-smoke.sh "$scratch/a b" 300 \
  "xvfb smoke: TMPDIR must not hold a space, as xvfb-run passes the path of its X authority file unquoted: \"$scratch/a b\""
long="$scratch/$(printf '%080d' 0)"
refuses tools/wayland-smoke.sh "$long" 300 \
  "wayland smoke: TMPDIR is too long: weston's socket would be $long/vemi-wayland-smoke.XXXXXX/runtime/wayland-0, over the 107 bytes a socket's path may take"
# Bytes count, not letters: each of these takes three.
long="$scratch/日日日日日日日日日日日日日日日日日日日日"
refuses tools/wayland-smoke.sh "$long" 300 \
  "wayland smoke: TMPDIR is too long: weston's socket would be $long/vemi-wayland-smoke.XXXXXX/runtime/wayland-0, over the 107 bytes a socket's path may take"
# Asked for help, a script gives its usage; given no game, or one that is
# not a program, it says so with its usage and status 2. Either way it
# starts nothing.
scratch=$(scratch)
for script in xvfb-smoke wayland-smoke footprint no-display-smoke stop-check bench-runs run-clang-tidy; do
  status=0
  said=$(TMPDIR="$scratch" "tools/$script.sh" --help 2>&1) || status=$?
  [[ "$status" -eq 0 && "$said" == "usage: tools/$script.sh "* ]] ||
    fail "tools/$script.sh --help did not give its usage (status $status): $said"
  [ "$script" != run-clang-tidy ] || continue
  for game in "" no-such-game; do
    arguments=()
    [ -z "$game" ] || arguments=("$game")
    [ "$script" != stop-check ] || arguments+=(xvfb INT)
    status=0
    said=$(TMPDIR="$scratch" "tools/$script.sh" "${arguments[@]}" 2>&1) || status=$?
    [[ "$status" -eq 2 && "$said" == "usage: tools/$script.sh "* ]] ||
      fail "tools/$script.sh ${game:-with no game} did not refuse with its usage (status $status): $said"
  done
done
[ -z "$(ls -A "$scratch")" ] || fail "a script asked for help or given no game left $(ls -A "$scratch")"
# A stand-in for xwininfo ends the game before it fails to read the game's
# window: the smoke must name the game and its status.
scratch=$(scratch)
mkdir "$scratch/bin" "$scratch/tmp"
# shellcheck disable=SC2016  # the stand-in's own code
printf '%s\n' '#!/usr/bin/env bash' \
  '[[ " $* " == *" -id "* ]] || exec /usr/bin/xwininfo "$@"' \
  'game=$(pgrep -f -- "^$TMPDIR/.*/good/vemi$")' \
  'kill -KILL "$game"' \
  'until [ ! -e "/proc/$game" ] || [[ "$(cut -d" " -f3 "/proc/$game/stat" 2>/dev/null)" == [ZX]* ]]; do' \
  '  read -rt 0.02 <> <(:) || :' \
  'done' \
  'echo "X Error: BadWindow (a stand-in)" >&2' \
  'exit 1' >"$scratch/bin/xwininfo"
chmod +x "$scratch/bin/xwininfo"
if named=$(TMPDIR="$scratch/tmp" PATH="$scratch/bin:$PATH" tools/xvfb-smoke.sh build-release/vemi 2>&1) ||
  ! grep -q '^xvfb smoke: the good start: the game ended with status 137 while reading the full-screen' <<<"$named"; then
  echo "$named" >&2
  echo "the Xvfb smoke did not name the game that ended while xwininfo read its window" >&2
  exit 1
fi
# A stand-in for xwd fails, saying why, as the smoke reads the screen with
# the game stopped (SIGSTOP) by the smoke itself: the smoke must name xwd
# and its words, not the game it stopped.
scratch=$(scratch)
mkdir "$scratch/bin" "$scratch/tmp"
printf '%s\n' '#!/bin/sh' 'echo "xwd: a stand-in that cannot read the screen" >&2' 'exit 1' >"$scratch/bin/xwd"
chmod +x "$scratch/bin/xwd"
if named=$(TMPDIR="$scratch/tmp" PATH="$scratch/bin:$PATH" tools/xvfb-smoke.sh build-release/vemi 2>&1) ||
  ! grep -Fqx 'xvfb smoke: the good start: xwd failed: xwd: a stand-in that cannot read the screen; the smoke had stopped the game (SIGSTOP) to read the screen' <<<"$named" ||
  grep -q 'the game is stopped' <<<"$named"; then
  echo "$named" >&2
  fail "the Xvfb smoke did not name xwd, which failed as it read the screen with the game stopped"
fi
# A stand-in for weston that ends at once: the smoke and the footprint must
# name weston, with its log, not the game.
scratch=$(scratch)
mkdir "$scratch/bin" "$scratch/tmp"
printf '%s\n' '#!/bin/sh' 'echo "weston: a stand-in that cannot start"' 'exit 3' >"$scratch/bin/weston"
chmod +x "$scratch/bin/weston"
for script in wayland-smoke footprint; do
  status=0
  named=$(TMPDIR="$scratch/tmp" PATH="$scratch/bin:$PATH" VEMI_FOOTPRINT_DESKTOPS=wayland \
    "tools/$script.sh" build-release/vemi 2>&1) || status=$?
  name=${script/-/ }
  if [ "$status" -ne 1 ] || ! grep -qx "$name: weston ended with status 3 before its window was up" <<<"$named" ||
    ! grep -qx '  | weston: a stand-in that cannot start' <<<"$named"; then
    echo "$named" >&2
    fail "tools/$script.sh did not name weston that ended at start, with its log (status $status)"
  fi
done
# The stop checks run with SIGINT, SIGTERM and SIGHUP ignored, as under
# nohup or a job runner that ignores them: a signal ignored at a program's
# start stays ignored in all it starts, so stop-check must give the smoke
# their defaults back, or nothing stops it. (The smoke's own giving them
# back to its inner script is checked by the leak run in step 5.)
stop_check() { env --ignore-signal=INT,TERM,HUP tools/stop-check.sh build-release/vemi "$@"; }
stop_check xvfb limit
stop_check xvfb INT
stop_check xvfb HUP
stop_check footprint INT
stop_check wayland TERM
stop_check wayland KILL
stop_check xvfb grace
stop_check wayland grace
stop_check xvfb start
stop_check xvfb clean-up
# Ctrl-C to ./test.sh during a stop check, which ignores it, ends the
# check, its smoke and all that started within 10 s all the same.
tools/supervise-check.sh stop stop-check INT build-release/vemi
# A stop-check that fails ends all the smoke started all the same, its
# clean-up run to its end: with a stand-in for xvfb-run that leaves a
# process of its group behind it, not all the smoke started ends after its
# script is killed, and the check must fail saying so and leave nothing in
# its TMPDIR nor any process started from there (the one left behind names
# that folder).
scratch=$(scratch)
mkdir "$scratch/bin" "$scratch/tmp"
# shellcheck disable=SC2016  # the stand-in's own code
printf '%s\n' '#!/usr/bin/env bash' '(exec -a "left $TMPDIR" tail -f /dev/null) &' \
  "exec $(printf %q "$(command -v xvfb-run)") \"\$@\"" >"$scratch/bin/xvfb-run"
chmod +x "$scratch/bin/xvfb-run"
# Its words go to a file: a process left running would hold a pipe open.
status=0
TMPDIR="$scratch/tmp" PATH="$scratch/bin:$PATH" tools/stop-check.sh build-release/vemi xvfb KILL \
  >"$scratch/said" 2>&1 || status=$?
if [ "$status" -ne 1 ] ||
  ! grep -q '^stop-check (xvfb, KILL): no end of all the smoke started, with its script killed within' "$scratch/said"; then
  cat "$scratch/said" >&2
  fail "stop-check did not fail on a smoke that left a process behind after its script was killed (status $status)"
fi
left=$(pgrep -a -f -- "$scratch/tmp/") || :
[ -z "$left" ] || fail "a stop-check that failed left processes of its smoke: $left"
[ -z "$(ls -A "$scratch/tmp")" ] || fail "a stop-check that failed left $(ls -A "$scratch/tmp") in its TMPDIR"

# 5c. The footprint follows the main road into play on both desktops (one
#     run each), and takes no figure from a run that never gets there: with
#     every key after the question's answer withheld in the second of two
#     runs it must fail, saying so, print the first run and no median.
if ! footprint=$(tools/footprint.sh build-release/vemi 1 2>&1) ||
  ! grep -q '^x11, median of 1' <<<"$footprint" || ! grep -q '^wayland, median of 1' <<<"$footprint"; then
  echo "$footprint" >&2
  echo "the footprint did not measure play on both desktops" >&2
  exit 1
fi
grep '^run 1' <<<"$footprint" || :
if withheld=$(VEMI_FOOTPRINT_WITHHOLD=2 VEMI_FOOTPRINT_DESKTOPS=x11 tools/footprint.sh build-release/vemi 2 2>&1) ||
  ! grep -q '^footprint: run 2 on x11: no "play" from the game within' <<<"$withheld" || ! grep -q '^run 1 x11:' <<<"$withheld" ||
  grep -q 'median\|^run 2' <<<"$withheld"; then
  echo "$withheld" >&2
  echo "the footprint took a figure from a run that never reached play" >&2
  exit 1
fi

# 6. The loaders' fuzz targets built with clang and libFuzzer, each fuzzing
#    for a few seconds from its corpus (the corpora themselves ran as tests
#    in step 1; tools/fuzz.sh TARGET SECONDS fuzzes for longer).
mkdir -p build-fuzz
for target in profile profile_resume key_file item_table enemy_table wave input_script; do
  # A fresh working corpus each time: only the checked-in seeds run first.
  corpus=$(scratch)
  if ! FUZZ_CORPUS="$corpus" ./tools/fuzz.sh "$target" "${FUZZ_SECONDS:-5}" >"build-fuzz/ci-$target.log" 2>&1; then
    cat "build-fuzz/ci-$target.log"
    echo "fuzzing $target failed" >&2
    exit 1
  fi
  done_line=$(grep -m1 '^Done' "build-fuzz/ci-$target.log") || fail "fuzzing $target ended without its final line"
  echo "fuzz $target: $done_line"
done
echo "all checks passed"
