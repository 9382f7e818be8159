#!/usr/bin/env bash
# Prints where a build's time went, from the build folder's .ninja_log:
#   build-times.sh [BUILD_DIR]        (default: build)
# the wall time and summed job time of the last ninja run, the compile and
# link time per target (largest first), and the ten slowest translation
# units. Each output counts once, with its latest build.
set -euo pipefail
cd "$(dirname "$0")/.."
log="${1:-build}/.ninja_log"
if [[ ! -f "$log" ]]; then
    echo "build-times.sh: no $log (build first)" >&2
    exit 2
fi
jobs=$(mktemp)
trap 'rm -f "$jobs"' EXIT
# Columns of .ninja_log: start and end in milliseconds from the run's start,
# the output's modification time, the output, a hash of the command.
awk -F'\t' '
    /^#/ { next }
    {
        # A run writes its jobs as they end; an end earlier than the previous
        # one starts a new run.
        if ($2 < previous_end) run++
        previous_end = $2
        start[$4] = $1; end[$4] = $2; run_of[$4] = run
    }
    END {
        for (output in start) {
            seconds = (end[output] - start[output]) / 1000
            target = output
            if (match(output, /CMakeFiles\/[^\/]+\.dir\//)) {
                target = substr(output, RSTART + 11, RLENGTH - 16)
                kind = (output ~ /\.(gch|pch)$/) ? "precompiled header" : "compile"
            } else if (output ~ /(^|\/)bin\/|\.a$|\.so$/) {
                sub(/^.*\//, "", target); sub(/^lib/, "", target); sub(/\.(a|so)$/, "", target)
                kind = "link"
            } else {
                continue
            }
            printf "job\t%s\t%s\t%.1f\t%s\n", kind, target, seconds, output
            if (run_of[output] == run) {
                total += seconds
                if (first == "" || start[output] < first) first = start[output]
                if (end[output] > last) last = end[output]
            }
        }
        printf "run\t%.0f\t%.0f\n", (last - first) / 1000, total
    }' "$log" >"$jobs"
awk -F'\t' '$1 == "run" { printf "last run: %s s wall, %s s of jobs summed\n\n", $2, $3 }' "$jobs"
echo "seconds per target (compile + precompiled header + link):"
awk -F'\t' '$1 == "job" { sum[$3] += $4; part[$3, $2] += $4 }
    END { for (t in sum) printf "%8.1f  %-34s compile %7.1f  pch %5.1f  link %5.1f\n", sum[t], t,
          part[t, "compile"], part[t, "precompiled header"], part[t, "link"] }' "$jobs" | sort -rn
echo
echo "ten slowest translation units:"
awk -F'\t' '$1 == "job" && $2 == "compile" { printf "%8.1f  %s\n", $4, $5 }' "$jobs" | sort -rn | head -10
