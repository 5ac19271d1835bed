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
# is printed, nor any median. Prints each run with the load average at its
# start, then each desktop's medians and ranges. With
# VEMI_FOOTPRINT_DETAIL=PREFIX each run also leaves its largest mappings
# (PREFIX.DESKTOP.runN.maps) and, when VEMI_GRAB names a command that saves
# the screen to the file it is given, the screen in play
# (PREFIX.DESKTOP.runN.ppm). VEMI_FOOTPRINT_WITHHOLD=N sends no key after
# the question's answer from run N on, for checking that such a run is
# refused.
set -euo pipefail
game="$(realpath "$1")"
runs="${2:-5}"
desktops="${VEMI_FOOTPRINT_DESKTOPS:-x11 wayland}"
source_dir="$(dirname "$game")"
inner=$(mktemp)
cat > "$inner" <<'INNER'
set -u
game="$1"; source_dir="$2"; runs="$3"; desktops="$4"; here="$5"
export SDL_AUDIODRIVER=dummy VEMI_STARTUP_TRACE=1
work=$(mktemp -d)
pid=""
weston_pid=""
trap '[ -z "$pid" ] || { kill -KILL $pid; wait $pid; } 2>/dev/null; [ -z "$weston_pid" ] || kill $weston_pid 2>/dev/null; rm -rf "$work"' EXIT
ticks=$(getconf CLK_TCK)
source "$here/weston-common.sh"

# Microseconds of the wall clock, as the game's trace prints them.
now_us() { local t=$EPOCHREALTIME; echo "${t/./}"; }
# Waits up to $3 seconds (20) of the wall clock for a milestone; prints its
# time.
wait_for() {
    local name=$1 file=$2 line deadline
    deadline=$(( $(now_us) + ${3:-20} * 1000000 ))
    while :; do
        line=$(grep -m1 "^vemi-trace $name " "$file" 2>/dev/null || true)
        if [ -n "$line" ]; then echo "${line##* }"; return 0; fi
        [ "$(now_us)" -lt "$deadline" ] || return 1
        sleep 0.005
    done
}
# The CPU time the game has used, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
# The CPU the game takes over some seconds, in percent of a core.
cpu_over() {
    local before after
    before=$(cpu_ticks)
    sleep "$1"
    after=$(cpu_ticks)
    echo $(( (after - before) * 100 / (ticks * $1) ))
}
# Ends the script, saying why the run gave no figure.
refuse() {
    echo "footprint: run $run on $desktop $1; no figure is taken from it" >&2
    sed 's/^/  | /' "$trace" >&2
    exit 1
}

launch() {
    if [ "$desktop" = wayland ]; then
        "${on_weston[@]}" "$1" 2> "$trace" &
    else
        "$1" 2> "$trace" &
    fi
    pid=$!
}
# How many times the game has traced a milestone.
count() { grep -c "^vemi-trace $1 " "$trace"; }
# xdotool ARGS, to the window that has the keyboard: on weston, through
# weston's window (which keeps the X focus it was given at the start).
keys() { if [ "$desktop" = wayland ]; then weston_key "$@"; else xdotool "$@"; fi; }
# Waits until the game says the window a key goes to has the keyboard
# (MILESTONE), first giving it the X focus on X11 (no window manager gives
# it there), then taps the key once. On weston, the compositor gives a new
# window the keyboard once it has mapped it.
tap() {
    local id deadline
    if [ "$desktop" = x11 ]; then
        deadline=$(( $(now_us) + 20000000 ))
        until id=$(xdotool search --onlyvisible --name 'Vemi' 2>/dev/null | tail -1) && [ -n "$id" ]; do
            [ "$(now_us)" -lt "$deadline" ] || refuse "showed no window for $2"
            sleep 0.05
        done
        xdotool windowfocus --sync "$id" 2>/dev/null || true
    fi
    wait_for "$2" "$trace" >/dev/null || refuse "gave no window the keyboard for $1 (no \"$2\")"
    keys key --clearmodifiers "$1" || refuse "got no $1: the key could not be sent"
}
# Waits until the game has traced pad-KEY-STATE ($1, $2) more times than
# it had ($3), up to 20 s from the start of the road's step.
read_again() {
    until [ "$(count "pad-$1-$2")" -gt "$3" ]; do
        [ "$(now_us)" -lt "$(( step_start + 20000000 ))" ] || refuse "never read $1 $2 (step $step of the road)"
        sleep 0.01
    done
}
# Presses a key the game reads once a frame: held until the game has read
# it held, then released until it has read it released, so that neither
# falls between two frames of a starved game, and the next press of it is
# a fresh one.
press() {
    local held released
    held=$(count "pad-$1-held")
    released=$(count "pad-$1-released")
    keys keydown "$1" || refuse "got no $1: the key could not be sent"
    read_again "$1" held "$held"
    keys keyup "$1" || refuse "got no $1: the key could not be sent"
    read_again "$1" released "$released"
}

