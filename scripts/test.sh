#!/usr/bin/env bash
# Builds everything and runs every test: once as the program ships, once again with the
# address and undefined-behaviour sanitizers, where any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/ensure-packages.sh
ensure_packages scripts/packages-build.txt scripts/packages-test.txt

# build_and_test DIR [CMAKE ARGUMENTS...]
build_and_test() {
    local build=$1
    shift
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$build"
    ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
}

build=${VELDRASK_BUILD_DIR:-build}
# The run script builds in the same directory without tests: ask for them again.
build_and_test "$build" -DVELDRASK_BUILD_TESTS=ON -DVELDRASK_BUILD_BENCH=ON

# The .deb of that build: lintian, installed, run from /usr/bin and purged again (root only).
if [ "$(id -u)" -eq 0 ]; then
    bash tests/install/check-package.sh "$build"
else
    echo "Package check skipped: it installs the package on this machine, which needs root."
fi

sanitized=${VELDRASK_SANITIZE_BUILD_DIR:-$build-sanitize}
ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1 \
    UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS=suppressions=$PWD/tests/sanitize/lsan.supp:print_suppressions=0 \
    build_and_test "$sanitized" -DVELDRASK_SANITIZE=ON -DVELDRASK_BUILD_BENCH=OFF

# The fuzz programs, each for a bounded time (VELDRASK_FUZZ_SECONDS, default 60).
bash tests/fuzz/run-fuzzers.sh
