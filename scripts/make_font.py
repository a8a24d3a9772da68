#!/usr/bin/env python3
"""Cuts the game's fonts down to the characters its own texts use, for the browser download.

Usage: make_font.py <project root> <output folder>
The fonts are those the UI packages' font items name (assets/UI, each file once; the kit's own default face
for a package that names none). The texts are every asset file (UI packages, data configurations, names) and the string literals of the
game's code, plus printable ASCII for numbers, names typed by the player and the developer panels.
Each cut font keeps its face at the index the package names (a collection of the one cut face), and
<output folder>/fonts.txt lists "cut file<TAB>path the game opens" a line, for the browser build to pack.
"""
import json
import pathlib
import re
import subprocess
import sys

DEFAULT_FONT = ("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0)  # the kit's face for a package naming none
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


def package_faces(root: pathlib.Path) -> list:
    """The faces of every package: a file of assets/UI, or a folder of them joined into one."""
    faces = set()
    ui = root / "assets" / "UI"
    packages = [[p] for p in sorted(ui.glob("*.json"))] + [sorted(d.glob("*.json")) for d in sorted(ui.iterdir()) if d.is_dir()]
    for files in packages:
        found = [(item.get("file", DEFAULT_FONT[0]), int(item.get("face", 0)))
                 for path in files for item in json.loads(path.read_text(encoding="utf-8")).get("items", [])
                 if item.get("kind") == "font"]
        faces.update(found or [DEFAULT_FONT])
    return sorted(faces)


def main() -> int:
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    root, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    text = out / "characters.txt"
    text.write_text(game_characters(root), encoding="utf-8")
    from fontTools.ttLib import TTFont, TTCollection  # Debian's python3-fonttools

    manifest = []
    for file, face in package_faces(root):
        cut = out / f"{pathlib.Path(file).stem}-{face}-subset.otf"
        # pyftsubset is fontTools.subset.
        subprocess.run([sys.executable, "-m", "fontTools.subset", file, f"--font-number={face}", f"--text-file={text}",
                        f"--output-file={cut}", "--layout-features=*", "--no-hinting", "--desubroutinize"], check=True)
        if file.endswith((".ttc", ".otc")):
            # The game opens face `face` of the file: a collection holding the cut face at every index up to it,
            # its tables stored once.
            one = TTFont(cut)
            collection = TTCollection()
            collection.fonts = [one] * (face + 1)
            packed = cut.with_suffix(".ttc")
            collection.save(packed, shareTables=True)
            cut.unlink()
            cut = packed
        manifest.append(f"{cut}\t{file}")
        print(f"make_font: {file} face {face}: {cut.stat().st_size} bytes")
    (out / "fonts.txt").write_text("\n".join(manifest) + "\n", encoding="utf-8")
    print(f"make_font: {len(text.read_text(encoding='utf-8'))} characters")
    return 0


if __name__ == "__main__":
    sys.exit(main())
