#!/usr/bin/env bash
# A small run of the balance simulator (a few levels, a few battles, every policy), checked for a clean
# exit and well-formed files. The full table is a benchmark run by hand (docs/balance.md).
# Usage: scripts/balance_check.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
"$build/duvuve" --balance --out "$out" --levels 1,10,30,60 --battles 4 --policy all --seed 5 --limit 180 \
  >"$out/log.txt"
fail() { echo "balance check: $*" >&2; cat "$out/log.txt" >&2; exit 1; }
csv="$out/balance.csv"
[ -s "$csv" ] || fail "no balance.csv"
header="level,policy,battles,won,lost,timeouts,median_seconds,p95_seconds,revives,kills_by_bots"
[ "$(head -n1 "$csv")" = "$header" ] ||
  fail "the CSV header is wrong"
[ "$(tail -n +2 "$csv" | wc -l)" -eq 12 ] || fail "want 12 rows (4 levels x 3 policies)"
awk -F, 'NR > 1 {
  if (NF != 10 || $1 !~ /^[0-9]+$/ || $2 !~ /^(expert|casual|novice)$/) exit 1
  for (i = 3; i <= 6; ++i) if ($i !~ /^[0-9]+$/) exit 1
  if ($7 !~ /^[0-9]+\.[0-9]$/ || $8 !~ /^[0-9]+\.[0-9]$/ || $9 !~ /^[0-9]+$/ || $10 !~ /^[0-9]+$/) exit 1
  if ($3 != 4 || $4 + $5 + $6 != $3 || $7 + 0 > $8 + 0) exit 1
}' "$csv" || fail "a CSV row is not well formed"
html="$out/balance.html"
[ -s "$html" ] || fail "no balance.html"
grep -q '<svg' "$html" && tail -n1 "$html" | grep -q '</html>' || fail "the page has no chart or is cut short"
if grep -Eq '<script|src=|href=' "$html"; then fail "the page loads something from elsewhere"; fi
echo "balance check: clean exit, $(tail -n +2 "$csv" | wc -l) rows, page of $(wc -c <"$html") bytes"
