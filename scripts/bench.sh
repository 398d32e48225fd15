#!/usr/bin/env bash
# Builds the release benchmarks and prints the performance table; with --docs first, also writes
# the table into docs/performance.md between its two marks.
#   bash scripts/bench.sh [--docs] [BENCHMARK OPTION...]
set -euo pipefail
cd "$(dirname "$0")/.."
docs=0
if [ "${1:-}" = "--docs" ]; then
  docs=1
  shift
  # The table in the docs is one whole run: a filtered run would leave rows out.
  if [ $# -gt 0 ]; then
    echo "bench: --docs writes the table of an unfiltered run only; give no other option" >&2
    exit 2
  fi
fi
source scripts/release_tool.sh
release_tool zarnok_bench
# Repetitions of different benchmarks interleave, so a hot path and its floor share the machine's
# load and their ratio holds on a busy machine.
out=$(mktemp)
trap 'rm -f "$out"' EXIT
build/release/bench/zarnok_bench --benchmark_enable_random_interleaving=true "$@" | tee "$out"
if [ "$docs" = 1 ]; then
  python3 - "$out" docs/performance.md <<'PY'
import sys
printed, doc = sys.argv[1], sys.argv[2]
table = [l for l in open(printed).read().split("\n") if l.startswith("|")]
if not table:
    sys.exit("bench: no table was printed; docs/performance.md is left as it was")
text = open(doc).read().split("\n")
start = next(i for i, l in enumerate(text) if l.startswith("<!-- the bench table"))
end = next(i for i, l in enumerate(text) if l.startswith("<!-- end of the bench table"))
open(doc, "w").write("\n".join(text[: start + 1] + table + text[end:]))
print("bench: the table is written into", doc)
PY
fi
