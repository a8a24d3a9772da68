#!/usr/bin/env bash
# Serves the player's copy of the browser build (build-web/site) on this machine for a person to play,
# with the headers a production server should send (scripts/serve-web.js); builds it first when it is
# missing. Usage: scripts/serve-web.sh [port]   (default 8080; then open http://localhost:PORT/)
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8080}
case $port in *[!0-9]*|"") echo "serve-web: the port must be a number, not '$port'" >&2; exit 2 ;; esac
if [ ! -f build-web/site/index.html ]; then bash scripts/build-web.sh; fi
exec node scripts/serve-web.js build-web/site "$port"
