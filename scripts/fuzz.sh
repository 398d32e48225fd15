#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (a tree of their own: build/fuzz) and runs each for the
# given number of seconds (default 60), a few at a time (FUZZ_JOBS, default 2). Each target's
# working corpus grows in build/fuzz/corpus/NAME from fuzz/corpus/NAME and tests/fuzz/cases/NAME;
# what it finds is written to build/fuzz/findings/NAME/ (keep each finding as a test case in
# tests/fuzz/cases/NAME once fixed). Prints one line per target and fails when anything was found.
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
jobs=${FUZZ_JOBS:-2}
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(save_file save_json preferences settings tables level_table script replies)
fi

CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARNOK_FUZZ=ON \
  -DZARNOK_TESTS=OFF >/dev/null
build_targets=()
for t in "${targets[@]}"; do build_targets+=("fuzz_$t"); done
cmake --build build/fuzz -j "${FUZZ_BUILD_JOBS:-$(nproc)}" --target "${build_targets[@]}"

run_one() {
  local t=$1 seconds=$2
  local corpus=build/fuzz/corpus/$t findings=build/fuzz/findings/$t log=build/fuzz/logs/$t.txt
  mkdir -p "$corpus" "$findings" build/fuzz/logs
  cp -n fuzz/corpus/"$t"/* "$corpus"/ 2>/dev/null || true
  [ -d tests/fuzz/cases/"$t" ] && cp -n tests/fuzz/cases/"$t"/* "$corpus"/ 2>/dev/null || true
  local rc=0
  ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 build/fuzz/fuzz/fuzz_"$t" "$corpus" \
    -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings"/ >"$log" 2>&1 || rc=$?
  local execs cov found
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || echo 0)
  found=$(find "$findings" -type f | wc -l)
  printf '%-12s %4ss  %12s execs  cov %6s  findings %s%s\n' "$t" "$seconds" "$execs" "$cov" "$found" \
    "$([ "$rc" -ne 0 ] && echo "  (exit $rc, see $log)")"
  [ "$rc" -eq 0 ] && [ "$found" -eq 0 ]
}
export -f run_one

printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$seconds"
