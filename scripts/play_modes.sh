#!/usr/bin/env bash
# Plays the game with the modes a new player gets only from a configuration server (the rally,
# the arena, fight music, trial guns): starts the loopback server of tools/configserver, then
# the game against it (a window where there is a display, a headless demo run otherwise).
# The game copies the answer into a new save only, so it plays a data folder of its own,
# build/modes-save (made on the first run), unless --data-dir is given. Extra arguments go to the
# game; CONFIG_ANSWER='{"rally": true, "BGM": false, ...}' gives the server another answer.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/configserver.sh
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZARNOK_TESTS=OFF >/dev/null
cmake --build build/release --target zarnok zarnok_configserver
args=("$@")
own_folder=yes
for a in "${args[@]}"; do [ "$a" = "--data-dir" ] && own_folder=""; done
if [ -n "$own_folder" ]; then
  mkdir -p build/modes-save
  args+=(--data-dir build/modes-save)
fi
answer=()
[ -n "${CONFIG_ANSWER:-}" ] && answer=(--answer "$CONFIG_ANSWER")
log="$(mktemp)"
trap 'stop_config_server; rm -f "$log"' EXIT
start_config_server build/release/tools/configserver/zarnok_configserver "$log" "${answer[@]}"
echo "configuration server at $config_url ($(sed -n 's/^answer: //p' "$log"))"
args+=(--set "configServerUrl=$config_url")
code=0
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  build/release/app/zarnok "${args[@]}" || code=$?
else
  echo "No display found: running a headless demo."
  build/release/app/zarnok --headless --frames 600 "${args[@]}" || code=$?
fi
echo "configuration requests answered: $(grep -c '^POST ' "$log" || true)"
exit "$code"
