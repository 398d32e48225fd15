#!/usr/bin/env bash
# Takes a window screenshot of the start of every shooting scene and checks that any two of
# them differ in at least 15 % of their pixels. Usage: scripts/scene_shots.sh [GAME] [OUT_DIR]
# [FIRST LAST]. Needs xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build/release/app/zarnok}"
out="${2:-build/scene_shots}"
first="${3:-1}"
last="${4:-31}"
mkdir -p "$out"
for n in $(seq "$first" "$last"); do
  data="$(mktemp -d)"
  printf 'frames 20\nscreenshot %s/SimpleMain%s.png\nquit\n' "$out" "$n" >"$data/s.txt"
  xvfb-run -a -s "-screen 0 1280x2000x24" "$game" --fast --data-dir "$data/d" --scene "SimpleMain$n" \
    --script "$data/s.txt" >"$out/SimpleMain$n.log" 2>&1 || echo "SimpleMain$n: run failed (see its log)"
  rm -rf "$data"
done
python3 scripts/compare_shots.py "$out"/SimpleMain*.png
