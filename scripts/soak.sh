#!/usr/bin/env bash
# Builds the soak tool and rolls random arenas in one process for SOAK_SECONDS (default 60),
# failing when anything crashes, a value of the ball or the statistics is not finite, the
# ball leaves a walled grid, a message box comes up or memory grows. SOAK_SEED picks the
# arenas (default 1); SOAK_PROGRESS prints the figures so far every so many seconds
# (default 60); further arguments go to quorvin-soak.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
((jobs > 8)) && jobs=8
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs" --target quorvin-soak >/dev/null
SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" exec ./build/quorvin-soak \
  --seconds "${SOAK_SECONDS:-60}" --seed "${SOAK_SEED:-1}" --progress "${SOAK_PROGRESS:-60}" "$@"
