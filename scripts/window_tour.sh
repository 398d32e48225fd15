#!/usr/bin/env bash
# Plays the game in a window as a player would, from a fresh save, and keeps a screenshot of each
# stop: the guide's first step, the first level with its barrier and target ahead, a target
# breaking, the result panel, home with the guide's purchase and merge, the second level lost on
# its barriers with the revive countdown running and then its buttons; from a save whose modes a
# new player's first start got from the loopback configuration server, the board with RALLY and
# ARENA, a rally run with its distance, an arena run with its three lanes and clock, and the
# trial gun offered at START.
# Usage: scripts/window_tour.sh [GAME] [OUT_DIR] [SOAK] [CONFIG_SERVER]. Needs xvfb-run and jq. The runs step
# simulated time (--fast), so a headless look at a copy of the save finds where each stop falls.
# The pictures stay in OUT_DIR (default build/window_tour), out of git.
set -euo pipefail
cd "$(dirname "$0")/.."
game="$(realpath -m "${1:-build/release/app/zarnok}")"
out="$(realpath -m "${2:-build/window_tour}")"
soak="$(realpath -m "${3:-build/release/tools/soak/zarnok_soak}")"
server="$(realpath -m "${4:-build/release/tools/configserver/zarnok_configserver}")"
source scripts/configserver.sh
source scripts/shots_lib.sh
start_shots stop_config_server

# Centre taps as fast as the gun takes them.
taps() { for _ in $(seq "$1"); do printf 'tap 540 960\nframes 6\n'; done; }
# Once the configuration server runs, the game's settings name it.
window() {
  local dir="$1" script="$2"
  shift 2
  [ -n "${config_url:-}" ] && set -- "$@" --set "configServerUrl=$config_url"
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x2000x24" "$game" --fast --seed 3 --data-dir "$dir" --script "$script" "$@" \
    >>"$out/tour.log" 2>&1 || echo "run $script failed (see $out/tour.log)"
}
headless() {
  local dir="$1" script="$2"
  shift 2
  [ -n "${config_url:-}" ] && set -- "$@" --set "configServerUrl=$config_url"
  "$game" --headless --fast --seed 3 --data-dir "$dir" --script "$script" "$@" >>"$out/tour.log" 2>&1 ||
    echo "headless run $script failed (see $out/tour.log)"
}
: >"$out/tour.log"

# 1. A fresh save: the guide points at START; the first level; a break; the HUD in a window
# resized to 720x1280; the win and its claim.
{
  printf 'wait 10\nscreenshot %s/01-guide-start.png\n' "$out"
  printf 'tap 910 1760\nwait 7\nscreenshot %s/02-level1-ahead.png\n' "$out"
  printf 'tap 540 960\nframes 3\nscreenshot %s/03-target-breaks.png\n' "$out"
  printf 'resize 720 1280\nframes 2\nscreenshot %s/04-hud-720x1280.png\nresize 540 960\nframes 2\n' "$out"
  taps 150
  printf 'wait 4\nscreenshot %s/05-result-panel.png\n' "$out"
  printf 'tap 320 1290\nwait 8\nscreenshot %s/06-home-paid.png\n' "$out"
  printf 'tap 540 1760\nwait 1.5\nscreenshot %s/07-guide-buy.png\n' "$out"
  printf 'drag 324 1060 540 1060 0.3\nwait 1.5\nscreenshot %s/08-guide-merge.png\n' "$out"
  printf 'quit\n'
} >"$data/tour1.txt"
window "$data/d" "$data/tour1.txt"

# 2. The second level from that save (started in its scene: the guide holds START until its
# steps are done), lost on its moving barriers. A headless run of a copy finds the tap after
# which the try-again panel opens; the window stops there, in the revive countdown, and again
# once the countdown has brought its buttons.
cp -r "$data/d" "$data/probe2"
{
  printf 'wait 3\n'
  for n in $(seq 80); do
    taps 1
    printf 'dump %s/lose-%s.json\n' "$data" "$n"
  done
  printf 'quit\n'
} >"$data/probe2.txt"
headless "$data/probe2" "$data/probe2.txt" --scene SimpleMain27
lost=""
for n in $(seq 80); do
  if [ -f "$data/lose-$n.json" ] && has "$data/lose-$n.json" "TryAgainUI/Card/CommonCon/movieButton"; then
    lost=$n
    break
  fi
