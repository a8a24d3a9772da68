#!/usr/bin/env python3
"""Makes the player's copy of the browser build: the folder a web server serves, and nothing else.

Usage: make_web_site.py <project root> <browser build folder> <output folder>

From the build's duvuve.js, duvuve.wasm and duvuve.data and the page's sources in app/web/ it writes:
  - the game's files and the page's script under names that carry their content's hash, so a server can
    let browsers keep them for good (duvuve.3f1c....wasm);
  - the page (index.html), the service worker (sw.js) that keeps one version's files for offline play, the
    web app manifest and the icons, made from the game's key art (packaging/duvuve.svg) and the menu
    entry's name and comment (packaging/org.duvuve.duvuve.desktop);
  - a .br and a .gz beside every file that compresses, for servers that send them as they are.
"""
import copy
import gzip
import hashlib
import json
import pathlib
import shutil
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET

# The page's colours: the loading screen, the installed app's splash and the phone's status bar.
BACKGROUND = "#1b1f3b"
THEME = "#1b1f3b"
# What the game's build makes, by the names its loader asks for.
GAME_FILES = ("duvuve.js", "duvuve.wasm", "duvuve.data")
# Square icons: file, size in pixels, whether the art fills the square for a launcher's mask.
ICONS = (
    ("icons/icon-192.png", 192, False),
    ("icons/icon-512.png", 512, False),
    ("icons/maskable-512.png", 512, True),
    # iOS draws its own rounded corners over a full square.
    ("icons/apple-touch-icon.png", 180, True),
)
FAVICON_SIZES = (16, 32, 48)
# Already compressed: a .br or .gz would not be smaller.
NOT_COMPRESSED = (".png", ".ico")
SVG = "{http://www.w3.org/2000/svg}"


def content_hash(data: bytes) -> str:
    return hashlib.sha256(data).hexdigest()[:16]


def hashed_name(name: str, data: bytes) -> str:
    stem, dot, ext = name.rpartition(".")
    return f"{stem}.{content_hash(data)}{dot}{ext}"


def desktop_entry(path: pathlib.Path) -> dict:
    entry = {}
    for line in path.read_text(encoding="utf-8").splitlines():
        key, eq, value = line.partition("=")
        if eq and key in ("Name", "Comment"):
            entry[key] = value.strip()
    return entry


def maskable_art(svg_text: str) -> str:
    """The key art with its backdrop spread over the whole square and the rest drawn inside the middle
    80 %, the part a launcher's mask of any shape keeps."""
    ET.register_namespace("", SVG[1:-1])
    root = ET.fromstring(svg_text)
    size = float(root.get("viewBox").split()[2])
    backdrop = root.find(f"{SVG}rect")
    art = [e for e in list(root) if e is not backdrop and e.tag != f"{SVG}defs"]
    for e in art:
        root.remove(e)
    root.remove(backdrop)
    full = copy.copy(backdrop)
    full.attrib.update({"x": "0", "y": "0", "width": str(size), "height": str(size), "rx": "0"})
    half = size / 2
    group = ET.Element(f"{SVG}g", {"transform": f"translate({half} {half}) scale(0.86) translate({-half} {-half})"})
    group.extend(art)
    root.extend([full, group])
    return ET.tostring(root, encoding="unicode")


def render_png(svg: pathlib.Path, size: int) -> bytes:
    return subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), str(svg)], check=True,
                          capture_output=True).stdout


def favicon(svg: pathlib.Path) -> bytes:
    """An .ico of PNG images, which every browser that asks for /favicon.ico reads."""
    images = [render_png(svg, s) for s in FAVICON_SIZES]
    head = struct.pack("<HHH", 0, 1, len(images))
    offset = len(head) + 16 * len(images)
    entries = b""
    for s, png in zip(FAVICON_SIZES, images):
        entries += struct.pack("<BBBBHHII", s, s, 0, 0, 1, 32, len(png), offset)
        offset += len(png)
    return head + entries + b"".join(images)


