#!/usr/bin/env bash
# One command for a newcomer: installs what is needed, builds, and runs every test.
# Usage: scripts/test.sh [--sanitize]
set -euo pipefail
cd "$(dirname "$0")/.."
flavour=normal
dir=build
if [ "${1:-}" = "--sanitize" ]; then flavour=asan; dir=build-asan; fi
bash scripts/setup.sh
bash scripts/build.sh "$flavour"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
ctest --test-dir "$dir" --output-on-failure -j"$(nproc)"
