#!/usr/bin/env bash
# Builds the game and rolls random arenas in one process for SOAK_SECONDS (default 60),
# failing when anything crashes, the ball breaks its invariants or memory grows.
# SOAK_SEED picks the arenas (default 1); further arguments go to quorvin-soak.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh >/dev/null
SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" exec ./build/quorvin-soak \
  --seconds "${SOAK_SECONDS:-60}" --seed "${SOAK_SEED:-1}" "$@"
