#!/usr/bin/env bash
# The solver's speed-up on several threads: the same first runs of the benchmark challenge
# on 1 thread and on N, each under /usr/bin/time -v, pinned to the cores given. Prints, for
# each, the wall clock, the processor time (user + system), the share of a core it got and
# the context switches the kernel counted, then the ratios and the load average before and
# after. A run that got less than its threads' worth of cores was kept waiting by other work:
# involuntary switches far above voluntary ones show it, and its wall clock is a lower bound.
#
#   bench/solver-threads.sh [--runner PATH] [--cpus LIST] [--threads N] [--runs R]
#                           [--realtime] [--challenge FILE]
#
# Defaults: build/quorvin-run, cores 6-13, 8 threads, 400000 runs, bench/challenges/
# five-pieces.qvc. --realtime runs both at real-time priority (chrt -f 1, as root), so that
# other work on a shared machine does not take the cores away while they run: on such a
# machine the kernel shares the cores among sessions, whatever nice says.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runner="$root/build/quorvin-run"
cpus=6-13
threads=8
runs=400000
challenge="$root/bench/challenges/five-pieces.qvc"
prefix=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runner) runner="$2"; shift 2 ;;
    --cpus) cpus="$2"; shift 2 ;;
    --threads) threads="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --challenge) challenge="$2"; shift 2 ;;
    --realtime) prefix=(chrt -f 1); shift ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
done
[ -x /usr/bin/time ] || { echo "/usr/bin/time is needed (apt-get install time)" >&2; exit 2; }
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# One solve: prints "WALL CPU PERCENT VOLUNTARY INVOLUNTARY".
solve() {
  local n="$1"
  "${prefix[@]}" taskset -c "$cpus" /usr/bin/time -v "$runner" --solve "$challenge" \
    --max-runs "$runs" --threads "$n" >"$tmp/out" 2>"$tmp/time" || true
  awk -F': ' '
    /User time/ {user = $2}
    /System time/ {sys = $2}
    /Percent of CPU/ {pct = $2}
    /Elapsed \(wall clock\)/ {n = split($2, p, ":"); wall = 0; for (i = 1; i <= n; i++) wall = wall * 60 + p[i]}
    /Voluntary context/ {vol = $2}
    /Involuntary context/ {inv = $2}
    END {printf "%.2f %.2f %s %s %s\n", wall, user + sys, pct, vol, inv}' "$tmp/time"
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
read -r wall1 cpu1 pct1 vol1 inv1 < <(solve 1)
printf '1 thread:   %6.2f s wall, %6.2f s processor (%s), switches %s voluntary, %s involuntary\n' \
  "$wall1" "$cpu1" "$pct1" "$vol1" "$inv1"
read -r wallN cpuN pctN volN invN < <(solve "$threads")
printf '%d threads: %6.2f s wall, %6.2f s processor (%s), switches %s voluntary, %s involuntary\n' \
  "$threads" "$wallN" "$cpuN" "$pctN" "$volN" "$invN"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
awk -v w1="$wall1" -v wn="$wallN" -v c1="$cpu1" -v cn="$cpuN" -v n="$threads" \
  'BEGIN {printf "%d threads to 1: %.2f x faster on the wall clock, %.2f x the processor time\n", n, w1 / wn, cn / c1}'
