#!/usr/bin/env bash
# Cold start of the game: exec to the first interactive main-screen frame (its start button drawn), the 2.5 s
# launch wait left out, for the windowed game on the offscreen driver and headless, each RUNS times (10).
# Prints a line a run, the headless median, and as its last line "cold start median N ms" (windowed).
# Usage: bench/cold_start.sh [build folder]   (default: build-release/, then build/)
# CORES=N pins the runs (and Mesa's rasteriser threads) to N cores: 0..N-1, or the list in CPUS (CPUS=4,5).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/support/game_bench.sh
duv_game_bench cold_start.sh "${1:-}"
runs="${RUNS:-10}"
echo "cold_start: $bin, ${CORES:-all} cores, load $(cut -d' ' -f1-3 /proc/loadavg)"

# One run: milliseconds from exec to the main screen, the launch wait left out.
one() {
  local start out main total
  start="${EPOCHREALTIME/./}"  # microseconds
  out="$("${pin[@]}" "$bin" --startup-report "$@" 2>/dev/null)"
  main="$(sed -n 's/^startup: main() at epoch \([0-9]*\) ns$/\1/p' <<<"$out")"
  total="$(sed -n 's/^startup: total without the wait \([0-9.]*\) ms$/\1/p' <<<"$out")"
  if [ -z "$main" ] || [ -z "$total" ]; then
    echo "cold_start.sh: no start-up report from $bin $*" >&2
    exit 1
  fi
  awk -v s="$start" -v m="$main" -v t="$total" 'BEGIN { printf "%.1f\n", (m / 1000 - s) / 1000 + t }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

headless=()
windowed=()
for ((i = 1; i <= runs; ++i)); do
  h="$(one --headless)"
  w="$(one)"
  headless+=("$h")
  windowed+=("$w")
  echo "run $i: windowed $w ms, headless $h ms"
done
echo "cold start headless median $(printf '%s\n' "${headless[@]}" | median) ms"
echo "cold start median $(printf '%s\n' "${windowed[@]}" | median) ms"
