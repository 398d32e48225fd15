#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and warnings as errors, and runs the
# whole test suite. The release build of the benchmarks is compiled too, so it never rots. Then
# every fuzz target runs for 20 s (scripts/fuzz.sh, clang).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZARNOK_SANITIZE=ON -DZARNOK_WERROR=ON >/dev/null
cmake --build build/asan -j "$jobs"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZARNOK_TESTS=OFF -DZARNOK_BENCH=ON \
  -DZARNOK_WERROR=ON >/dev/null
cmake --build build/release -j "$jobs"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp}
# A crash of the leak checker itself (not a leak, not a failed check) gets one more run of the
# tests it hit, without the leak check; any other failure stands.
if ! ctest --test-dir build/asan --output-on-failure -j "$jobs" | tee build/asan/ctest.out; then
  python3 scripts/rerun_tool_crashes.py build/asan build/asan/ctest.out
fi
FUZZ_JOBS=$(( jobs > 1 ? jobs / 2 : 1 )) bash scripts/fuzz.sh 20
