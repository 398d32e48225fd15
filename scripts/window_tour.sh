#!/usr/bin/env bash
# Plays the game in a window as a player would, from a fresh save, and keeps a screenshot of each
# stop: the guide's first step, the first level with its barrier and target ahead, a target
# breaking, the result panel, home with the guide's purchase and merge, then the second level
# lost on its barriers with the revive countdown. Usage: scripts/window_tour.sh [GAME] [OUT_DIR].
# Needs xvfb-run. The pictures stay in OUT_DIR (default build/window_tour), out of git.
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build/release/app/zarnok}"
out="$(realpath -m "${2:-build/window_tour}")"
mkdir -p "$out"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

# Centre taps as fast as the gun takes them.
taps() { for _ in $(seq "$1"); do printf 'tap 540 960\nframes 6\n'; done; }
run() {
  local script="$1"
  shift
  xvfb-run -a -s "-screen 0 1280x2000x24" "$game" --seed 3 --data-dir "$data/d" --script "$script" "$@" \
    >>"$out/tour.log" 2>&1 || echo "run $script failed (see $out/tour.log)"
}
: >"$out/tour.log"

# 1. A fresh save: the guide points at START; the first level; a break; the win and its claim.
{
  printf 'wait 10\nscreenshot %s/01-guide-start.png\n' "$out"
  printf 'tap 910 1760\nwait 7\nscreenshot %s/02-level1-ahead.png\n' "$out"
  printf 'tap 540 960\nframes 3\nscreenshot %s/03-target-breaks.png\n' "$out"
  taps 150
  printf 'wait 4\nscreenshot %s/04-result-panel.png\n' "$out"
  printf 'tap 320 1290\nwait 8\nscreenshot %s/05-home-paid.png\n' "$out"
  printf 'tap 540 1760\nwait 1.5\nscreenshot %s/06-guide-buy.png\n' "$out"
  printf 'drag 324 1060 540 1060 0.3\nwait 1.5\nscreenshot %s/07-guide-merge.png\n' "$out"
  printf 'quit\n'
} >"$data/tour1.txt"
run "$data/tour1.txt"

# 2. The second level from that save (started in its scene: the guide holds START until its
# steps are done), lost on its moving barriers: the revive countdown, then the buttons.
{
  printf 'wait 3\n'
  # The loss falls somewhere in these taps: a picture every five, one of them in the countdown.
  taps 10
  for n in $(seq 15 5 60); do
    taps 5
    printf 'screenshot %s/08-try-again-%s.png\n' "$out" "$n"
  done
  printf 'wait 4\nscreenshot %s/09-try-again-buttons.png\nquit\n' "$out"
} >"$data/tour2.txt"
run "$data/tour2.txt" --scene SimpleMain27
ls "$out"/*.png
