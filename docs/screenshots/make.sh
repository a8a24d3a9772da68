#!/usr/bin/env bash
# Makes every picture in this folder with the game's own `screenshot` script command, one per screen, with
# no display needed. Some screens come only later in a player's progress (the level notice, the
# arena-unlock popup, a battle of 20 bots): their runs start from a saved state, written with Python's
# sqlite3 module into the game's preference store of a fresh data folder.
# The pictures are at the phone's own 1080 × 1920 (the tall ones at 1080 × 2400, the wide ones at 1920 × 1080),
# where text sizes and hit areas read as a player's phone shows them.
# Usage: docs/screenshots/make.sh [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/../.."
game="${1:-build}/duvuve"
[ -x "$game" ] || { echo "make.sh: $game is not built" >&2; exit 2; }
out="$PWD/docs/screenshots"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

run() {  # run NAME [DATA_DIR]: plays $work/NAME.duv
  local args=(--script "$work/$1.duv" --seed 7 --window-size 1080x1920)
  [ -n "${2:-}" ] && args+=(--data-dir "$2")
  "$game" "${args[@]}" >"$work/$1.log" 2>&1 || { cat "$work/$1.log" >&2; exit 1; }
}
# state NAME KEY=VALUE...: a data folder after a first start, with those preferences changed.
state() {
  local dir="$work/$1"
  shift
  mkdir -p "$dir"
  printf 'wait 3\nads close\nframes 1\n' >"$work/init.duv"
  "$game" --headless --script "$work/init.duv" --data-dir "$dir" >/dev/null 2>&1
  python3 - "$dir/prefs.db" "$@" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
for pair in sys.argv[2:]:
    key, value = pair.split("=", 1)
    db.execute("UPDATE prefs SET value = ? WHERE key = ?", (value, key))
db.commit()
PY
}

cat >"$work/home.duv" <<EOF
wait 0.3
screenshot $out/launch.png
wait 2.7
screenshot $out/splash-ad.png
ads close
frames 1
screenshot $out/first-run.png
tap MainUI/Startui/btn_fire
wait 1
screenshot $out/main-screen.png
tap MainUI/btn_select
wait 0.5
screenshot $out/shop.png
tap SelectUI/btn_right
wait 0.3
tap SelectUI/btn_buy
wait 0.2
screenshot $out/shop-locked-top.png
wait 2
tap SelectUI/tab_scene
tap SelectUI/btn_right2
wait 0.3
screenshot $out/shop-locked-arena.png
EOF
run home

# The level-1 victory of the scenario tests, with pictures along the way at unchanged timing.
python3 - "$out" tests/scenarios/arena_win.duv >"$work/win.duv" <<'PY'
import re, sys
out, lines = sys.argv[1], open(sys.argv[2]).read().splitlines()
found = set()
result = []
for i, line in enumerate(lines):
    wait = re.fullmatch(r"wait ([0-9.]+)", line)
    if "entry" not in found and wait and i > 0 and lines[i - 1] == "tap MainUI/btn_game":
        # Half way through matchmaking, then the fight under way: the same time in all.
        rest = float(wait.group(1)) - 1.5
        result += ["wait 1.5", f"screenshot {out}/matchmaking.png", f"wait {rest:g}", f"screenshot {out}/battle.png"]
        found.add("entry")
    elif "knock" not in found and line == "expect state enemy_total_number 1":
        result.append(f"screenshot {out}/knock-out.png")  # within the wait in which the first bot went out
        found.add("knock")
    elif "victory" not in found and line == "expect visible SuccessUI true":
        result.append(f"screenshot {out}/victory.png")
        found.add("victory")
    elif "zoom" not in found and "knock" in found and line == "wait 3":
        # The victory's zoom near its end, at full field-of-view narrowing.
        result += ["wait 1.8", f"screenshot {out}/victory-zoom.png", "wait 1.2"]
        found.add("zoom")
    elif "home" not in found and i > 0 and lines[i - 1] == "tap SuccessUI/btn_jixu" and line == "wait 2":
        # The way home while the camera is still flying back.
        result += ["wait 0.3", f"screenshot {out}/way-home.png", "wait 1.7"]
        found.add("home")
    elif not line.startswith("expect"):
        result.append(line)
