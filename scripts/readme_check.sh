#!/usr/bin/env bash
# Runs the README's commands as written, so that the README cannot drift from the project: every fenced
# block that follows a line `<!-- ci -->` runs, in the order of the page, from the clone's top folder, in
# one shell (a block may use what an earlier one made). `~` is a fresh folder for the run, so installs into
# ~/.local and the game's data stay out of the real home. Stops at the first command that fails, naming
# the README line of its block.
# Usage: scripts/readme_check.sh [--list]   (--list prints the blocks and runs nothing)
#
# Two commands are left out on purpose: `bash scripts/test.sh` (.ci/run's first step runs exactly that) and
# anything after it in its block is still run. The Debian package that a block installs is removed again
# at the end when it was not installed before.
set -euo pipefail
cd "$(dirname "$0")/.."
readme=README.md

# Prints each marked block as "@@ LINE" followed by its lines, with a list's indentation taken off.
blocks() {
  awk '
    /^[[:space:]]*<!-- ci -->[[:space:]]*$/ { armed = 1; next }
    armed && /^[[:space:]]*```/ && !inside {
      match($0, /^[[:space:]]*/); indent = RLENGTH; inside = 1; armed = 0
      print "@@ " NR; next
    }
    inside && /^[[:space:]]*```[[:space:]]*$/ { inside = 0; next }
    inside { print substr($0, indent + 1); next }
    armed && NF { armed = 0 }
  ' "$readme"
}

if [ "${1:-}" = "--list" ]; then blocks; exit 0; fi
if [ $# -gt 0 ]; then echo "readme_check: unknown option '$1' (try --list)" >&2; exit 2; fi

home=$(mktemp -d)
had_package=0
dpkg-query -W -f='${Status}' duvuve 2>/dev/null | grep -q "install ok installed" && had_package=1
cleanup() {
  rm -rf "$home" run.duvr ko.gif shot.png
  if [ $had_package = 0 ] && dpkg-query -W -f='${Status}' duvuve 2>/dev/null | grep -q "install ok installed"; then
    if [ "$(id -u)" -eq 0 ]; then apt-get remove -y -q duvuve >/dev/null; else sudo apt-get remove -y -q duvuve >/dev/null; fi
  fi
}
trap cleanup EXIT

script="$home/readme.sh"
{
  echo 'set -euo pipefail'
  # Root on a machine without sudo (a CI container) runs the README's sudo lines itself.
  echo 'if ! command -v sudo >/dev/null && [ "$(id -u)" -eq 0 ]; then sudo() { "$@"; }; fi'
  blocks | while IFS= read -r line; do
    case "$line" in
      "@@ "*) n=${line#@@ }; printf 'echo "readme_check: README.md line %s" >&2\n' "$n" ;;
      "bash scripts/test.sh"*) printf '# left out: .ci/run runs scripts/test.sh itself\n' ;;
      # The README gives root's line; anyone else runs it through sudo.
      "apt-get "*) if [ "$(id -u)" -eq 0 ]; then printf '%s\n' "$line"; else printf 'sudo %s\n' "${line//&& apt-get/\&\& sudo apt-get}"; fi ;;
      *) printf '%s\n' "$line" ;;
    esac
  done
} >"$script"
count=$(grep -c '^echo "readme_check' "$script" || true)
[ "$count" -gt 0 ] || { echo "readme_check: no block in $readme follows a <!-- ci --> line" >&2; exit 1; }

echo "readme_check: running $count blocks of $readme"
HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_STATE_HOME="$home/.local/state" \
  SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" bash "$script" </dev/null >"$home/out.log" 2>&1 || {
  tail -30 "$home/out.log" >&2
  echo "readme_check: a command of the README failed (the line above names its block)" >&2
  exit 1
}
echo "readme_check: every marked command of $readme ran"
