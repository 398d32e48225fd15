#!/usr/bin/env bash
# Builds the release benchmarks and prints the README's performance rows.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZARNOK_TESTS=OFF -DZARNOK_BENCH=ON >/dev/null
cmake --build build/release --target zarnok_bench
build/release/bench/zarnok_bench "$@"
