#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang in ./build-fuzz (every library
# instrumented for coverage, AddressSanitizer and UndefinedBehaviorSanitizer) and runs them
# all at once, each for FUZZ_SECONDS (default 60), from the kept corpus and the seeds. Fails on a crash, a leak, undefined
# behaviour, a hang (an input taking longer than FUZZ_TIMEOUT seconds, default 10) or too
# much memory; what failed is kept in build-fuzz/artifacts/.
#
# FUZZ_TARGETS limits the run to some targets ("arena bmp settings"); FUZZ_JOBS sets the
# build's parallelism.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds="${FUZZ_SECONDS:-60}"
timeout="${FUZZ_TIMEOUT:-10}"
jobs="${FUZZ_JOBS:-$(nproc)}"
source "$root/fuzz/targets.sh"
build=build-fuzz

sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVIN_WERROR=ON \
  -DQUORVIN_FUZZ=ON -DQUORVIN_TESTS=OFF -DQUORVIN_BENCHMARKS=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link -fsanitize-coverage-ignorelist=$root/fuzz/coverage-ignore.txt $sanitizers" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" >/dev/null
cmake --build "$build" -j"$jobs" --target quorvin_fuzzers

# The game's own pictures are seeds too (the generator writes them into the build tree).
mkdir -p "$build/seeds-bmp"
find "$build" -maxdepth 1 -iname '*.bmp' -exec cp -f {} "$build/seeds-bmp/" \;

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy

# Each target runs in the background, all at once, so the whole run takes about
# FUZZ_SECONDS; the statuses are collected afterwards. Every target starts from the corpus
# kept in fuzz/corpus/<target> (minimised from longer campaigns) and the seeds; what it
# finds new goes to the build tree, never into the kept corpus.
run_target() {
  local target=$1 log=$2
  shift 2
  "$build/fuzz_$target" -max_total_time="$seconds" -seed="${FUZZ_SEED:-1}" -timeout="$timeout" \
    -max_len="$(fuzz_max_len "$target")" -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$target-" "$@" >"$log" 2>&1
}

status=0
pids=()
names=()
for target in ${FUZZ_TARGETS:-$fuzz_targets}; do
  exe="$build/fuzz_$target"
  if [ ! -x "$exe" ]; then
    echo "fuzz: no target fuzz_$target in this tree yet; skipped"
    continue
  fi
  mapfile -t seeds < <(fuzz_inputs "$target")
  corpus="$build/corpus/$target"
  mkdir -p "$corpus" "$build/artifacts"
  echo "fuzz: fuzz_$target for ${seconds}s (corpus and seeds: ${seeds[*]:-none})"
  run_target "$target" "$build/fuzz_$target.log" "$corpus" "${seeds[@]}" &
  pids+=($!)
  names+=("$target")
done
if [ "${#pids[@]}" -eq 0 ]; then
  echo "fuzz: no fuzz target was built"
  exit 1
fi
for i in "${!pids[@]}"; do
  target=${names[$i]}
  log="$build/fuzz_$target.log"
  if wait "${pids[$i]}"; then
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    cover=$(grep -o 'cov: [0-9]*' "$log" | tail -1 || true)
    echo "fuzz: fuzz_$target passed: ${execs:-?} executions (${rate:-?}/s), ${cover:-cov: ?}"
  else
    echo "fuzz: fuzz_$target FAILED; the end of $log:"
    tail -n 60 "$log"
    status=1
  fi
done
exit "$status"
