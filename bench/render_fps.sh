#!/usr/bin/env bash
# Frame rate of a 20-top battle drawn offscreen (no display needed): 600 frames at 540 × 960 and at
# 1080 × 1920, printing fps, median and p99 frame times for each. Frames are timed whole, GPU work included.
# Usage: bench/render_fps.sh [build folder] [extra render_fps options, e.g. --msaa 4]
# FRAMES=N times another number of frames; CORES=N pins the run (and Mesa's rasteriser threads) to N cores.
# The build folder defaults to build-release/ (scripts/build.sh release), then build/.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-}"
if [ -n "$dir" ]; then shift; fi
if [ -z "$dir" ]; then
  for d in build-release build; do
    if [ -x "$d/bench/render_fps" ]; then dir="$d"; break; fi
  done
fi
bin="${dir:-build}/bench/render_fps"
if [ ! -x "$bin" ]; then
  echo "render_fps.sh: $bin is not built (cmake --build ${dir:-build} --target render_fps)" >&2
  exit 2
fi
export SDL_VIDEODRIVER=offscreen
pin=()
cores=$(nproc)
if [ -n "${CORES:-}" ]; then
  export LP_NUM_THREADS="$CORES"
  pin=(taskset -c "${CPUS:-0-$((CORES - 1))}")
  cores="$CORES"
fi
echo "render_fps: $cores cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
extra=("$@")
for size in "540 960" "1080 1920"; do
  read -r w h <<<"$size"
  "${pin[@]}" "$bin" --frames ${FRAMES:-600} --width "$w" --height "$h" "${extra[@]}"
done
