#!/usr/bin/env bash
# Solves every shipped challenge and writes its figures beside it (challenges/NAME.solved),
# as the test solver.ShippedChallenges checks them. Run it after a change to a challenge or
# to the physics that the test reports: `scripts/solve-challenges.sh [RUNNER] [CHALLENGE...]`
# (default: build/quorvin-run, every challenges/*.qvc).
set -euo pipefail
cd "$(dirname "$0")/.."
runner="${1:-build/quorvin-run}"
shift || true
if [ ! -x "$runner" ]; then
  echo "solve-challenges.sh: no runner at $runner (build first)" >&2
  exit 2
fi
files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  files=(challenges/*.qvc)
fi
for qvc in "${files[@]}"; do
  "$runner" --solve "$qvc" --figures "${qvc%.qvc}.solved" >/dev/null
  echo "solved $qvc"
done
