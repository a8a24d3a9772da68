#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ (clang, address and undefined-behaviour sanitizers) in build-fuzz/,
# replays every input that once failed, then fuzzes each target for SECONDS (default 30) from its seeds.
# Usage: scripts/fuzz.sh [SECONDS]     FUZZ_JOBS=N runs N targets at a time (default: half the cores, 1-4).
# Inputs found new go to build-fuzz/corpus/<target>/; a failing one to build-fuzz/artifacts/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
case "$seconds" in
  ''|*[!0-9]*) echo "fuzz.sh: SECONDS must be a whole number, not '$seconds'" >&2; exit 2 ;;
esac
cores="$(nproc)"
jobs="${FUZZ_JOBS:-$(( cores / 2 < 1 ? 1 : (cores / 2 > 4 ? 4 : cores / 2) ))}"

bash scripts/setup.sh --fuzz
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache); fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDUV_FUZZ=ON \
  -DDUV_BUILD_TESTS=OFF -DDUV_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
# Only the fuzzers and the modules they read through, not the game.
cmake --build build-fuzz -j"$cores" --target duv_fuzzers

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
targets=()
for src in fuzz/Fuzz*.cpp; do targets+=("$(basename "$src" .cpp)"); done

# One target: its regressions once, then SECONDS of fuzzing. Writes its summary line to build-fuzz/logs/.
run_one() {
  local t="$1" bin="build-fuzz/fuzz/$1" log="build-fuzz/logs/$1.log"
  mkdir -p "build-fuzz/corpus/$t" "build-fuzz/artifacts/$t"
  cp -n "fuzz/corpus/$t"/* "build-fuzz/corpus/$t/" 2>/dev/null || true
  if ! "$bin" -runs=0 "fuzz/regressions/$t" >"$log" 2>&1; then
    echo "$t: FAILED on a regression input (see $log)"
    return 1
  fi
  if ! "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="build-fuzz/artifacts/$t/" "build-fuzz/corpus/$t" "fuzz/corpus/$t" >>"$log" 2>&1; then
    echo "$t: FAILED (see $log; the input is in build-fuzz/artifacts/$t/)"
    return 1
  fi
  local runs
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | tail -1 | grep -o '[0-9]*$')"
  echo "$t: ${runs:-?} runs in ${seconds} s, no failure"
}

mkdir -p build-fuzz/logs
echo "fuzz: ${#targets[@]} targets, ${seconds} s each, ${jobs} at a time"
failed=0
pids=()
names=()
for t in "${targets[@]}"; do
  run_one "$t" &
  pids+=("$!")
  names+=("$t")
  if [ "${#pids[@]}" -ge "$jobs" ]; then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
  fi
done
for p in "${pids[@]}"; do wait "$p" || failed=1; done
if [ "$failed" -ne 0 ]; then
  echo "fuzz: a target failed" >&2
  exit 1
fi
echo "fuzz: every target ran clean"
