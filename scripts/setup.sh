#!/usr/bin/env bash
# Installs every Debian package the project needs. Safe to run again.
# Usage: scripts/setup.sh [--fuzz|--lint|--package]   (--fuzz adds clang and its sanitizer and libFuzzer
#        runtime, --lint clang-format and clang-tidy, --package Debian's packaging and checking tools)
set -euo pipefail
PACKAGES=(
  build-essential cmake pkg-config git ninja-build ccache
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbullet-dev
  libgles-dev libegl-dev libepoxy-dev libgl1-mesa-dri
  xvfb xauth
  fonts-wqy-microhei fonts-noto-cjk fonts-noto-cjk-extra
  libimgui-dev nlohmann-json3-dev libcli11-dev libsqlite3-dev sqlite3 libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  ffmpeg
  libunibreak-dev libfontconfig-dev
)
if [ "${1:-}" = "--fuzz" ]; then PACKAGES+=(clang libclang-rt-14-dev ninja-build); fi
if [ "${1:-}" = "--lint" ]; then PACKAGES+=(clang-format clang-tidy); fi
if [ "${1:-}" = "--package" ]; then PACKAGES+=(debhelper dpkg-dev help2man lintian appstream desktop-file-utils); fi
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#PACKAGES[@]} packages present"
  exit 0
fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "setup: these Debian packages are missing: ${missing[*]}" >&2
    echo "setup: installing them needs root, and this user is not root and has no sudo. Either" >&2
    echo "setup:   - as root, install sudo and give this user the right to use it:" >&2
    echo "setup:       su -c 'apt-get update && apt-get install -y sudo && usermod -aG sudo $(id -un)'" >&2
    echo "setup:     then log in again and run this script once more, or" >&2
    echo "setup:   - as root, install the packages yourself:" >&2
    echo "setup:       su -c 'apt-get update && apt-get install -y ${missing[*]}'" >&2
    exit 1
  fi
  SUDO="sudo"
fi
echo "setup: installing ${missing[*]}"
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${PACKAGES[@]}"
