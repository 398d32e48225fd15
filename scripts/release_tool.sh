# Sourced by the scripts that run a tool of the release tree (bench, soak, scale): installs what
# is missing, configures the release tree with the benchmarks and builds the given targets.
# Usage: release_tool TARGET...
release_tool() {
  bash scripts/setup.sh
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZARNOK_TESTS=OFF -DZARNOK_BENCH=ON >/dev/null
  cmake --build build/release --target "$@"
}
