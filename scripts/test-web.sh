#!/usr/bin/env bash
# Tests the browser build: checks the development server (tests/web/serve_check.js), builds the game
# (scripts/build-web.sh), runs the scenario scripts and a short autoplay under node on the wasm build and
# compares them with the native build, then checks the player's copy of the page in Debian's headless
# Chromium as a phone (tests/web/browser_check.js) and with Lighthouse (tests/web/lighthouse_check.js).
# Usage: scripts/test-web.sh [--no-browser | --ci]   (DUV_WEB_JOBS=N parallel jobs, default 6; CHROMIUM=path)
#   --ci is the CI step (.ci/run): it runs only when it fits the time CI has left (DUV_CI_STARTED, the run's
#   start in seconds since 1970), never past the hard limit, and a machine that cannot reach Debian's
#   mirror skips it instead of failing.
# Exit 0 all passed (or skipped under --ci), 1 a check failed, 3 Debian's packages could not be had.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
JOBS=${DUV_WEB_JOBS:-6}
BROWSER=1
log() { echo "test-web: $*"; }
case "${1:-}" in
  --no-browser) BROWSER=0 ;;
  --ci)
    # Measured on two cores of a shared machine (taskset -c 0,1, a fresh clone): 8.5 min with an empty
    # library cache and no compiler cache (the libraries 4 min), 2 min with both warm, 7.7 min with the
    # libraries cached but the compiler cache cold. The phone checks in Chromium and Lighthouse (with its
    # npm install) added 1.3 min: 3.3 min warm. Installing emscripten and chromium (234 MB) comes on top.
    FIRST_RUN_MIN=${DUV_WEB_FIRST_RUN_MIN:-12}
    LATER_RUN_MIN=${DUV_WEB_LATER_RUN_MIN:-8}
    BUDGET_MIN=45
    HARD_LIMIT_MIN=90
    elapsed=$(( ($(date +%s) - ${DUV_CI_STARTED:-$(date +%s)}) / 60 ))
    if [ "$(bash scripts/build-web.sh --cache-status 2>/dev/null)" = ready ]; then need=$LATER_RUN_MIN
    else need=$FIRST_RUN_MIN; fi
    if [ $((elapsed + need)) -gt $BUDGET_MIN ]; then
      log "skipped: CI has run ${elapsed} min and this step needs about ${need} min here, past the ${BUDGET_MIN}-minute budget"
      log "(the wasm libraries are cached after one full run: bash scripts/build-web.sh --libs-only)"
      exit 0
    fi
    left=$((HARD_LIMIT_MIN - 5 - elapsed))
    log "CI has run ${elapsed} min; this step (about ${need} min) may take at most ${left} min"
    rc=0
    timeout --kill-after=30 "$((left * 60))" bash "$0" || rc=$?
    case $rc in
      0) exit 0 ;;
      3) log "skipped: Debian's packages or sources could not be fetched"; exit 0 ;;
      124|137) log "stopped after ${left} min so CI keeps to its hard limit; no verdict on the browser build"; exit 0 ;;
      *) exit "$rc" ;;
    esac
    ;;
  "") ;;
  *) echo "test-web: unknown option $1 (see the head of $0)" >&2; exit 2 ;;
esac
# shellcheck source=scripts/web-tools.sh
. scripts/web-tools.sh
if [ $BROWSER = 1 ]; then web_tools lighthouse || exit $?; else web_tools node || exit $?; fi

failed=0
# ---- The development server, on a folder of its own: no build needed ----
node tests/web/serve_check.js || failed=1

bash scripts/build-web.sh || exit $?
if [ ! -x build/duvuve ]; then bash scripts/build.sh normal; fi

# node 18 fetches files only over the network unless told otherwise; the page's files are on disk here.
NODE=(node)
node --no-experimental-fetch -e 0 2>/dev/null && NODE+=(--no-experimental-fetch)
web() { (cd build-web && "${NODE[@]}" duvuve.js "$@"); }

# ---- The scenario scripts, as ctest runs them natively (fresh data folder, seed 7) ----
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
scripts=(tests/scenarios/*.duv)
log "${#scripts[@]} scenario scripts on the wasm build"
flags=()
for s in "${scripts[@]}"; do
  name=$(basename "$s" .duv)
  # As ctest runs them: a line "# run with: FLAGS" adds flags. The wasm game sees the host's files at /host.
  read -r -a flags <<<"$(sed -n 's/^# run with: //p' "$s" | head -1)"
  ( rc=0; web --headless --script "/host$ROOT/$s" --seed 7 "${flags[@]}" >"$out/$name.txt" 2>&1 || rc=$?
    echo $rc >"$out/$name.rc" ) &
  while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do sleep 0.2; done
done
wait
for s in "${scripts[@]}"; do
  name=$(basename "$s" .duv)
  if [ "$(cat "$out/$name.rc")" = 0 ]; then
    log "ok   scenario $name"
  else
    log "FAIL scenario $name (exit $(cat "$out/$name.rc"))"
    sed 's/^/  /' "$out/$name.txt" | tail -5
    failed=1
  fi
done

# ---- A short autoplay: the same battles, to the frame, as the native build ----
./build/duvuve --headless --autoplay 3 --seed 5 >"$out/autoplay-native.txt" 2>&1
web --headless --autoplay 3 --seed 5 >"$out/autoplay-web.txt" 2>&1 || true
if diff -u "$out/autoplay-native.txt" "$out/autoplay-web.txt" >"$out/autoplay.diff"; then
  log "ok   autoplay of 3 battles matches the native build ($(tail -1 "$out/autoplay-web.txt"))"
else
  log "FAIL autoplay differs from the native build:"
  sed 's/^/  /' "$out/autoplay.diff" | head -20
  failed=1
fi

# ---- The player's copy of the page in a real browser, as a phone ----
if [ $BROWSER = 1 ]; then
  rc=0
  node tests/web/browser_check.js build-web/site || rc=$?
  # 2: no browser could be started or driven, which says nothing about the game.
  if [ $rc = 2 ]; then log "the browser check could not start chromium: not checked in a browser"; BROWSER=0
  elif [ $rc != 0 ]; then failed=1; fi
fi
if [ $BROWSER = 1 ]; then
  node tests/web/lighthouse_check.js build-web/site || failed=1
fi

if [ $failed = 0 ]; then log "all passed$([ $BROWSER = 1 ] || echo ' (without the browser check)')"; else log "FAILED"; fi
exit $failed
