#!/usr/bin/env bash
# One command for a newcomer: installs what is needed, builds, and starts the game.
# Extra arguments go to the game (try --help). Without a display, the built-in player shows a few battles.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh normal duvuve  # the game alone; scripts/test.sh builds the rest
if [ $# -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  echo "play.sh: no display here, so the built-in player fights three battles instead (see --help)"
  exec ./build/duvuve --headless --autoplay 3
fi
exec ./build/duvuve "$@"
