# Sourced by the scripts that drive the browser build (scripts/test-web.sh, bench/web_load.sh): makes sure
# what they run is there. Debian's node-ws (the DevTools connection) and chromium come from apt; with
# `web_tools lighthouse`, Lighthouse comes from npm as tests/web/package-lock.json pins it, never with a
# browser of its own; `web_tools node` is node alone. Returns 3 when a package cannot be had.
web_tools() {
  local sudo="" missing=() p
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  # A node and npm from elsewhere serve as well as Debian's.
  local packages=(node-ws)
  command -v node >/dev/null || packages+=(nodejs)
  [ -z "${CHROMIUM:-}" ] && [ "${1:-}" != node ] && packages+=(chromium)
  [ "${1:-}" = lighthouse ] && ! command -v npm >/dev/null && packages+=(npm)
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "web-tools: installing ${missing[*]}"
    $sudo apt-get update || return 3
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}" || return 3
  fi
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  if [ "${1:-}" = lighthouse ]; then
    local dir; dir="$(dirname "${BASH_SOURCE[0]}")/../tests/web"
    # Installed again only when the lock file changed since the last install.
    if ! cmp -s "$dir/package-lock.json" "$dir/node_modules/.package-lock.json.installed" 2>/dev/null; then
      echo "web-tools: installing Lighthouse from npm (tests/web/package-lock.json)"
      (cd "$dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --ignore-scripts >/dev/null) || return 3
      cp "$dir/package-lock.json" "$dir/node_modules/.package-lock.json.installed"
    fi
  fi
}
