#!/usr/bin/env bash
# Builds the fuzz programs with clang (libFuzzer, address and undefined-behaviour sanitizers)
# and runs each for a bounded time, all at once, seeded from tests/fuzz/corpus/<target>.
# An input that breaks a rule is saved under <build>/fuzz-findings/<target>/; copy it into
# the target's corpus directory so the corpus test keeps it, then mend the fault.
#   VELDRASK_FUZZ_SECONDS   time per target (default 60)
#   VELDRASK_FUZZ_BUILD_DIR build directory (default build-fuzz)
set -euo pipefail
cd "$(dirname "$0")/../.."

build=${VELDRASK_FUZZ_BUILD_DIR:-build-fuzz}
seconds=${VELDRASK_FUZZ_SECONDS:-60}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DVELDRASK_FUZZ=ON -DVELDRASK_SANITIZE=ON >/dev/null
cmake --build "$build"

# The settings file target writes a file per run: keep that in memory where possible.
[ -z "${TMPDIR:-}" ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm

# fuzz PROGRAM CORPUS: runs in the background; the new inputs it finds stay in the build tree.
pids=()
targets=()
fuzz() {
    local work=$build/fuzz-work/$2 findings=$build/fuzz-findings/$2
    mkdir -p "$work" "$findings"
    "$build/tests/fuzz/$1" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$findings/" "$work" "tests/fuzz/corpus/$2" \
        >"$build/fuzz-$2.log" 2>&1 &
    pids+=($!)
    targets+=("$2")
}
fuzz fuzz_Transcription transcription
fuzz fuzz_SettingsFile settings_file
fuzz fuzz_TextDecoding text_decoding

failed=0
for i in "${!pids[@]}"; do
    if wait "${pids[$i]}"; then
        echo "fuzz ${targets[$i]}: $(grep -h 'stat::number_of_executed_units' "$build/fuzz-${targets[$i]}.log" | awk '{print $2}') runs, no fault"
    else
        failed=1
        echo "fuzz ${targets[$i]}: FAULT (log $build/fuzz-${targets[$i]}.log)" >&2
        tail -n 40 "$build/fuzz-${targets[$i]}.log" >&2
    fi
done
exit "$failed"