def compress(path: pathlib.Path) -> None:
    data = path.read_bytes()
    with open(f"{path}.gz", "wb") as out:
        out.write(gzip.compress(data, compresslevel=9, mtime=0))
    # Debian's brotli command; quality 11 is the slowest and smallest, paid once per build.
    subprocess.run(["brotli", "-q", "11", "-f", "-o", f"{path}.br", str(path)], check=True)


def main() -> int:
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    root, build, out = (pathlib.Path(a) for a in sys.argv[1:])
    page = root / "app" / "web"
    art = root / "packaging" / "duvuve.svg"
    entry = desktop_entry(root / "packaging" / "org.duvuve.duvuve.desktop")
    if out.exists():
        shutil.rmtree(out)
    (out / "icons").mkdir(parents=True)
    files = {}  # name the page asks for -> name in the folder

    def write(name: str, data: bytes) -> None:
        target = out / name
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_bytes(data)

    for name in GAME_FILES:
        data = (build / name).read_bytes()
        files[name] = hashed_name(name, data)
        write(files[name], data)
    script = (page / "page.js").read_text(encoding="utf-8")
    script = script.replace("/*@files@*/ {}", json.dumps({k: v for k, v in files.items() if k != "duvuve.js"}))
    files["page.js"] = hashed_name("page.js", script.encode())
    write(files["page.js"], script.encode())

    square = out / "art.svg"
    maskable = out / "art-maskable.svg"
    square.write_text(art.read_text(encoding="utf-8"), encoding="utf-8")
    maskable.write_text(maskable_art(art.read_text(encoding="utf-8")), encoding="utf-8")
    for name, size, full in ICONS:
        write(name, render_png(maskable if full else square, size))
    write("favicon.ico", favicon(square))
    square.unlink()
    maskable.unlink()

    manifest = {
        "id": "./",
        "name": entry["Name"],
        "short_name": entry["Name"],
        "description": entry["Comment"],
        "lang": "zh",
        "start_url": "./",
        "scope": "./",
        "display": "fullscreen",
        "orientation": "portrait",
        "background_color": BACKGROUND,
        "theme_color": THEME,
        "categories": ["games"],
        "icons": [{"src": name, "sizes": f"{size}x{size}", "type": "image/png", "purpose": "maskable" if full else "any"}
                  for name, size, full in ICONS if "apple" not in name],
    }
    write("manifest.webmanifest", json.dumps(manifest, ensure_ascii=False, indent=1).encode())

    html = (page / "index.html").read_text(encoding="utf-8")
    for key, value in {"@NAME@": entry["Name"], "@DESCRIPTION@": entry["Comment"], "@THEME@": THEME,
                       "@BACKGROUND@": BACKGROUND, "@page.js@": files["page.js"],
                       "@duvuve.js@": files["duvuve.js"]}.items():
        html = html.replace(key, value)
    write("index.html", html.encode())

    # Everything above is the version: its files, and a version name made of all of them.
    kept = sorted(p.relative_to(out).as_posix() for p in out.rglob("*") if p.is_file())
    version = hashlib.sha256()
    for name in kept:
        version.update(name.encode() + b"\0" + (out / name).read_bytes())
    worker = (page / "sw.js").read_text(encoding="utf-8")
    worker = worker.replace("@version@", version.hexdigest()[:16])
    worker = worker.replace("/*@files@*/ []", json.dumps(["./"] + kept))
    write("sw.js", worker.encode())

    for path in sorted(out.rglob("*")):
        if path.is_file() and path.suffix not in NOT_COMPRESSED:
            compress(path)
    total = sum(p.stat().st_size for p in out.rglob("*") if p.is_file() and p.suffix not in (".br", ".gz"))
    print(f"make_web_site: {len(kept) + 1} files, {total} bytes before compression, version {version.hexdigest()[:16]}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
