#!/usr/bin/env bash
# Runs the release benchmarks several times, each in a fresh process, and
# prints each run's figures with the load at the time, then per benchmark
# the median over the runs and the range they moved in.
#
#   tools/bench-runs.sh BENCH [RUNS] [FILTER]
#       (BENCH: the built vemi_bench, RUNS: 7,
#        FILTER: 'PlayScreen|PlayLogic|Floor|Startup')
#
# A run is one process with five repetitions; its figure is their median.
# Runs differ more than repetitions do, because where a process's pictures
# land in memory changes how they share the caches, so a figure is the
# median over runs. The counter "copies" is reported, and for the start-up
# the median time in milliseconds.
set -euo pipefail
bench="$(realpath "$1")"
runs="${2:-7}"
filter="${3:-PlayScreen|PlayLogic|Floor|Startup}"
# The program folder holds the table files and the stage music.
cd "$(dirname "$bench")"
for run in $(seq 1 "$runs"); do
    load=$(cut -d' ' -f1 /proc/loadavg)
    "$bench" --benchmark_filter="$filter" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
        2>/dev/null | awk -v run="$run" -v load="$load" '
        /_median/ && /copies=/ {
            name = $1; sub(/\/manual_time_median$/, "", name); sub(/_median$/, "", name)
            copies = ""; us = ""
            for (i = 1; i <= NF; i++) {
                if ($i ~ /^copies=/) copies = substr($i, 8)
                if ($i ~ /^median_us=/) us = substr($i, 11)
            }
            # k and M suffixes of the counters
            if (copies ~ /k$/) copies = substr(copies, 1, length(copies) - 1) * 1000
            if (us ~ /k$/) us = substr(us, 1, length(us) - 1) * 1000
            printf "run %d load %s %s copies %.2f median_us %.1f\n", run, load, name, copies, us
        }'
done | awk '
    { print; fflush(); key = $5; c[key] = c[key] " " $7; u[key] = u[key] " " $9; n[key]++ }
    function sorted(s, a,   k, i, j, t) {
        k = split(s, a, " ")
        for (i = 1; i <= k; i++) for (j = i + 1; j <= k; j++) if (a[j] + 0 < a[i] + 0) { t = a[i]; a[i] = a[j]; a[j] = t }
        return k
    }
    END {
        print ""
        for (key in n) {
            k = sorted(c[key], a); sorted(u[key], b)
            printf "%s: %.1f copies (%.1f to %.1f), %.0f us (%.0f to %.0f) over %d runs\n",
                key, a[int(k / 2) + 1], a[1], a[k], b[int(k / 2) + 1], b[1], b[k], k
        }
    }'
