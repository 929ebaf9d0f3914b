#!/usr/bin/env bash
# Builds Quorvin and makes the Debian package build/quorvin_<version>_amd64.deb (installs to /usr).
# Install it with: sudo apt-get install ./build/quorvin_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
cpack --config build/CPackConfig.cmake -B build
ls build/quorvin_*.deb