done
if [ -z "$lost" ]; then
  echo "the second level was not lost in 80 taps"
else
  {
    printf 'wait 3\n'
    taps "$lost"
    printf 'wait 1\nscreenshot %s/09-revive-countdown.png\n' "$out"
    printf 'wait 3\nscreenshot %s/10-try-again-buttons.png\nquit\n' "$out"
  } >"$data/tour2.txt"
  window "$data/d" "$data/tour2.txt" --scene SimpleMain27
fi

# 3. Every mode open by the configuration server's answer (the soak's starting save: a new
# player's first start against the server, then some way in): the board with both buttons; RALLY
# from it, shot at until its distance has grown; then ARENA, its tip's START, its lanes and clock
# running; then START, at the level the answer offers a trial gun from (the fifth here, the
# save's next level).
start_config_server "$server" "$data/configserver.log" \
  --answer '{"rally": true, "BGM": true, "trail": "5_2_5", "GunProp": "", "arena": 3}'
"$soak" --prepare --data-dir "$data/modes" --config-server "$config_url" >>"$out/tour.log" 2>&1 ||
  echo "the modes save was not written (see $out/tour.log)"
board="$(settle "$data/modes")"
rally="$(centre "$data/settle.json" /btn_Rally)"
arena="$(centre "$data/settle.json" /btn_Arena)"
# A mode from the board: its button, a picture of its tip, the tip's START (found by a headless
# look), TAPS centre shots, a picture of the run.
mode() {
  local name="$1" button="$2" tip="$3" shots="$4" first="$5" second="$6" go
  rm -rf "$data/probe-$name"
  cp -r "$data/modes" "$data/probe-$name"
  printf "${board}tap %s\nwait 8\ndump %s/%s-tip.json\nquit\n" "$button" "$data" "$name" >"$data/probe-$name.txt"
  headless "$data/probe-$name" "$data/probe-$name.txt" --now "$now"
  go="$(centre "$data/$name-tip.json" "$tip/Start")"
  [ -z "$go" ] && echo "no START on the $name tip"
  rm -rf "$data/$name"
  cp -r "$data/modes" "$data/$name"
  {
    printf "${board}tap %s\nwait 8\nscreenshot %s/%s.png\n" "$button" "$out" "$first"
    if [ -n "$go" ]; then printf 'tap %s\nwait 1\n' "$go"; fi
    taps "$shots"
    printf 'screenshot %s/%s.png\nquit\n' "$out" "$second"
  } >"$data/$name.txt"
  window "$data/$name" "$data/$name.txt" --now "$now"
}
if [ -z "$rally" ] || [ -z "$arena" ]; then
  echo "no RALLY or ARENA button on the board"
else
  rm -rf "$data/board"
  cp -r "$data/modes" "$data/board"
  printf "${board}screenshot %s/11-board-rally-arena.png\nquit\n" "$out" >"$data/board.txt"
  window "$data/board" "$data/board.txt" --now "$now"
  mode rally "$rally" RallyTip 12 12-rally-tip 13-rally-distance
  mode arena "$arena" ArenaTip 25 14-arena-tip 15-arena-lanes-clock
fi
start="$(centre "$data/settle.json" /btn_Start)"
rm -rf "$data/trial"
cp -r "$data/modes" "$data/trial"
printf "${board}tap %s\nwait 8\nscreenshot %s/16-trial-gun-offer.png\nquit\n" "$start" "$out" >"$data/trial.txt"
window "$data/trial" "$data/trial.txt" --now "$now"
stop_config_server
echo "configuration requests answered: $(grep -c '^POST ' "$data/configserver.log" || true)"
ls "$out"/*.png
