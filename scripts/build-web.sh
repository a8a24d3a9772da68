#!/usr/bin/env bash
# Builds the browser version of the game into build-web/ with Debian's own toolchain (emscripten).
# The libraries the game links (SDL2, SDL2_ttf, SDL2_mixer, freetype, Bullet, SQLite) are
# built for wasm from Debian's sources once, into a cache outside the clone, keyed by their versions:
#   ${DUV_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/duvuve-web}
# Usage: scripts/build-web.sh [--libs-only | --cache-status]   (DUV_WEB_JOBS=N parallel jobs, default 6)
#   --cache-status prints "ready" when the libraries of today's versions are cached, else "missing".
# Exit 3: the machine could not get Debian's packages or sources (no mirror); anything else is a build fault.
set -euo pipefail
SELF=$(realpath "$0")
cd "$(dirname "$0")/.."
ROOT=$PWD
JOBS=${DUV_WEB_JOBS:-6}
CACHE_ROOT=${DUV_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/duvuve-web}
OUT=$ROOT/build-web
LIBS_ONLY=0
STATUS_ONLY=0
case "${1:-}" in
  --libs-only) LIBS_ONLY=1 ;;
  --cache-status) STATUS_ONLY=1 ;;
  "") ;;
  *) echo "build-web: unknown option $1 (see the head of $0)" >&2; exit 2 ;;
esac

log() { echo "build-web: $*"; }
no_mirror() { echo "build-web: $* (Debian's mirror is out of reach?)" >&2; exit 3; }
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# ---- Tools ----
PACKAGES=(emscripten python3-fonttools dpkg-dev tcl build-essential cmake ninja-build nodejs gzip
          nlohmann-json3-dev libcli11-dev libstb-dev fonts-noto-cjk fonts-noto-cjk-extra binaryen librsvg2-bin brotli)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  [ $STATUS_ONLY = 1 ] && { echo missing; exit 0; }
  log "installing ${missing[*]}"
  $SUDO apt-get update || no_mirror "apt-get update failed"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}" \
    || no_mirror "could not install ${missing[*]}"
fi

# emscripten's JavaScript passes need Debian's node modules (acorn), which a node from elsewhere does not see.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# ---- Debian's sources ----
# Source packages and the parts of them the game uses.
SOURCES=(libsdl2 libsdl2-ttf libsdl2-mixer freetype bullet sqlite3)

have_deb_src() { apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:'; }
if ! have_deb_src; then
  [ $STATUS_ONLY = 1 ] && { echo missing; exit 0; }
  # A deb-src twin of every deb entry apt already has, so the sources come from the same mirror and suite.
  src=/etc/apt/sources.list.d/duvuve-deb-src.sources
  log "adding source entries to apt ($src)"
  tmp=$(mktemp) tmplist=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    sed -n 's/^Types: *deb *$/Types: deb-src/;p' "$f" >>"$tmp"
    echo >>"$tmp"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -e "$f" ] || continue
    grep -E '^deb ' "$f" | sed 's/^deb /deb-src /' >>"$tmplist" || true
  done
  if grep -q '^Types: deb-src' "$tmp"; then $SUDO install -m 644 "$tmp" "$src"; fi
  if [ -s "$tmplist" ]; then $SUDO install -m 644 "$tmplist" "${src%.sources}.list"; fi
  rm -f "$tmp" "$tmplist"
  $SUDO apt-get update || no_mirror "apt-get update failed"
  have_deb_src || no_mirror "apt has no source entries; add a deb-src line for your mirror"
fi

version_of() { apt-cache showsrc "$1" | sed -n 's/^Version: //p' | sort -V | tail -1; }
key="emsdk-$(emcc --version 2>/dev/null | sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p')"
for s in "${SOURCES[@]}"; do key="$key-$s-$(version_of "$s")"; done
# The recipe below is part of the key, so a changed library build starts a fresh cache.
key="$key-$(sed -n '/^# ---- Library recipes/,/^# ---- End of library recipes/p' "$SELF" | sha1sum | cut -c1-10)"
CACHE=$CACHE_ROOT/$(echo "$key" | sha1sum | cut -c1-16)
PREFIX=$CACHE/prefix
if [ $STATUS_ONLY = 1 ]; then
  if [ -f "$CACHE/ready" ]; then echo ready; else echo missing; fi
  exit 0
fi

