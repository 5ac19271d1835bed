#!/usr/bin/env bash
# The part of tools/footprint.sh that runs on its Xvfb display (see there):
#   bash tools/footprint-inner.sh WORK GAME RUNS DESKTOPS
set -u
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=smoke-inner.sh
source "$here/smoke-inner.sh"
# shellcheck source=weston-common.sh
source "$here/weston-common.sh"
smoke=footprint
inner_begin "$1"
game=$2 runs=$3 desktops=$4

for desktop in $desktops; do
    where=""
    if [ "$desktop" = wayland ]; then
        doing="starting weston"
        start_weston || fail "$weston_problem"
    fi
    for run in $(seq 1 "$runs"); do
        where="run $run on $desktop"
        fail_note="; no figure is taken from it"
        # A pause of the run (Ctrl-Z) stops the game but not the wall clock:
        # a run paused between its start and its first frame would count
        # the pause in its times, and starts again, as a first start.
        while :; do
            game_folder "$desktop-run$run"
            load=$(cut -d' ' -f1 /proc/loadavg)
            paused_so_far
            paused_before=$paused_us
            clock
            start=$now
            start_game "$dir"
            wait_for question
            question=$(milestone_time question)
            if [ "$desktop" = wayland ]; then
                wait_for question-keyboard
            fi
            measure_over question-shown-again 1000 "the question's wait"
            asking=$cpu
            tap Return question-keyboard
            wait_for question-answered
            wait_for answer
            answer=$(milestone_time answer)
            wait_for first-frame
            frame=$(milestone_time first-frame)
            paused_so_far
            (( paused_us > paused_before )) || break
            say "$where: the run was paused (Ctrl-Z) before the game's first frame: running it again"
            end_game
            rm -rf "$dir"
        done
        if [ "$run" -lt "${VEMI_FOOTPRINT_WITHHOLD:-$(( runs + 1 ))}" ]; then
            # The main road: the key configuration left with Enter, the
            # title's start entry, the character and its question, the
            # loadout, the sortie question. Each step waits for the game to
            # take the one before.
            tap Return game-keyboard
            wait_for title
            step=0
            for key in z z z z c z; do
                step=$(( step + 1 ))
                where="run $run on $desktop, step $step of the road"
                press "$key"
            done
            where="run $run on $desktop"
        fi
        wait_for play
        measure_over frame 3000 "play"
        playing=$cpu
        doing="reading the peak resident memory"
        peak=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status" 2>/dev/null)
        [ -n "$peak" ] || ensure_running
        if [ -n "${VEMI_FOOTPRINT_DETAIL:-}" ]; then
            doing="saving the run's detail"
            run_tool "${VEMI_GRAB:-true}" "$VEMI_FOOTPRINT_DETAIL.$desktop.run$run.ppm" || true
            awk '/^[0-9a-f]/ {name = $6} /^Rss:/ {rss[name] += $2} END {for (n in rss) print rss[n], n}' \
                "/proc/$pid/smaps" | sort -rn | sed -n 1,12p >"$VEMI_FOOTPRINT_DETAIL.$desktop.run$run.maps"
        fi
        end_game
        tenths=$(( (peak * 10 + 512) / 1024 ))
        # No tee: one ended by a stop would leave a write error behind.
        printf -v figures 'run %d %s: question %d ms, CPU there %d%%, answer to first frame %d ms, peak resident %d.%d MiB (%d KiB), CPU in play %d%%, load %s' \
            "$run" "$desktop" $(( (question - start) / 1000 )) "$asking" $(( (frame - answer) / 1000 )) \
            $(( tenths / 10 )) $(( tenths % 10 )) "$peak" "$playing" "$load"
        echo "$figures"
        echo "$figures" >>"$work/runs"
    done
    where="" fail_note="" trace=""
    end_weston || fail "$weston_problem"
done

# Every run done: each desktop's medians and ranges.
awk '
    {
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
        for (i = 1; i <= kinds; i++) {
            d = order[i]; k = n[d]
            printf "\n%s, median of %d: question %d ms (target 300), CPU there %d%%, answer to first frame %d ms, peak resident %.1f MiB (target 64), CPU in play %d%%\n",
                d, k, median(q, d, k), median(qc, d, k), median(f, d, k), median(m, d, k), median(pc, d, k)
            # median() leaves each list sorted: the ranges and the loads.
            median(l, d, k)
            printf "%s, ranges: question %d to %d ms, answer to first frame %d to %d ms, peak resident %.1f to %.1f MiB, CPU in play %d to %d%%; load %.2f to %.2f\n",
                d, q[d, 0], q[d, k - 1], f[d, 0], f[d, k - 1], m[d, 0], m[d, k - 1], pc[d, 0], pc[d, k - 1], l[d, 0], l[d, k - 1]
        }
    }' "$work/runs" || fail "could not work out the medians"
