#!/usr/bin/env bash
# Serves the browser build on this machine for a person to play: builds it first when it is missing.
# Usage: scripts/serve-web.sh [port]   (default 8080; then open http://127.0.0.1:PORT/, add ?dev=1 for the
# testers' panels)
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8080}
case $port in *[!0-9]*|"") echo "serve-web: the port must be a number, not '$port'" >&2; exit 2 ;; esac
if [ ! -f build-web/index.html ] || [ ! -f build-web/duvuve.wasm ]; then bash scripts/build-web.sh; fi
exec node scripts/serve-web.js build-web "$port"
