#!/usr/bin/env bash
# Builds the release tree and runs the scale runs headless: a rally of 1,000 waves, the home
# board merged 10,000 times up to the top gun level and on, a save carried across 400 days of
# moved clock. Each prints its frame (or day) time at the start and the end and its resident
# memory at a tenth and at the end; the script fails when one grew past 10 % or a save did not
# read back. Each run has a process of its own; `bash scripts/scale.sh --only rally --waves 200`
# and the like runs the tool with those options instead.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/release_tool.sh
release_tool zarnok_scale
scale=build/release/tools/scale/zarnok_scale
if [ $# -gt 0 ]; then
  exec "$scale" "$@"
fi
# Each run in a process of its own, so its memory is its own heap's.
status=0
for run in rally board days; do
  "$scale" --only "$run" || status=1
done
exit "$status"
