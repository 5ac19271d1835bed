#!/usr/bin/env bash
# The real game's footprint under Xvfb: the time from start to the start-up
# question, from the answer to the first game frame, and the peak resident
# memory after the main road into play on floor 1.
#
#   tools/footprint.sh GAME [RUNS]      (GAME: the built vemi, RUNS: 5)
#
# Each run starts from a fresh copy of the program folder (the executable,
# the table files and the sounds), so every run is a first start. The game
# reports its milestones when VEMI_STARTUP_TRACE is set; the keys are sent
# with xdotool; sound goes to SDL's dummy device. Prints each run with the
# load average at its start, then the medians and the ranges. With
# VEMI_FOOTPRINT_DETAIL=PREFIX each run also leaves its largest mappings
# (PREFIX.runN.maps) and, when VEMI_GRAB names a command that saves the
# screen to the file it is given, the screen in play (PREFIX.runN.ppm).
set -euo pipefail
game="$(realpath "$1")"
runs="${2:-5}"
source_dir="$(dirname "$game")"
inner=$(mktemp)
cat > "$inner" <<'INNER'
set -u
game="$1"; source_dir="$2"; runs="$3"
export SDL_AUDIODRIVER=dummy VEMI_STARTUP_TRACE=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Microseconds of the wall clock, as the game's trace prints them.
now_us() { local t=$EPOCHREALTIME; echo "${t/./}"; }
# Waits up to 20 s for a milestone; prints its time.
wait_for() {
    local name=$1 file=$2 line
    for _ in $(seq 1 4000); do
        line=$(grep -m1 "^vemi-trace $name " "$file" 2>/dev/null || true)
        if [ -n "$line" ]; then echo "${line##* }"; return 0; fi
        sleep 0.005
    done
    echo "no \"$name\" from the game" >&2
    return 1
}
# Holds a key for a few frames (the game reads the keyboard 21 times a second).
press() { xdotool keydown "$1"; sleep 0.15; xdotool keyup "$1"; sleep 0.5; }

for run in $(seq 1 "$runs"); do
    dir="$work/run$run"
    mkdir -p "$dir"
    cp "$game" "$dir/vemi"
    cp "$source_dir/itable.dat" "$source_dir/etable.dat" "$dir/"
    cp -r "$source_dir/sound" "$dir/sound"
    trace="$dir/trace.txt"
    load=$(cut -d' ' -f1 /proc/loadavg)
    start=$(now_us)
    "$dir/vemi" 2> "$trace" & pid=$!
    question=$(wait_for question "$trace") || exit 1
    xdotool key --clearmodifiers Return
    answer=$(wait_for answer "$trace") || exit 1
    frame=$(wait_for first-frame "$trace") || exit 1
    # The main road: the key configuration left with Enter, the title's
    # start entry, the character and its question, the loadout, the sortie
    # question; then a few seconds of play.
    sleep 0.3
    xdotool key Return
    sleep 0.5
    press z; press z; press z; press z; press c; press z
    sleep 3
    if ! kill -0 $pid 2>/dev/null; then echo "the game ended early" >&2; exit 1; fi
    peak=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
    if [ -n "${VEMI_FOOTPRINT_DETAIL:-}" ]; then
        "${VEMI_GRAB:-true}" "$VEMI_FOOTPRINT_DETAIL.run$run.ppm" 2>/dev/null || true
        awk '/^[0-9a-f]/ {name = $6} /^Rss:/ {rss[name] += $2} END {for (n in rss) print rss[n], n}' \
            "/proc/$pid/smaps" | sort -rn | head -12 > "$VEMI_FOOTPRINT_DETAIL.run$run.maps"
    fi
    kill -TERM $pid
    wait $pid
    printf 'run %d: question %d ms, answer to first frame %d ms, peak resident %d MiB (%d KiB), load %s\n' "$run" \
        $(( (question - start) / 1000 )) $(( (frame - answer) / 1000 )) $(( peak / 1024 )) "$peak" "$load"
done
INNER
set +e
timeout -s KILL $((60 + 30 * runs)) xvfb-run -a -s "-screen 0 1024x768x24" bash "$inner" "$game" "$source_dir" "$runs" \
    | awk '
    { print; fflush() }
    BEGIN { n = 0 }
    /^run / { q[n] = $4 + 0; f[n] = $10 + 0; m[n] = $14 + 0; l[n] = $NF + 0; n++ }
    function median(a, k,   i, j, t) {
        for (i = 0; i < k; i++) for (j = i + 1; j < k; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
        return a[int(k / 2)]
    }
    END {
        if (n == 0) { print "footprint: no run finished"; exit 1 }
        printf "\nmedian of %d: question %d ms (target 300), answer to first frame %d ms, peak resident %d MiB (target 64)\n",
            n, median(q, n), median(f, n), median(m, n)
        # median() leaves each list sorted: the ranges and the loads.
        median(l, n)
        printf "ranges: question %d to %d ms, answer to first frame %d to %d ms; load %.2f to %.2f\n",
            q[0], q[n - 1], f[0], f[n - 1], l[0], l[n - 1]
    }'
rc=${PIPESTATUS[0]}
rm -f "$inner"
exit $rc
