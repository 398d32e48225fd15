#!/usr/bin/env bash
# Builds the release tree and runs the soak: an hour of simulated play headless (memory at 10
# and 60 minutes), then ten minutes in a window of the offscreen driver (GPU counts flat). Each
# starts from a new player's first start against a loopback configuration server of its own,
# whose answer opens the rally, the arena, fight music and trial guns.
# `bash scripts/soak.sh MINUTES WINDOW_MINUTES` for other lengths.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/release_tool.sh
release_tool zarnok_soak
soak=build/release/tools/soak/zarnok_soak
minutes=${1:-60}
window=${2:-10}
echo "== headless, ${minutes} min"
"$soak" --minutes "$minutes"
echo "== window (offscreen), ${window} min"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy DISPLAY= "$soak" --window --minutes "$window" --checkpoint "$(( window / 2 ))"
