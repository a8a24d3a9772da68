# Sourced by the benchmark scripts that run the game itself (cold_start.sh, memory.sh).
# duv_game_bench NAME [build folder]: finds the built program (the folder given, else build-release/, then
# build/), sets `bin` to its absolute path, selects the offscreen video and dummy audio drivers, and sets
# `pin`: with CORES=N, a taskset prefix for cores 0..N-1 (or the list in CPUS) and as many rasteriser threads.
duv_game_bench() {
  local name="$1" dir="${2:-}" d
  if [ -z "$dir" ]; then
    for d in build-release build; do
      if [ -x "$d/duvuve" ]; then dir="$d"; break; fi
    done
  fi
  bin="$(realpath -m "${dir:-build}/duvuve")"
  if [ ! -x "$bin" ]; then
    echo "$name: $bin is not built (scripts/build.sh release duvuve)" >&2
    exit 2
  fi
  export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
  pin=()
  if [ -n "${CORES:-}" ]; then
    export LP_NUM_THREADS="$CORES"
    pin=(taskset -c "${CPUS:-0-$((CORES - 1))}")
  fi
}