fetch() {  # fetch <source package>: Debian's source with Debian's patches; prints its folder
  local pkg=$1 dir=$CACHE/src/$1
  if [ ! -f "$dir/done" ]; then
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && apt-get source -q "$pkg" >fetch.log 2>&1) || { cat "$dir/fetch.log" >&2; no_mirror "apt-get source $pkg failed"; }
    find "$dir" -mindepth 1 -maxdepth 1 -type d | head -1 >"$dir/done"
  fi
  cat "$dir/done"
}

# ---- Library recipes ----
EMFLAGS="-O2"

build_sdl2() {
  # Compiled straight from its sources with SDL's own emscripten configuration (include/SDL_config.h picks
  # SDL_config_emscripten.h): SDL's CMake would spend minutes linking a test program for each of its ~160
  # checks. The game uses video, events, audio and timers; the rest is there as SDL's stubs.
  local s; s=$(fetch libsdl2)
  local dirs=(. atomic audio audio/disk audio/dummy audio/emscripten cpuinfo dynapi events file filesystem/emscripten
              haptic haptic/dummy hidapi joystick joystick/emscripten libm loadso/dlopen locale locale/emscripten
              misc misc/emscripten power power/emscripten render render/opengles2 render/software sensor
              sensor/dummy stdlib thread thread/generic timer timer/unix video video/emscripten video/yuv2rgb)
  local files=() d f
  for d in "${dirs[@]}"; do
    for f in "$s/src/$d"/*.c; do [ -e "$f" ] && files+=("$f"); done
  done
  compile_lib SDL2 -I"$s/include" -- "${files[@]}"
  mkdir -p "$PREFIX/include/SDL2"
  install -m 644 "$s"/include/*.h "$PREFIX/include/SDL2/"
}

build_freetype() {
  local s; s=$(fetch freetype)
  emcmake cmake -S "$s" -B "$CACHE/obj/freetype" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DCMAKE_C_FLAGS="$EMFLAGS" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON >/dev/null
  cmake --build "$CACHE/obj/freetype" -j"$JOBS" >/dev/null
  cmake --install "$CACHE/obj/freetype" >/dev/null
}

# A few-file library compiled straight into a static archive: compile_lib <name> <cflags...> -- <sources...>
compile_lib() {
  local name=$1; shift
  local flags=() srcs=()
  while [ "$1" != "--" ]; do flags+=("$1"); shift; done; shift
  srcs=("$@")
  local obj=$CACHE/obj/$name; mkdir -p "$obj"
  local objs=() i=0 pids=()
  for f in "${srcs[@]}"; do
    local o="$obj/$i-$(basename "$f").o"; i=$((i + 1)); objs+=("$o")
    local cc=emcc; case $f in *.cpp|*.cc) cc=em++ ;; esac
    $cc $EMFLAGS "${flags[@]}" -c "$f" -o "$o" &
    pids+=($!)
    if [ ${#pids[@]} -ge "$JOBS" ]; then wait "${pids[0]}"; pids=("${pids[@]:1}"); fi
  done
  for p in "${pids[@]}"; do wait "$p"; done
  mkdir -p "$PREFIX/lib"
  rm -f "$PREFIX/lib/lib$name.a"
  emar rcs "$PREFIX/lib/lib$name.a" "${objs[@]}"
}

build_sdl2_ttf() {
  local s; s=$(fetch libsdl2-ttf)
  compile_lib SDL2_ttf -I"$PREFIX/include/SDL2" -I"$PREFIX/include/freetype2" -- "$s/SDL_ttf.c"
  install -m 644 "$s/SDL_ttf.h" "$PREFIX/include/SDL2/"
}

build_sdl2_mixer() {
  # No codecs: the game plays only the chunks it synthesises.
  local s; s=$(fetch libsdl2-mixer)
  compile_lib SDL2_mixer -I"$PREFIX/include/SDL2" -I"$s/include" -I"$s/src" -I"$s/src/codecs" -- \
    "$s"/src/mixer.c "$s"/src/music.c "$s"/src/effect_position.c "$s"/src/effect_stereoreverse.c \
    "$s"/src/effects_internal.c "$s"/src/utils.c "$s"/src/codecs/load_aiff.c "$s"/src/codecs/load_voc.c \
    "$s"/src/codecs/music_wav.c
  install -m 644 "$s/include/SDL_mixer.h" "$PREFIX/include/SDL2/"
}

build_bullet() {
  # The three libraries the game links, in the precision Debian's native package uses (single).
  local s; s=$(fetch bullet)
  emcmake cmake -S "$s" -B "$CACHE/obj/bullet" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DCMAKE_CXX_FLAGS="$EMFLAGS" -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF \
    -DINSTALL_LIBS=ON -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF >/dev/null
  cmake --build "$CACHE/obj/bullet" -j"$JOBS" --target BulletDynamics BulletCollision LinearMath >/dev/null
  mkdir -p "$PREFIX/lib" "$PREFIX/include/bullet"
  find "$CACHE/obj/bullet/src" -name 'lib*.a' -exec cp {} "$PREFIX/lib/" \;
  (cd "$s/src" && find . -name '*.h' -exec install -D -m 644 {} "$PREFIX/include/bullet/{}" \;)
}

build_sqlite() {
  # Debian's source holds the canonical tree: the one-file form is made with the host compiler and tcl.
  local s; s=$(fetch sqlite3)
  local gen=$CACHE/obj/sqlite-gen
  if [ ! -f "$gen/sqlite3.c" ]; then
    rm -rf "$gen" && mkdir -p "$gen"
    (cd "$gen" && "$s/configure" --disable-tcl >/dev/null && make -j"$JOBS" sqlite3.c >/dev/null)
  fi
  compile_lib sqlite3 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_MEMSTATUS=0 -- "$gen/sqlite3.c"
  install -m 644 "$gen/sqlite3.h" "$PREFIX/include/"
}

build_headers() {
  # nlohmann-json and stb are header-only: Debian's packaged headers serve the wasm build as they are;
  # stb's PNG writer is compiled once from its header, as Debian's libstb does.
  mkdir -p "$PREFIX/include/stb" "$CACHE/obj/stb"
  cp -r /usr/include/nlohmann "$PREFIX/include/"
  cp /usr/include/stb/*.h "$PREFIX/include/stb/"
  printf '#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n' >"$CACHE/obj/stb/stb.c"
  compile_lib stb -I"$PREFIX/include/stb" -- "$CACHE/obj/stb/stb.c"
}
# ---- End of library recipes ----

if [ ! -f "$CACHE/ready" ]; then
  log "building the libraries for wasm into $CACHE (once per set of versions)"
  mkdir -p "$CACHE"
  start=$SECONDS
  step=0
  libs=(sdl2 freetype sdl2_ttf sdl2_mixer bullet sqlite headers)
  for lib in "${libs[@]}"; do
    step=$((step + 1))
    log "  [$step/${#libs[@]}] $lib"
    "build_$lib"
  done
  echo "$key" >"$CACHE/ready"
  log "libraries built in $((SECONDS - start)) s"
else
  log "libraries from the cache $CACHE"
fi
[ $LIBS_ONLY = 1 ] && exit 0

# ---- The game ----
mkdir -p "$OUT"
/usr/bin/python3 "$ROOT/scripts/make_font.py" "$ROOT" "$OUT/font"
launcher=()
if [ "${DUV_CCACHE:-1}" != "0" ] && command -v ccache >/dev/null; then
  # As scripts/build.sh: entries hashed relative to the clone, so a fresh clone finds them.
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ROOT}"
  if [ "${CI:-}" = "true" ]; then export CCACHE_NOHASHDIR=1; fi
else
  launcher=(-UCMAKE_C_COMPILER_LAUNCHER -UCMAKE_CXX_COMPILER_LAUNCHER)
fi
emcmake cmake -S "$ROOT" -B "$OUT/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDUV_WEB_PREFIX="$PREFIX" "${launcher[@]}" \
  -DDUV_WEB_FONTS="$OUT/font/fonts.txt" -DDUV_BUILD_TESTS=OFF -DDUV_BUILD_BENCH=OFF -DDUV_ASSET_SOURCE_DIR= >/dev/null
cmake --build "$OUT/cmake" -j"$JOBS"
cp "$OUT/cmake/duvuve.js" "$OUT/cmake/duvuve.wasm" "$OUT/cmake/duvuve.data" "$OUT/"
# The player's copy: hashed names, the page, its offline worker, manifest and icons, precompressed.
/usr/bin/python3 "$ROOT/scripts/make_web_site.py" "$ROOT" "$OUT" "$OUT/site"
br=0
for f in "$OUT"/site/index.html "$OUT"/site/page.*.js "$OUT"/site/duvuve.*.js "$OUT"/site/duvuve.*.wasm "$OUT"/site/duvuve.*.data; do
  br=$((br + $(stat -c %s "$f.br")))
done
log "built $OUT/site: $(du -b "$OUT/duvuve.wasm" | cut -f1) B wasm, $(du -b "$OUT/duvuve.data" | cut -f1) B data, $br B of the page, script, wasm and data as brotli"
