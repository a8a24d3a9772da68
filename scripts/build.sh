#!/usr/bin/env bash
# Configures and builds one flavour: normal (build/), sanitizer (build-asan/) or release (build-release/).
# Usage: scripts/build.sh [normal|asan|release] [target...]   (no target: everything)
# New build folders use Ninja; ccache is used when it is installed (its cache lives outside the clone, in
# CCACHE_DIR or ~/.cache/ccache; DUV_CCACHE=0 turns it off). A folder made earlier keeps its generator.
set -euo pipefail
cd "$(dirname "$0")/.."
flavour="${1:-normal}"
if [ $# -gt 0 ]; then shift; fi
targets=("$@")
jobs="${DUV_JOBS:-$(nproc)}"  # DUV_JOBS: fewer compile jobs on a shared machine
case "$flavour" in
  # CI needs no debug information in the normal build; leaving it out saves a fifth of the compile time.
  # The test programs compile in batches (cmake/UnityBuild.cmake), which halves their compile time; the same
  # here as in CI, so a name two test files share shows before CI does. The debug checks are on: the tests
  # (scripts/test.sh, CI) stop at a misuse of the engine where it happens; only the release flavour drops them.
  normal)  dir=build;         args=(-DCMAKE_BUILD_TYPE=$([ "${CI:-}" = "true" ] && echo Release || echo RelWithDebInfo)
                                    -DDUV_UNITY_TESTS=ON -DDUV_CHECKS=ON) ;;
  # Compiled in batches (cmake/UnityBuild.cmake): the sanitizer build is a whole-build check, not an edit loop.
  asan)    dir=build-asan;    args=(-DCMAKE_BUILD_TYPE=Debug -DDUV_SANITIZE=ON -DDUV_BUILD_BENCH=OFF -DDUV_UNITY_BUILD=ON) ;;
  release) dir=build-release; args=(-DCMAKE_BUILD_TYPE=Release) ;;
  *) echo "build.sh: unknown flavour '$flavour' (normal, asan or release)" >&2; exit 2 ;;
esac
if [ ! -f "$dir/CMakeCache.txt" ] && command -v ninja >/dev/null; then args+=(-G Ninja); fi
if [ "${DUV_CCACHE:-1}" != "0" ] && command -v ccache >/dev/null; then
  args+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Paths below the clone are hashed relative to it, so another clone (CI makes a fresh one in a new folder
  # every run) finds the same entries. CI also leaves the build folder out of the hash: its debug
  # information may then name another clone's folder, which nobody reads there.
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
  if [ "${CI:-}" = "true" ]; then export CCACHE_NOHASHDIR=1; fi
else
  args+=(-UCMAKE_C_COMPILER_LAUNCHER -UCMAKE_CXX_COMPILER_LAUNCHER)
fi
cmake -S . -B "$dir" "${args[@]}" >/dev/null
build=(cmake --build "$dir" -j"$jobs")
if [ ${#targets[@]} -gt 0 ]; then build+=(--target "${targets[@]}"); fi
"${build[@]}"
echo "build: $flavour build ready in $dir/${targets[*]:+ (${targets[*]})}"
