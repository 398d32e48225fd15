#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it: a window where there is a display,
# a headless demo run otherwise. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZARNOK_TESTS=OFF >/dev/null
cmake --build build/release --target zarnok
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/app/zarnok "$@"
else
  echo "No display found: running a headless demo."
  exec build/release/app/zarnok --headless --frames 600 "$@"
fi
