#!/usr/bin/env bash
# The browser build's download and start-up: what the development server (scripts/serve-web.js) sends of
# the player's copy (build-web/site) to a browser that accepts brotli, and, in Debian's headless Chromium as
# a phone on this machine, the time from the start of the page's load to its first frame and to the first
# frame of the main screen (the page's own clock, performance.now()). Goals: a first visit of at most
# 1.8 MB, the main screen within 3 s.
# Usage: bench/web_load.sh [runs]   (default 5; builds build-web/ first when it is missing; CORES=N pins the
# browser to N cores). It installs what it drives the browser with itself (scripts/web-tools.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
case $runs in *[!0-9]*|"") echo "web_load.sh: runs must be a number" >&2; exit 2 ;; esac
# shellcheck source=scripts/web-tools.sh
. scripts/web-tools.sh
web_tools
if [ ! -f build-web/site/index.html ]; then bash scripts/build-web.sh; fi
pin=()
if [ -n "${CORES:-}" ]; then pin=(taskset -c "0-$((CORES - 1))"); fi
echo "web_load: $(nproc) cores${CORES:+, pinned to $CORES}, load $(cut -d' ' -f1-3 /proc/loadavg)"

total=0
site=build-web/site
for f in "$site"/index.html "$site"/page.*.js "$site"/duvuve.*.js "$site"/duvuve.*.wasm "$site"/duvuve.*.data; do
  raw=$(stat -c %s "$f")
  br=$(stat -c %s "$f.br")
  total=$((total + br))
  printf 'web_load: %-30s %9d B, %9d B as brotli\n' "$(basename "$f")" "$raw" "$br"
done
printf 'web_load: the page and the game    %9d B as brotli (%.2f MB; icons and the offline worker add a little)\n' \
  "$total" "$(echo "$total / 1048576" | bc -l)"

first=() main=()
for i in $(seq "$runs"); do
  line=$("${pin[@]}" node tests/web/browser_check.js "$site" --time-only)
  first+=("$(echo "$line" | awk '{print $2}')")
  main+=("$(echo "$line" | awk '{print $4}')")
  echo "web_load: run $i: $line"
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }
echo "web_load: median first frame $(median "${first[@]}") ms, first main-screen frame $(median "${main[@]}") ms (goal <= 3000 ms)"
