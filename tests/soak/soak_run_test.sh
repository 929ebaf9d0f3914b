#!/usr/bin/env bash
# Rolls with the soak tool the one arena of seed 1 where a free ball inside a straight
# trough's channel was thrown by its walls from one to the other, more than a tile out of
# its tile in one update: it must pass, and the ball's offsets must stay inside its tile.
#   soak_run_test.sh QUORVIN_SOAK [FURTHER OPTIONS]
set -uo pipefail
soak=$1
shift
out=$(SDL_AUDIODRIVER=dummy "$soak" --seed 1 --skip 2501 --runs 1 --seconds 60 "$@" 2>&1)
status=$?
printf '%s\n' "$out"
if [ "$status" -ne 0 ]; then
  echo "FAIL: quorvin-soak --seed 1 --skip 2501 --runs 1 exited $status" >&2
  exit 1
fi
if ! grep -q "seed 1: 1 runs (1 walled), 18000 updates" <<<"$out"; then
  echo "FAIL: run 2501 was not rolled in full, alone" >&2
  exit 1
fi
if ! grep -q "farthest offset outside the ball's tile: 0 units$" <<<"$out"; then
  echo "FAIL: the ball strayed outside its tile in run 2501" >&2
  exit 1
fi
