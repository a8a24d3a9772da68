#!/usr/bin/env bash
# The browser build's download and start-up: the gzipped size of everything the page fetches, and, in
# Debian's headless Chromium on this machine, the time from the start of the page's load to its first frame
# and to the first frame of the main screen (the page's own clock, performance.now()). Goals: at most 3 MB
# gzipped, the main screen within 3 s.
# Usage: bench/web_load.sh [runs]   (default 5; builds build-web/ first when it is missing; CORES=N pins the
# browser to N cores)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
case $runs in *[!0-9]*|"") echo "web_load.sh: runs must be a number" >&2; exit 2 ;; esac
if [ ! -f build-web/duvuve.wasm ]; then bash scripts/build-web.sh; fi
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
pin=()
if [ -n "${CORES:-}" ]; then pin=(taskset -c "0-$((CORES - 1))"); fi
echo "web_load: $(nproc) cores${CORES:+, pinned to $CORES}, load $(cut -d' ' -f1-3 /proc/loadavg)"

total=0
for f in index.html duvuve.js duvuve.wasm duvuve.data; do
  raw=$(stat -c %s "build-web/$f")
  gz=$(gzip -9 -c "build-web/$f" | wc -c)
  total=$((total + gz))
  printf 'web_load: %-12s %9d B, %9d B gzipped\n' "$f" "$raw" "$gz"
done
printf 'web_load: download     %9d B gzipped (%.2f MB; goal <= 3 MB)\n' "$total" "$(echo "$total / 1048576" | bc -l)"

first=() main=()
for i in $(seq "$runs"); do
  line=$("${pin[@]}" node tests/web/browser_check.js build-web --time-only)
  first+=("$(echo "$line" | awk '{print $2}')")
  main+=("$(echo "$line" | awk '{print $4}')")
  echo "web_load: run $i: $line"
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }
echo "web_load: median first frame $(median "${first[@]}") ms, first main-screen frame $(median "${main[@]}") ms (goal <= 3000 ms)"
