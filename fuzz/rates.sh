#!/usr/bin/env bash
# Measures each fuzzer's executions a second on one worker: runs every target built by
# scripts/fuzz.sh (in build-fuzz/) for RATE_SECONDS (default 60) from the kept corpus in
# fuzz/corpus/<target>, one after another so that they do not slow each other down, and
# prints libFuzzer's final figures. New inputs go to a scratch folder, never into the kept
# corpus. RATE_TARGETS limits the run to some targets.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source fuzz/targets.sh
build=build-fuzz
seconds="${RATE_SECONDS:-60}"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1" UBSAN_OPTIONS="halt_on_error=1"
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
for target in ${RATE_TARGETS:-$fuzz_targets}; do
  exe="$build/fuzz_$target"
  [ -x "$exe" ] || { echo "$target: not built (run scripts/fuzz.sh first)"; continue; }
  mkdir -p "$scratch/$target"
  log="$scratch/$target.log"
  "$exe" -max_total_time="$seconds" -seed=1 -timeout=10 -max_len="$(fuzz_max_len "$target")" -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$scratch/" "$scratch/$target" $(fuzz_inputs "$target") >"$log" 2>&1 || true
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  echo "$target: ${rate:-?} exec/s (${execs:-?} executions in ${seconds}s)"
done
