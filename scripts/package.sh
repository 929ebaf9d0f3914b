#!/usr/bin/env bash
# Builds Quorvin as a packager does and makes the Debian package
# build-package/quorvin_<version>_amd64.deb (installs to /usr), then has lintian check it (any
# error or warning fails the script; the package is there anyway).
# The package comes from a build of its own, build-package/, without -Werror: a packager's
# compiler must not fail the build on a warning it brings (build/, the developers' build, keeps
# -Werror). Arguments go to that build's configure, for example the package's maintainer:
#   scripts/package.sh -DQUORVIN_PACKAGE_MAINTAINER="Your Name <you@example.net>"
# Install it with: sudo apt-get install ./build-package/quorvin_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVIN_WERROR=OFF \
      -DQUORVIN_TESTS=OFF -DQUORVIN_BENCHMARKS=OFF "$@" >/dev/null
cmake --build build-package -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
cpack --config build-package/CPackConfig.cmake -B build-package
deb=$(ls -t build-package/quorvin_*_"$(dpkg --print-architecture)".deb | head -n 1)
echo "$deb"
lintian --fail-on error,warning "$deb"
