#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it: a window where there is a display;
# otherwise the game's tour, played in an offscreen window, leaves a picture of each stop and a
# contact sheet of them all in build/tour and says what it played. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZARNOK_TESTS=OFF >/dev/null
cmake --build build/release --target zarnok
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/app/zarnok "$@"
else
  echo "No display found: playing the game's tour offscreen instead."
  exec build/release/app/zarnok --tour build/tour "$@"
fi
