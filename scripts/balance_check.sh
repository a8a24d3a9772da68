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
# The policies come from the program's own table, so a new one is checked without an edit here.
policies="$("$build/duvuve" --policy list | awk '{print $1}')"
[ -n "$policies" ] || { echo "balance check: --policy list printed no policy" >&2; exit 1; }
count=$(echo "$policies" | wc -l)
names="$(echo "$policies" | paste -sd'|')"
fail() { echo "balance check: $*" >&2; cat "$out/log.txt" >&2; exit 1; }
header="level,policy,battles,won,lost,timeouts,median_seconds,p95_seconds,revives,kills_by_bots"
header="$header,won_without_revive,longest_seconds"
# Two store profiles and both revive modes that differ from the default, over the same small grid.
for run in "buys network" "first-top never" "best-top always"; do
  read -r store revive <<<"$run"
  "$build/duvuve" --balance --out "$out" --levels 1,10,30,60 --battles 4 --policy all --seed 5 --limit 180 \
    --store "$store" --revive "$revive" >"$out/log.txt"
  csv="$out/balance.csv"
  [ -s "$csv" ] || fail "no balance.csv ($run)"
  [ "$(head -n1 "$csv")" = "$header" ] || fail "the CSV header is wrong"
  [ "$(tail -n +2 "$csv" | wc -l)" -eq $((4 * count)) ] || fail "want $((4 * count)) rows (4 levels x $count policies)"
  awk -F, -v names="^($names)\$" -v revive="$revive" 'NR > 1 {
    if (NF != 12 || $1 !~ /^[0-9]+$/ || $2 !~ names) exit 1
    for (i = 3; i <= 6; ++i) if ($i !~ /^[0-9]+$/) exit 1
    if ($7 !~ /^[0-9]+\.[0-9]$/ || $8 !~ /^[0-9]+\.[0-9]$/ || $9 !~ /^[0-9]+$/ || $10 !~ /^[0-9]+$/) exit 1
    if ($11 !~ /^[0-9]+$/ || $12 !~ /^[0-9]+\.[0-9]$/) exit 1
    if ($3 != 4 || $4 + $5 + $6 != $3 || $7 + 0 > $8 + 0 || $8 + 0 > $12 + 0 || $11 > $4) exit 1
    if (revive == "never" && ($9 != 0 || $11 != $4)) exit 1
  }' "$csv" || fail "a CSV row is not well formed ($run)"
done
html="$out/balance.html"
[ -s "$html" ] || fail "no balance.html"
grep -q '<svg' "$html" && tail -n1 "$html" | grep -q '</html>' || fail "the page has no chart or is cut short"
if grep -Eq '<script|src=|href=' "$html"; then fail "the page loads something from elsewhere"; fi
grep -q 'best-top' "$html" || fail "the page does not name its store profile"
echo "balance check: clean exit, 3 runs of $(tail -n +2 "$csv" | wc -l) rows, page of $(wc -c <"$html") bytes"