missing = {"entry", "knock", "victory", "zoom", "home"} - found
if missing:
    sys.exit("make.sh: arena_win.duv no longer has the lines for " + ", ".join(sorted(missing)))
print("\n".join(result))
PY
run win

cat >"$work/lose.duv" <<EOF
wait 3
ads close
frames 1
tap MainUI/Startui/btn_fire
tap MainUI/btn_game
wait 4.5
press 540 1300
frames 1
move 760 1300
wait 3.2
release
wait 1
screenshot $out/defeat.png
tap FailedUI/btn_ads
frames 2
screenshot $out/rewarded-ad.png
EOF
run lose

# The third defeat's way home opens the boost offer: the picture is taken where the scenario first sees it.
sed -n '1,/^expect visible MainUI\/teshu_ui true$/p' tests/scenarios/lose_exit_boost.duv >"$work/boost.duv"
tail -1 "$work/boost.duv" | grep -q teshu_ui || { echo "make.sh: lose_exit_boost.duv no longer opens the offer" >&2; exit 1; }
echo "screenshot $out/boost-offer.png" >>"$work/boost.duv"
run boost

# Level 2 won: level 3 brings the notice of a larger match.
state level Player_Name=玩家小明 Player_level=2
grep -v '^expect' tests/scenarios/arena_win.duv >"$work/level.duv"
printf 'wait 1.5\nscreenshot %s/level-notice.png\n' "$out" >>"$work/level.duv"
run level "$work/level"

# A named player: the name's plate over the home top, a blank name refused under the editor's field, and battle
# entry 2.5 s after the start button (the matchmaking sheet leaving).
state named Player_Name=玩家小明
printf 'wait 3\nads close\nframes 1\ntap MainUI/Startui/btn_fire\nwait 1\nscreenshot %s/main-screen-named.png\ntap MainUI/btn_name\nframes 2\ntype MainUI/name_panel/txt_name  \ntap MainUI/name_panel/btn_sure\nwait 0.3\nscreenshot %s/name-error.png\ntap MainUI/name_panel/btn_back\nframes 2\ntap MainUI/btn_game\nwait 2.5\nscreenshot %s/battle-entry.png\n' "$out" "$out" "$out" >"$work/named.duv"
run named "$work/named"

# The platinum top owned: leaving the shop unlocks the second arena.
state unlock Player_Name=玩家小明 DuvUveShopId_7=1
printf 'wait 3\nads close\nframes 1\ntap MainUI/Startui/btn_fire\nframes 2\ntap MainUI/btn_select\nwait 0.5\ntap SelectUI/btn_back\nwait 1\nscreenshot %s/arena-unlock.png\n' "$out" >"$work/unlock.duv"
run unlock "$work/unlock"

# Level 60 in the second arena: twenty bots.
state crowd Player_Name=玩家小明 Player_level=60 SceneSelect=2 SceneShopid_2=1
printf 'wait 3\nads close\nframes 1\ntap MainUI/Startui/btn_fire\nframes 2\ntap MainUI/btn_game\nwait 16\npress 540 1300\nframes 1\nmove 600 1200\nwait 1\nscreenshot %s/battle-20-bots.png\n' "$out" >"$work/crowd.duv"
run crowd "$work/crowd"

# A tall phone (20:9) at home and a wide window in battle: the scene fills the bands, the UI keeps to 9:16.
# Full-screen panels (the splash ad, dimmers) reach the window's edges there.
printf 'wait 3\nscreenshot %s/splash-ad-tall.png\nads close\nframes 1\ntap MainUI/Startui/btn_fire\nwait 1\nscreenshot %s/main-screen-tall.png\n' "$out" "$out" >"$work/tall.duv"
printf 'wait 3\nads close\nframes 1\ntap MainUI/Startui/btn_fire\ntap MainUI/btn_game\nwait 7\nscreenshot %s/battle-wide.png\n' "$out" >"$work/wide.duv"
for shape in tall:1080x2400 wide:1920x1080; do
  "$game" --script "$work/${shape%%:*}.duv" --seed 7 --window-size "${shape#*:}" >"$work/shape.log" 2>&1 ||
    { cat "$work/shape.log" >&2; exit 1; }
done

echo "make.sh: pictures written to $out"
