#!/usr/bin/env bash
# Opens every panel of the home screen in a window, one run each, from the soak's starting save
# (a player some way in) with its first pop-ups taken away, and keeps a screenshot of each: the
# first pop-up the board shows, the board and its merge hint, the lucky wheel and its prize card,
# the VIP, gift, daily gift, speed, rank, name and gun selection panels, the side menu and the
# store (with its locked rows), settings, sign-in, missions and charts panels it opens.
# Usage: scripts/panel_shots.sh [GAME] [OUT_DIR] [SOAK]. Needs xvfb-run and jq. The pictures stay in
# OUT_DIR (default build/panel_shots), out of git; the same script takes the same shots of any
# build, for a before and after.
set -euo pipefail
cd "$(dirname "$0")/.."
game="$(realpath -m "${1:-build/release/app/zarnok}")"
out="$(realpath -m "${2:-build/panel_shots}")"
soak="$(realpath -m "${3:-build/release/tools/soak/zarnok_soak}")"
source scripts/shots_lib.sh
start_shots
: >"$out/shots.log"

window() {
  local dir="$1" script="$2"
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x2000x24" "$game" --fast --seed 3 --data-dir "$dir" \
    --script "$script" --now "$now" >>"$out/shots.log" 2>&1 || echo "run $script failed (see $out/shots.log)"
}
headless() {
  local dir="$1" script="$2"
  shift 2
  "$game" --headless --fast --seed 3 --data-dir "$dir" --script "$script" "$@" >>"$out/shots.log" 2>&1 ||
    echo "headless run $script failed (see $out/shots.log)"
}

"$soak" --prepare --data-dir "$data/save" >>"$out/shots.log" 2>&1 || echo "the save was not written (see $out/shots.log)"
# The board as it opens, with its first pop-up.
cp -r "$data/save" "$data/first"
printf 'wait 8\nscreenshot %s/20-first-popup.png\nquit\n' "$out" >"$data/first.txt"
window "$data/first" "$data/first.txt"
board="$(settle "$data/save")"

# A stop: from the settled board, taps on the widgets whose paths end with each SUFFIX in turn
# (each found by a headless look at a copy), WAIT seconds, then the picture NAME.
stop() {
  local name="$1" wait="$2" lines="$board" at n=0
  shift 2
  for suffix in "$@"; do
    n=$((n + 1))
    rm -rf "$data/probe"
    cp -r "$data/save" "$data/probe"
    printf "${lines}dump %s/probe.json\nquit\n" "$data" >"$data/probe.txt"
    headless "$data/probe" "$data/probe.txt" --now "$now"
    at="$(centre "$data/probe.json" "$suffix")"
    if [ -z "$at" ]; then
      echo "$name: no $suffix to tap"
      return
    fi
    lines="${lines}tap ${at}\nwait 2\n"
  done
  rm -rf "$data/run"
  cp -r "$data/save" "$data/run"
  printf "${lines}wait %s\nscreenshot %s/%s.png\nquit\n" "$wait" "$out" "$name" >"$data/run.txt"
  window "$data/run" "$data/run.txt"
}

stop 21-board-merge-hint 12
stop 22-lucky-wheel 0 /btn_RotateWheel
stop 23-wheel-prize-card 10 /btn_RotateWheel RotateWheelPanel/Card/btn_Free
stop 24-vip 0 /btn_VIP
stop 25-gift 0 /btn_Gift
stop 26-daily-gift 0 /btn_DailyAdGift
stop 27-speed 0 HomeCanvas/btn_Double
stop 28-rank 0 /btn_Rank
stop 29-name 0 /btn_ChangeName
stop 30-gun-select 0 /btn_Change
stop 31-side-menu 0 /btn_Menu
stop 32-store 0 /btn_Menu /btn_Shop
stop 33-settings 0 /btn_Menu /btn_Setting
stop 34-sign-in 0 /btn_Menu /btn_SignIn
stop 35-missions 0 /btn_Menu /btn_Mission
stop 36-charts 0 /btn_Menu /btn_Charts
ls "$out"/*.png
