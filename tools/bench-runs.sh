#!/usr/bin/env bash
# Runs the release benchmarks several times, each in a fresh process, and
# prints each run's figures with the load at the time, then per benchmark
# the median over the runs and the range they moved in.
#
#   tools/bench-runs.sh BENCH [RUNS] [FILTER]
#       (BENCH: the built vemi_bench, e.g. build-release/vemi_bench as
#        ./test.sh builds it; RUNS: 7, FILTER: 'PlayScreen|PlayLogic|Floor|Startup')
#
# A run is one process with five repetitions; its figure is their median.
# Runs differ more than repetitions do, because where a process's pictures
# land in memory changes how they share the caches, so a figure is the
# median over runs. The counter "copies" is reported, and for the start-up
# the median time in microseconds (median_us).
#
# A benchmark that stops with an error (its scene short of what it names)
# prints no median: its error is shown in the run's place and in the
# summary, and the script ends with status 1; so it does when vemi_bench
# fails otherwise (its stderr shown in the run's place, and the runs that
# failed named in the summary, also when they printed figures before) or no
# benchmark matches the filter.
set -euo pipefail
usage="usage: tools/bench-runs.sh BENCH [RUNS] [FILTER]"
case ${1:-} in -h | --help) echo "$usage"; exit 0 ;; esac
if [ $# -lt 1 ] || [ $# -gt 3 ] || [ ! -f "$1" ] || [ ! -x "$1" ]; then
    printf '%s\nBENCH must be the built vemi_bench (build-release/vemi_bench, say), not "%s"\n' "$usage" "${1:-}" >&2
    exit 2
fi
bench="$(realpath -- "$1")"
runs="${2:-7}"
filter="${3:-PlayScreen|PlayLogic|Floor|Startup}"
# The program folder holds the table files and the stage music.
cd "$(dirname "$bench")"
err=$(mktemp)
trap 'rm -f "$err"' EXIT
for run in $(seq 1 "$runs"); do
    load=$(cut -d' ' -f1 /proc/loadavg)
    status=0
    "$bench" --benchmark_filter="$filter" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
        2>"$err" | awk -v run="$run" -v load="$load" '
        # The counters print with SI suffixes (1.4k, 2.1M; 500m below one).
        BEGIN { scale["k"] = 1e3; scale["M"] = 1e6; scale["G"] = 1e9; scale["m"] = 1e-3; scale["u"] = 1e-6 }
        function value(s,   u) {
            u = substr(s, length(s))
            return (u in scale) ? substr(s, 1, length(s) - 1) * scale[u] : s + 0
        }
        /_median/ && /copies=/ {
            name = $1; sub(/\/manual_time_median$/, "", name); sub(/_median$/, "", name)
            copies = ""; us = ""
            for (i = 1; i <= NF; i++) {
                if ($i ~ /^copies=/) copies = value(substr($i, 8))
                if ($i ~ /^median_us=/) us = value(substr($i, 11))
            }
            printf "run %d load %s %s copies %.2f median_us %.1f\n", run, load, name, copies, us
        }' || status=$?
    # vemi_bench names each benchmark that stopped with an error on stderr;
    # the rest of its stderr (the machine's description) is shown only when
    # it failed without naming one.
    sed -n "s|^vemi_bench: \(.*\) stopped with an error: |run $run load $load \1 error: |p" "$err" |
        sed 's|/manual_time error: | error: |'
    if [ "$status" -ne 0 ] && ! grep -q '^vemi_bench: .* stopped with an error: ' "$err"; then
        echo "run $run load $load vemi_bench failed with status $status:"
        sed 's/^/  | /' "$err"
    fi
done | awk -v runs="$runs" '
    { print; fflush() }
    $1 != "run" { next }
    $6 == "copies" { key = $5; c[key] = c[key] " " $7; u[key] = u[key] " " $9; n[key]++; figures++; next }
    $6 == "error:" { key = $5; e[key]++; if (!(key in why)) why[key] = substr($0, index($0, " error: ") + 8); errors++; next }
    # "run N load L vemi_bench failed with status S:"
    { failed = 1; status = $NF; sub(/:$/, "", status); broken = broken (crashes++ ? ", " : "") "run " $2 " status " status }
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
        for (key in e) {
            printf "%s: stopped with an error in %d run(s): %s\n", key, e[key], why[key]
            failed = 1
        }
        if (crashes)
            printf "vemi_bench failed in %d of %d run(s) (%s)%s\n", crashes, runs, broken,
                figures ? ": the figures above take in what those runs printed before they failed" : ""
        if (figures + errors == 0) {
            print "bench-runs: no benchmark reported the counter \"copies\" (does the filter match one?)"
            failed = 1
        }
        exit failed
    }'