for desktop in $desktops; do
    if [ "$desktop" = wayland ]; then start_weston || exit 1; fi
    for run in $(seq 1 "$runs"); do
        dir="$work/$desktop-run$run"
        mkdir -p "$dir"
        cp "$game" "$dir/vemi"
        cp "$source_dir/itable.dat" "$source_dir/etable.dat" "$dir/"
        cp -r "$source_dir/sound" "$dir/sound"
        trace="$dir/trace.txt"
        load=$(cut -d' ' -f1 /proc/loadavg)
        start=$(now_us)
        launch "$dir/vemi"
        question=$(wait_for question "$trace") || refuse "showed no start-up question"
        if [ "$desktop" = wayland ]; then
            wait_for question-keyboard "$trace" >/dev/null || refuse "gave the start-up question no keyboard"
        fi
        asking=$(cpu_over 1)
        tap Return question-keyboard
        wait_for question-answered "$trace" >/dev/null || refuse "did not answer the start-up question"
        answer=$(wait_for answer "$trace") || refuse "did not close the start-up question"
        frame=$(wait_for first-frame "$trace") || refuse "showed no game frame"
        if [ "$run" -lt "${VEMI_FOOTPRINT_WITHHOLD:-$(( runs + 1 ))}" ]; then
            # The main road: the key configuration left with Enter, the
            # title's start entry, the character and its question, the
            # loadout, the sortie question. Each step waits for the game to
            # take the one before.
            tap Return game-keyboard
            wait_for title "$trace" >/dev/null || refuse "did not leave the key configuration for the title"
            step=0
            for key in z z z z c z; do
                step=$(( step + 1 ))
                step_start=$(now_us)
                press "$key"
            done
        fi
        wait_for play "$trace" 20 >/dev/null ||
            refuse "did not reach play (its last milestone: $(tail -1 "$trace" | cut -d' ' -f2))"
        playing=$(cpu_over 3)
        kill -0 $pid 2>/dev/null || refuse "ended early"
        peak=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
        if [ -n "${VEMI_FOOTPRINT_DETAIL:-}" ]; then
            "${VEMI_GRAB:-true}" "$VEMI_FOOTPRINT_DETAIL.$desktop.run$run.ppm" 2>/dev/null || true
            awk '/^[0-9a-f]/ {name = $6} /^Rss:/ {rss[name] += $2} END {for (n in rss) print rss[n], n}' \
                "/proc/$pid/smaps" | sort -rn | head -12 > "$VEMI_FOOTPRINT_DETAIL.$desktop.run$run.maps"
        fi
        kill -TERM $pid
        wait $pid
        pid=""
        printf 'run %d %s: question %d ms, CPU there %d%%, answer to first frame %d ms, peak resident %d MiB (%d KiB), CPU in play %d%%, load %s\n' \
            "$run" "$desktop" $(( (question - start) / 1000 )) "$asking" $(( (frame - answer) / 1000 )) \
            $(( peak / 1024 )) "$peak" "$playing" "$load"
    done
    if [ -n "$weston_pid" ]; then
        kill $weston_pid 2>/dev/null
        wait $weston_pid 2>/dev/null
        weston_pid=""
        rm -rf "$runtime"
    fi
done
# Only a series with every run done has medians.
echo footprint-done
INNER
set +e
timeout -s KILL $((60 + 40 * runs * $(wc -w <<<"$desktops"))) xvfb-run -a -s "-screen 0 1024x768x24" \
    bash "$inner" "$game" "$source_dir" "$runs" "$desktops" "$(cd "$(dirname "$0")" && pwd)" \
    | awk '
    /^footprint-done$/ { done = 1; next }
    { print; fflush() }
    /^run / {
        d = $3; sub(/:$/, "", d)
        if (!(d in n)) { n[d] = 0; order[++kinds] = d }
        k = n[d]++
        q[d, k] = $5 + 0; qc[d, k] = $9 + 0; f[d, k] = $14 + 0; m[d, k] = $18 + 0; pc[d, k] = $25 + 0; l[d, k] = $NF + 0
    }
    # Sorts the k values of one figure of desktop d (in a[d, 0..k-1]) and
    # gives the median.
    function median(a, d, k,   i, j, t) {
        for (i = 0; i < k; i++) for (j = i + 1; j < k; j++) if (a[d, j] < a[d, i]) { t = a[d, i]; a[d, i] = a[d, j]; a[d, j] = t }
        return a[d, int(k / 2)]
    }
    END {
        if (!done) exit 1
        if (kinds == 0) { print "footprint: no run finished"; exit 1 }
        for (i = 1; i <= kinds; i++) {
            d = order[i]; k = n[d]
            printf "\n%s, median of %d: question %d ms (target 300), CPU there %d%%, answer to first frame %d ms, peak resident %d MiB (target 64), CPU in play %d%%\n",
                d, k, median(q, d, k), median(qc, d, k), median(f, d, k), median(m, d, k), median(pc, d, k)
            # median() leaves each list sorted: the ranges and the loads.
            median(l, d, k)
            printf "%s, ranges: question %d to %d ms, answer to first frame %d to %d ms, peak resident %d to %d MiB, CPU in play %d to %d%%; load %.2f to %.2f\n",
                d, q[d, 0], q[d, k - 1], f[d, 0], f[d, k - 1], m[d, 0], m[d, k - 1], pc[d, 0], pc[d, k - 1], l[d, 0], l[d, k - 1]
        }
    }'
rc=${PIPESTATUS[0]}
rm -f "$inner"
exit $rc
