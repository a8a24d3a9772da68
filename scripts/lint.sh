#!/usr/bin/env bash
# The code's form and its commonest faults: clang-format over every C++ file, then the checks of
# .clang-tidy over our own sources (use after move, dangling handles, null dereferences, …).
# Usage: scripts/lint.sh [build folder with compile_commands.json, default build]
#        scripts/lint.sh --fix   rewrites the files clang-format would change, and stops there.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  echo "lint: formatted ${#files[@]} files"
  exit 0
fi
dir="${1:-build}"
command -v clang-format >/dev/null && command -v run-clang-tidy >/dev/null || bash scripts/setup.sh --lint
if ! clang-format --dry-run --Werror "${files[@]}"; then
  echo "lint: the files above do not match .clang-format; scripts/lint.sh --fix formats them" >&2
  exit 1
fi
echo "lint: ${#files[@]} files match .clang-format"
[ -f "$dir/compile_commands.json" ] || { echo "lint: $dir/compile_commands.json is missing: build first" >&2; exit 2; }
# g++'s own warning switches mean nothing to clang; the checks are what matter here.
run-clang-tidy -quiet -p "$dir" -j"$(nproc)" -extra-arg=-Wno-unknown-warning-option \
  "^$PWD/(app|game|content|platform)/" >"$dir/clang-tidy.log" 2>&1 || {
  sed 's/\x1b\[[0-9;]*m//g' "$dir/clang-tidy.log" | grep -E "(warning|error):" | sort -u >&2
  echo "lint: clang-tidy found the faults above (full output in $dir/clang-tidy.log)" >&2
  exit 1
}
echo "lint: clang-tidy found nothing"
