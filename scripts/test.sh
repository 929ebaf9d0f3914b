#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the suite, then the suite again
# under AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzzer for a bounded
# time. QUORVIN_QUICK=1 runs the suite alone.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
ctest --test-dir build --output-on-failure -j"$(nproc)"
if [ "${QUORVIN_QUICK:-0}" != 1 ]; then
  scripts/sanitize.sh
  FUZZ_SECONDS="${FUZZ_SECONDS:-30}" scripts/fuzz.sh
fi
