#!/usr/bin/env bash
# Rolls one arena known for a stray of more than a tile (troughs handing the ball to each
# other) with the soak tool: it must pass, and report the stray as its farthest.
#   soak_run_test.sh QUORVIN_SOAK [FURTHER OPTIONS]
set -uo pipefail
soak=$1
shift
out=$(SDL_AUDIODRIVER=dummy "$soak" --seed 1 --skip 2501 --seconds 2 "$@" 2>&1)
status=$?
printf '%s\n' "$out"
if [ "$status" -ne 0 ]; then
  echo "FAIL: quorvin-soak --seed 1 --skip 2501 --seconds 2 exited $status" >&2
  exit 1
fi
if ! grep -q "farthest offset outside the ball's tile: 10372 units, at run 2501," <<<"$out"; then
  echo "FAIL: the stray of run 2501 is not reported as the farthest" >&2
  exit 1
fi
