#!/usr/bin/env bash
# The game's own screens against the floor: the windowed game on the offscreen driver plays a script through
# the launch screen, the home screen, the shop, the settings over the home screen, a battle and its victory
# window, timing a stretch of frames on each (the script command `measure`), and the floor program
# (bench/floor/floor_gl: clear and swap, or one textured full-screen quad) is timed the same way in turns
# with it. Prints each screen's CPU ms a frame (every thread of the process), its p99 and the ratio to the
# textured-quad floor, medians of RUNS runs (3) at each size.
# Usage: bench/screens.sh [build folder]   (default: build-release/, then build/)
# CORES=N pins every run (and Mesa's rasteriser threads) to N cores (CPUS=4,5 picks them); FRAMES=N frames a
# screen (240); SIZES="540x960 1080x1920" the window sizes.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/support/game_bench.sh
duv_game_bench screens.sh "${1:-}"
floor="$(dirname "$bin")/bench/floor_gl"
if [ ! -x "$floor" ]; then
  echo "screens.sh: $floor is not built (scripts/build.sh release floor_gl)" >&2
  exit 2
fi
runs="${RUNS:-3}"
frames="${FRAMES:-240}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
echo "screens: ${CORES:-all} cores, $frames frames a screen, $runs runs, load $(cut -d' ' -f1-3 /proc/loadavg)"

cat >"$work/screens.duv" <<EOF
measure 60 launch
wait 3
ads close
frames 1
tap MainUI/Startui/btn_fire
wait 2
measure $frames home
tap MainUI/btn_select
wait 2
measure $frames shop
tap SelectUI/btn_back
wait 1
tap MainUI/btn_set
wait 1
measure $frames settings
tap SetUI/btn_back
wait 1
tap MainUI/btn_game
wait 6
measure $frames battle
autoplay until victory
wait 2
measure $frames results
EOF

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

for size in ${SIZES:-540x960 1080x1920}; do
  w="${size%x*}"
  h="${size#*x}"
  : >"$work/all"
  for ((i = 1; i <= runs; ++i)); do
    "${pin[@]}" "$floor" --frames "$frames" --width "$w" --height "$h" --clear >>"$work/all"
    "${pin[@]}" "$floor" --frames "$frames" --width "$w" --height "$h" >>"$work/all"
    "${pin[@]}" "$bin" --script "$work/screens.duv" --window-size "$size" --seed 7 2>/dev/null |
      grep '^measure ' >>"$work/all" || {
      echo "screens.sh: the script did not run through ($bin)" >&2
      exit 1
    }
  done
  # "measure LABEL[ SIZE]: cpu C ms a frame, p99 P ms, wall W ms a frame"
  sed -E 's/^measure ([a-z-]+)[^:]*: cpu ([0-9.]+) ms a frame, p99 ([0-9.]+) ms.*/\1 \2 \3/' "$work/all" >"$work/rows"
  quad="$(awk '$1 == "floor-quad" { print $2 }' "$work/rows" | median)"
  echo "$size: screen, CPU ms a frame, p99 ms, ratio to the textured-quad floor"
  for label in floor-clear floor-quad launch home shop settings battle results; do
    cpu="$(awk -v l="$label" '$1 == l { print $2 }' "$work/rows" | median)"
    p99="$(awk -v l="$label" '$1 == l { print $3 }' "$work/rows" | median)"
    [ -n "$cpu" ] || continue
    awk -v l="$label" -v c="$cpu" -v p="$p99" -v q="$quad" \
      'BEGIN { printf "  %-12s %8.2f %8.2f   %.2fx\n", l, c, p, c / q }'
  done
done
