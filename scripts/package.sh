#!/usr/bin/env bash
# Makes the Debian package with Debian's own tools (debhelper, dpkg-buildpackage) and checks it with lintian
# and, for the software-centre entry, appstreamcli. The package lands in build-deb/.
# Usage: scripts/package.sh [--no-check]
#
# The version carries the commit: 0.9.0+git<commit time, UTC, YYYYMMDDHHMMSS>.<commit>, so every commit gets
# its own version and a later commit always sorts above an earlier one for apt. The changelog in the package
# is debian/changelog with that snapshot's entry on top. DEBFULLNAME and DEBEMAIL, Debian's usual settings,
# replace the maintainer of debian/control for a build of your own.
set -euo pipefail
cd "$(dirname "$0")/.."
check=1
case "${1:-}" in
  --no-check) check=0 ;;
  -h|--help) sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  "") ;;
  *) echo "package.sh: unknown option '$1' (try --help)" >&2; exit 2 ;;
esac

bash scripts/setup.sh --package

upstream=$(sed -n 's/^project(duvuve VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
commit=$(git rev-parse --short=7 HEAD)
stamp=$(TZ=UTC git log -1 --format=%cd --date=format-local:%Y%m%d%H%M%S HEAD)
when=$(git log -1 --format=%cD HEAD)
version="${upstream}+git${stamp}.${commit}"
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "package.sh: note: the working tree has uncommitted changes; they go into ${version} as they are"
fi

out=build-deb
stage="$out/duvuve-$version"
rm -rf "$out"
mkdir -p "$stage"
# The tracked files as they are in the working tree: what a clean clone would build, plus local edits.
git ls-files -z | xargs -0 cp --parents -t "$stage"
# Without .git in the copy, the build takes the commit from here.
echo "$commit" >"$stage/debian/commit"

maintainer=$(sed -n 's/^Maintainer: //p' debian/control)
if [ -n "${DEBEMAIL:-}" ]; then
  maintainer="${DEBFULLNAME:-DuvUve developers} <${DEBEMAIL}>"
  sed -i "s/^Maintainer: .*/Maintainer: ${maintainer}/" "$stage/debian/control"
fi
subject=$(git log -1 --format=%s HEAD | cut -c1-60)
{
  printf 'duvuve (%s) unstable; urgency=medium\n\n' "$version"
  printf '  * Snapshot of commit %s:\n    %s\n\n' "$commit" "$subject"
  printf ' -- %s  %s\n\n' "$maintainer" "$when"
  cat debian/changelog
} >"$stage/debian/changelog"

launcher=""
if [ "${DUV_CCACHE:-1}" != "0" ] && command -v ccache >/dev/null; then
  launcher=ccache
  export CCACHE_BASEDIR="$PWD/$stage"
fi
echo "package.sh: building duvuve ${version}"
(cd "$stage" && DUV_CCACHE_LAUNCHER="$launcher" DEB_BUILD_OPTIONS="parallel=${DUV_JOBS:-$(nproc)} noddebs" \
  dpkg-buildpackage -b -us -uc >../build.log 2>&1) || { tail -40 "$out/build.log" >&2; echo "package.sh: the build failed; the whole log is $out/build.log" >&2; exit 1; }
deb=$(ls "$out"/duvuve_*.deb)
echo "package.sh: made $deb"

if [ $check = 1 ]; then
  # Every tag at warning level or above fails: errors and warnings, with no overrides.
  lintian --fail-on error,warning --display-info "$deb"
  echo "package.sh: lintian passed"
  appstreamcli validate --pedantic --no-net packaging/org.duvuve.duvuve.metainfo.xml
  desktop-file-validate packaging/org.duvuve.duvuve.desktop
  echo "package.sh: appstreamcli and desktop-file-validate passed"
fi
