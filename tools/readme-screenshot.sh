#!/usr/bin/env bash
# Makes the readme's picture of the farm with its HUD: plays the optimised
# game for a few seconds in a 540x960 window under Xvfb, on a fresh data
# folder against its local game server, and keeps the last frame.
#
#   tools/readme-screenshot.sh [SECONDS] [FILE]     (default 12 s, docs/farm-hud.png)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-12}
out=${2:-docs/farm-hud.png}

if [ ! -x build/release/app/orchard/orchard ]; then
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DORCHARD_BUILD_TESTS=OFF -DORCHARD_BUILD_BENCH=OFF >/dev/null
fi
cmake --build build/release -j "${ORCHARD_JOBS:-$(nproc)}" --target orchard orchard-server >/dev/null

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$(dirname "$out")"
xvfb-run -a -s "-screen 0 1280x1024x24" \
  build/release/app/orchard/orchard --content content --seconds "$seconds" --screenshot "$out" --data-dir "$data/data"
echo "wrote $out ($(stat -c %s "$out") bytes)"
