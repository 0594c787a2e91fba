#!/usr/bin/env bash
# Builds the programs and the Debian package veldrask_<version>_<arch>.deb in the build
# directory. Install it with: sudo apt-get install ./build/veldrask_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/ensure-packages.sh
ensure_packages scripts/packages-build.txt

build=${VELDRASK_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELDRASK_BUILD_TESTS=OFF -DVELDRASK_BUILD_BENCH=OFF >/dev/null
cmake --build "$build"
(cd "$build" && cpack -G DEB)
