#!/usr/bin/env bash
# Builds Quorvin and makes the Debian package build/quorvin_<version>_amd64.deb (installs to /usr),
# then has lintian check it (any error or warning fails the script; the package is there anyway).
# Install it with: sudo apt-get install ./build/quorvin_*.deb
# The package's maintainer is the build setting QUORVIN_PACKAGE_MAINTAINER (see README.md).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
cpack --config build/CPackConfig.cmake -B build
deb=$(ls -t build/quorvin_*_"$(dpkg --print-architecture)".deb | head -n 1)
echo "$deb"
lintian --fail-on error,warning "$deb"
