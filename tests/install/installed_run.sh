#!/usr/bin/env bash
# The installed program on its own: installed into a temporary prefix, moved elsewhere, started from a
# folder with no assets, it plays a scripted battle; without its installed assets it refuses to start
# (it must never fall back to the source tree it was built from).
# Usage: installed_run.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1"
src="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "installed_run: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$tmp/first" >/dev/null
mv "$tmp/first" "$tmp/moved"
prefix="$tmp/moved"
for f in bin/duvuve share/duvuve/assets/ads.json share/applications/org.duvuve.duvuve.desktop \
         share/icons/hicolor/scalable/apps/duvuve.svg share/metainfo/org.duvuve.duvuve.metainfo.xml; do
  [ -e "$prefix/$f" ] || fail "the install lacks $f"
done
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$prefix/share/applications/org.duvuve.duvuve.desktop"; fi

mkdir "$tmp/elsewhere"
cp "$src/tests/scenarios/arena_win.duv" "$tmp/elsewhere/"
cd "$tmp/elsewhere"
unset DUVUVE_ASSETS

"$prefix/bin/duvuve" --version | grep -Eq '^duvuve [0-9]+\.[0-9]+\.[0-9]+\+[0-9a-z]+$' || fail "--version prints no version"
"$prefix/bin/duvuve" --headless --script arena_win.duv --seed 7 >battle.out 2>&1 || {
  cat battle.out
  fail "the installed program did not play the battle"
}

# A screenshot needs no display and says nothing alarming where no session is set up (cron, sudo, a
# container): no SDL_VIDEODRIVER, no display, no XDG_RUNTIME_DIR.
env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR \
  "$prefix/bin/duvuve" --screenshot shot.png --at 1 --data-dir "$tmp/shot-data" >shot.out 2>&1 || {
  cat shot.out
  fail "a screenshot without a display failed"
}
[ -s shot.png ] || fail "no screenshot was written"
if grep -qi "error" shot.out; then cat shot.out; fail "a screenshot without a display printed an error line"; fi

mv "$prefix/share/duvuve/assets" "$tmp/aside"
set +e
"$prefix/bin/duvuve" --headless --script arena_win.duv --seed 7 >missing.out 2>&1
rc=$?
set -e
[ "$rc" -eq 4 ] || { cat missing.out; fail "without its assets the program exited $rc, not 4 (start-up failure)"; }
grep -q "cannot find the game's assets" missing.out || { cat missing.out; fail "no clear line for missing assets"; }

# A developer's override is used as given.
DUVUVE_ASSETS="$tmp/aside" "$prefix/bin/duvuve" --headless --script arena_win.duv --seed 7 >override.out 2>&1 || {
  cat override.out
  fail "DUVUVE_ASSETS was not used"
}
echo "installed_run: installed, moved, played from $tmp/elsewhere; refuses to start without its assets"
