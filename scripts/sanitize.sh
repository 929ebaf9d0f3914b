#!/usr/bin/env bash
# Builds the whole project with AddressSanitizer and UndefinedBehaviorSanitizer in
# ./build-asan and runs every test there, then the tests of threads with ThreadSanitizer in
# ./build-tsan. Any finding (a leak, a bad access, undefined behaviour, a data race) fails
# the test that shows it, and so this script.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${SANITIZE_JOBS:-$(nproc)}"
# -O1 with line tables only: what the sanitizers' reports need, built in half the time of
# -O2 -g (the build is most of this script's time on a small machine).
optimise="-O1 -g1 -DNDEBUG"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVIN_WERROR=ON -DQUORVIN_SANITIZE=ON \
  -DQUORVIN_BENCHMARKS=OFF -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$optimise" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="$optimise" >/dev/null
cmake --build build-asan -j"$jobs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
# Leaks in system libraries that are not ours to fix (tests/sanitizers/lsan.supp says which).
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
# The solver's largest brute-force comparisons (the two chapter-one ones of some 34,000
# placements and the two largest made ones, each placement proved
# one by one) take minutes under the sanitizers and walk no code that the smaller cases and
# the random arenas do not;
# nor does solving every shipped challenge (a minute on 2 cores under them, and growing with
# the set), which the plain build checks. Nor do the checks that run no code of the game's
# (the format, the layer table, the install) or that only rebuild its data (the art
# generator, the challenge set and a week of daily challenges), which the plain build runs.
ctest --test-dir build-asan --output-on-failure -j"$jobs" \
  -E 'CountsAgreeWithProvingEveryPlacement/(2|3|15|16)$|^solver\.Shipped/|^format\.|^layers\.|^install\.|^ArtFiles\.|^challenges\.rebuild$|^challenges\.daily_week$'

# The tests of threads (play sessions rolled at once) again under ThreadSanitizer, in
# ./build-tsan: only they and the libraries they link are built there. A data race fails them.
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVIN_WERROR=ON -DQUORVIN_BENCHMARKS=OFF \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$optimise" -DCMAKE_C_FLAGS_RELWITHDEBINFO="$optimise" \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
cmake --build build-tsan -j"$jobs" --target quorvin_thread_tests quorvin_roller_tests
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1${TSAN_OPTIONS:+:$TSAN_OPTIONS}"
ctest --test-dir build-tsan --output-on-failure -j"$jobs" -L threads
