#!/usr/bin/env bash
# A longer fuzzing campaign for one target, merged back into its kept corpus.
#
#   fuzz/campaign.sh TARGET SECONDS [WORKERS]
#
# Runs build-fuzz/fuzz_TARGET (built by scripts/fuzz.sh) with WORKERS processes (default 2,
# libFuzzer's -fork) for SECONDS from the kept corpus fuzz/corpus/TARGET and the seeds, into a
# scratch folder; crashes, leaks and hangs go to build-fuzz/artifacts/campaign-TARGET-*.
# Then it minimises the kept corpus and what the campaign found into a fresh folder
# (-merge=1: each file kept adds coverage the others lack) and puts it in place of
# fuzz/corpus/TARGET. Prints the executions, the rate and the coverage before and after.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source fuzz/targets.sh
target=${1:?target}
seconds=${2:?seconds}
workers=${3:-2}
exe="$fuzz_build/fuzz_$target"
[ -x "$exe" ] || { echo "no $exe (run scripts/fuzz.sh first)" >&2; exit 2; }
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1" UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
scratch="$fuzz_build/campaign/$target"
rm -rf "$scratch" && mkdir -p "$scratch/new" "$fuzz_build/artifacts"
mapfile -t inputs < <(fuzz_inputs "$target")
max_len=$(fuzz_max_len "$target")
log="$scratch/campaign.log"
status=0
"$exe" -fork="$workers" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 -max_total_time="$seconds" \
  -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" -print_final_stats=1 \
  -artifact_prefix="$fuzz_build/artifacts/campaign-$target-" "$scratch/new" "${inputs[@]}" >"$log" 2>&1 || status=$?
# Fork mode's progress lines: "#N: cov: C ft: F corp: K exec/s: R oom/timeout/crash: a/b/c time: Ts ..."
last=$(grep -E '^#[0-9]+: cov:' "$log" | tail -1 || true)
execs=$(sed -E 's/^#([0-9]+):.*/\1/' <<<"$last")
echo "$target: ${execs:-?} executions in ${seconds}s with $workers workers (status $status)"
echo "  last progress line: ${last:-none}"
found=$(ls "$fuzz_build/artifacts" | grep -c "^campaign-$target-" || true)
echo "  crashes, leaks, timeouts and out-of-memory inputs kept: $found"
merged="$scratch/merged"
mkdir -p "$merged" "$root/fuzz/corpus/$target"
"$exe" -merge=1 -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" "$merged" "$root/fuzz/corpus/$target" \
  "$scratch/new" >"$scratch/merge.log" 2>&1
echo "  $(grep -E 'MERGE-OUTER: [0-9]+ new files' "$scratch/merge.log" | tail -1 || true)"
rm -rf "$root/fuzz/corpus/$target"
mv "$merged" "$root/fuzz/corpus/$target"
echo "  kept corpus: $(ls "$root/fuzz/corpus/$target" | wc -l) files, $(du -sh "$root/fuzz/corpus/$target" | cut -f1)"
