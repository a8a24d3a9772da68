#!/usr/bin/env python3
"""Cuts the game's CJK font down to the characters its own texts use, for the browser download.

Usage: make_font.py <project root> <output folder>
The texts are every asset file (UI packages, data configurations, names) and the string literals of the
game's code, plus printable ASCII for numbers, names typed by the player and the developer panels.
"""
import pathlib
import re
import subprocess
import sys

FONT = pathlib.Path("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")
CODE_DIRS = ("app", "game", "content", "platform")


def game_characters(root: pathlib.Path) -> str:
    chars = set(chr(c) for c in range(0x20, 0x7F))
    for path in sorted((root / "assets").rglob("*")):
        if path.is_file():
            chars.update(path.read_text(encoding="utf-8", errors="ignore"))
    literal = re.compile(r'"(?:[^"\\\n]|\\.)*"')
    for folder in CODE_DIRS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in (".cpp", ".h"):
                for text in literal.findall(path.read_text(encoding="utf-8", errors="ignore")):
                    chars.update(text)
    chars.update("\u2026\u00d7\u2022\u00b7")  # ellipsis, times, bullets the layout may add
    return "".join(sorted(c for c in chars if c >= " " and c != "\x7f"))


def main() -> int:
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    root, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    text = out / "characters.txt"
    text.write_text(game_characters(root), encoding="utf-8")
    target = out / "wqy-microhei-subset.ttf"
    # pyftsubset is fontTools.subset; Debian ships the module in python3-fonttools.
    subprocess.run([sys.executable, "-m", "fontTools.subset", str(FONT), "--font-number=0", f"--text-file={text}", f"--output-file={target}",
                    "--layout-features=*", "--no-hinting", "--desubroutinize"], check=True)
    print(f"make_font: {len(text.read_text(encoding='utf-8'))} characters, {target.stat().st_size} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
