#!/usr/bin/env bash
# Makes the readme's picture of the farm with its HUD: plays the game for a
# few seconds in its 540x960 window under Xvfb, on a fresh data folder against
# its local game server, and keeps the last frame.
#
#   tools/readme-screenshot.sh [SECONDS] [FILE]     (default 12 s, docs/farm-hud.png)
#
# ORCHARD_EXE picks an orchard already built (a sanitizer build runs without
# its leak check); otherwise the optimised build is made in build/release.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-12}
out=${2:-docs/farm-hud.png}
exe=${ORCHARD_EXE:-}

if [ -z "$exe" ]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  if [ ! -f build/release/build.ninja ]; then
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DORCHARD_BUILD_TESTS=OFF \
      -DORCHARD_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
  fi
  cmake --build build/release -j "${ORCHARD_JOBS:-$(nproc)}" --target orchard orchard-server >/dev/null
  exe=build/release/app/orchard/orchard
fi

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$(dirname "$out")"
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$exe" --content content --seconds "$seconds" --screenshot "$out" --data-dir "$data/data" >"$data/log.txt" 2>&1 ||
  { tail -20 "$data/log.txt" >&2; exit 1; }
echo "wrote $out ($(stat -c %s "$out") bytes)"
