#!/usr/bin/env bash
# Peak memory of the windowed game on the offscreen driver: the settled main screen (six seconds after the
# launch splash is closed) and a 20-top battle (level 54, fought on for a while by the built-in player).
# Each run starts from a fresh data folder. For each it prints the peak RSS (VmHWM, over the whole run) and
# a breakdown of what is resident near the end, from /proc/PID/smaps: the GL driver's library pages (LLVM,
# Mesa), the malloc heap, anonymous mappings (big allocations, driver buffers, thread stacks) and the rest
# (other libraries, the executable). Last lines: "peak RSS main screen N MiB" and "peak RSS battle N MiB",
# medians over RUNS runs (default 3).
# Usage: bench/memory.sh [build folder]   (default: build-release/, then build/)
# CORES=N pins the runs (and Mesa's rasteriser threads) to N cores: 0..N-1, or the list in CPUS.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/support/game_bench.sh
duv_game_bench memory.sh "${1:-}"
runs="${RUNS:-3}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
echo "memory: $bin, ${CORES:-all} cores, LP_NUM_THREADS=${LP_NUM_THREADS:-unset}, load $(cut -d' ' -f1-3 /proc/loadavg)"

cat >"$work/main.duv" <<'EOF'
wait 3
ads close
frames 1
wait 6
EOF
cat >"$work/battle.duv" <<'EOF'
wait 3
ads close
frames 1
tap MainUI/Startui/btn_fire
tap MainUI/btn_game
wait 15
expect state isBattle true
expect state bots 20
autoplay casual until knockout
wait 4
EOF
printf 'wait 3\n' >"$work/seed.duv"

# Sets the saved level in a data folder the game has made (sqlite3, else Python's sqlite3 module).
set_level() {
  local db="$1/prefs.db" sql="UPDATE prefs SET value = $2 WHERE key = 'Player_level'"
  if command -v sqlite3 >/dev/null; then
    sqlite3 "$db" "$sql"
  else
    python3 -c 'import sqlite3, sys; c = sqlite3.connect(sys.argv[1]); c.execute(sys.argv[2]); c.commit()' "$db" "$sql"
  fi
}

# Sums the resident kB of each kind of mapping in an smaps file.
breakdown() {
  awk '
    /^[0-9a-f]+-[0-9a-f]+ / { name = (NF >= 6) ? $6 : ""; next }
    /^Rss:/ {
      kind = "rest"
      if (name ~ /libLLVM/) kind = "llvm"
      else if (name ~ /(swrast|dri|gallium|libGL|libEGL|libglapi|libgbm|libdrm)/) kind = "mesa"
      else if (name == "[heap]") kind = "heap"
      else if (name == "") kind = "anon"
      kb[kind] += $2; total += $2
    }
    END {
      printf "  resident at the end %.1f MiB: LLVM pages %.1f, Mesa libraries %.1f, heap %.1f, anonymous %.1f, rest %.1f\n",
        total / 1024, kb["llvm"] / 1024, kb["mesa"] / 1024, kb["heap"] / 1024, kb["anon"] / 1024, kb["rest"] / 1024
    }' "$1"
}

# One run of a script; prints the peak RSS in MiB on stdout and the breakdown on stderr.
one() {
  local script="$1" data="$2" pid hwm=0 v
  rm -f "$work/smaps"
  "${pin[@]}" "$bin" --script "$script" --sound --seed 7 --data-dir "$data" >"$work/out" 2>&1 &
  pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    v="$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)"
    if [ -n "$v" ]; then
      hwm="$v"
      # A process on its way out reads as an empty smaps: keep the last full one.
      if cp "/proc/$pid/smaps" "$work/smaps.tmp" 2>/dev/null && [ -s "$work/smaps.tmp" ]; then
        mv "$work/smaps.tmp" "$work/smaps"
      fi
    fi
    sleep 0.25
  done
  if ! wait "$pid"; then
    echo "memory.sh: $script failed:" >&2
    cat "$work/out" >&2
    exit 1
  fi
  if [ -s "$work/smaps" ]; then breakdown "$work/smaps" >&2; else echo "  (smaps not read)" >&2; fi
  awk -v k="$hwm" 'BEGIN { printf "%.1f\n", k / 1024 }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

mains=()
battles=()
for ((i = 1; i <= runs; ++i)); do
  rm -rf "$work/d" && mkdir "$work/d"
  m="$(one "$work/main.duv" "$work/d")"
  echo "run $i: main screen $m MiB"
  rm -rf "$work/d" && mkdir "$work/d"
  "$bin" --headless --script "$work/seed.duv" --data-dir "$work/d" >/dev/null
  set_level "$work/d" 54
  b="$(one "$work/battle.duv" "$work/d")"
  echo "run $i: battle $b MiB"
  mains+=("$m")
  battles+=("$b")
done
echo "peak RSS main screen $(printf '%s\n' "${mains[@]}" | median) MiB"
echo "peak RSS battle $(printf '%s\n' "${battles[@]}" | median) MiB"
