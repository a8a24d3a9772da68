#!/usr/bin/env bash
# Configures and builds one flavour: normal (build/), sanitizer (build-asan/) or release (build-release/).
# Usage: scripts/build.sh [normal|asan|release]
set -euo pipefail
cd "$(dirname "$0")/.."
flavour="${1:-normal}"
jobs="$(nproc)"
case "$flavour" in
  # CI needs no debug information in the normal build; leaving it out saves a fifth of the compile time.
  normal)  dir=build;         args=(-DCMAKE_BUILD_TYPE=$([ "${CI:-}" = "true" ] && echo Release || echo RelWithDebInfo)) ;;
  asan)    dir=build-asan;    args=(-DCMAKE_BUILD_TYPE=Debug -DDUV_SANITIZE=ON -DDUV_BUILD_BENCH=OFF) ;;
  release) dir=build-release; args=(-DCMAKE_BUILD_TYPE=Release) ;;
  *) echo "build.sh: unknown flavour '$flavour' (normal, asan or release)" >&2; exit 2 ;;
esac
cmake -S . -B "$dir" "${args[@]}" >/dev/null
cmake --build "$dir" -j"$jobs"
echo "build: $flavour build ready in $dir/"
