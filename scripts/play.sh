#!/usr/bin/env bash
# One command for a newcomer: installs what is needed, builds, and starts the game.
# Extra arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh normal
exec ./build/duvuve "$@"
