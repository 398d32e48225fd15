#!/usr/bin/env bash
# Builds the release benchmarks and prints the README's performance rows.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZARNOK_TESTS=OFF -DZARNOK_BENCH=ON >/dev/null
cmake --build build/release --target zarnok_bench
# Repetitions of different benchmarks interleave, so a hot path and its floor share the machine's
# load and their ratio holds on a busy machine.
build/release/bench/zarnok_bench --benchmark_enable_random_interleaving=true "$@"
