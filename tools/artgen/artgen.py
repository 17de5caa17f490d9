#!/usr/bin/env python3
"""Writes every picture of the game under assets/ (run from the repository root):

    python3 tools/artgen/artgen.py            # SVGs, sprite lists, sidecars, share.png, the app icon
    python3 tools/artgen/artgen.py --no-png   # skip the PNG step (needs no C++ build)

Output is deterministic: the same files, byte for byte, on every run. The list of
files written is kept in tools/artgen/generated-files.txt; files that an earlier
run wrote and this run no longer produces are removed, nothing else is touched.
"""
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # keep the source folder clean

import ads  # noqa: E402
import atlases  # noqa: E402
import board  # noqa: E402
import cats  # noqa: E402
import charasprites  # noqa: E402
import effects  # noqa: E402
import ui  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
MANIFEST = os.path.join(HERE, "generated-files.txt")

# Pictures the game needs as PNG files: rendered from an SVG kept out of assets/.
PNG_PICTURES = {
    # Attached by the information screen's share button as a file from the read-only data folder.
    "share.png": ("share", 1200, 630),
}

# The app icon for desktops, in the hicolor theme's layout under packaging/icons/.
APP_ID = "net.catnapblocks.CatnapBlocks"
ICONS = os.path.join(ROOT, "packaging", "icons", "hicolor")
ICON_SIZES = (48, 64, 128, 256, 512)


class Writer:
    def __init__(self):
        self.files = {}
        self.docs = {}

    @staticmethod
    def of(files):
        w = Writer()
        w.files = dict(files)
        return w

    def svg(self, res_path, doc):
        self._put(res_path + ".svg", doc.text())
        self.docs[res_path] = doc

    def text(self, rel_path, text):
        self._put(rel_path, text)

    def json(self, rel_path, obj):
        self._put(rel_path, json.dumps(obj, indent=2) + "\n")

    def sprite_list(self, res_path, frames):
        self.json(res_path + ".json", {"kind": "AutoCreateSprites", "sprites": list(frames)})

    def sidecar(self, res_path, **fields):
        self.json(res_path + ".sprite.json", fields)

    def _put(self, rel, text):
        if rel in self.files:
            raise SystemExit(f"artgen: {rel} written twice")
        self.files[rel] = text


def write_all(w, out_dir):
    changed = 0
    for rel, text in sorted(w.files.items()):
        full = os.path.join(out_dir, rel)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        old = None
        if os.path.exists(full):
            with open(full, encoding="utf-8") as f:
                old = f.read()
        if old != text:
            with open(full, "w", encoding="utf-8", newline="\n") as f:
                f.write(text)
            changed += 1
    return changed


def remove_stale(current):
    if not os.path.exists(MANIFEST):
        return 0
    with open(MANIFEST, encoding="utf-8") as f:
        previous = [ln.strip() for ln in f if ln.strip() and not ln.startswith("#")]
    removed = 0
    for rel in previous:
        if rel in current:
            continue
        full = os.path.join(ASSETS, rel)
        if os.path.isfile(full):
            os.remove(full)
            removed += 1
            d = os.path.dirname(full)
            while d != ASSETS and os.path.isdir(d) and not os.listdir(d):
                os.rmdir(d)
                d = os.path.dirname(d)
    return removed


def render_pngs(sources):
    """Rasterise the PNG-only pictures with the contact-sheet tool (same loader as the game)."""
    tool = os.path.join(ROOT, "build", "tools", "contact-sheet")
    build = subprocess.run([os.path.join(ROOT, "tools", "make-contact-sheet"), "--build-only"], cwd=ROOT)
    if build.returncode != 0 or not os.path.exists(tool):
        print("artgen: could not build the rasteriser; PNG pictures left as they were", file=sys.stderr)
        return False
    jobs = [(sources[src], width, height, os.path.join(ASSETS, png)) for png, (src, width, height) in PNG_PICTURES.items()]
    jobs += [(sources["icon"], n, n, os.path.join(ICONS, f"{n}x{n}", "apps", APP_ID + ".png")) for n in ICON_SIZES]
    for svg_path, width, height, out in jobs:
        os.makedirs(os.path.dirname(out), exist_ok=True)
        r = subprocess.run([tool, "--render", svg_path, "--size", f"{width}x{height}",
                            "--out", out], cwd=ROOT, stdout=subprocess.DEVNULL)
        if r.returncode != 0:
            print(f"artgen: rendering {os.path.relpath(out, ROOT)} failed", file=sys.stderr)
            return False
    return True


def main(argv):
    w = Writer()
    board.build(w)
    cats.build(w)
    lists = charasprites.build(w)
    atlases.build(w, lists)
    ui.build(w)
    effects.build(w)
    ads.build(w)

    # Sources of PNG-only pictures go to build/, never into assets/.
    src_w = Writer()
    ui.build_png_sources(src_w)
    src_dir = os.path.join(ROOT, "build", "artgen")
    write_all(src_w, src_dir)
    sources = {os.path.splitext(rel)[0]: os.path.join(src_dir, rel) for rel in src_w.files}
    write_all(Writer.of({APP_ID + ".svg": src_w.files["icon.svg"]}), os.path.join(ICONS, "scalable", "apps"))

    owned = set(w.files) | set(PNG_PICTURES)
    removed = remove_stale(owned)
    changed = write_all(w, ASSETS)
    with open(MANIFEST, "w", encoding="utf-8", newline="\n") as f:
        f.write("# Files under assets/ written by tools/artgen/artgen.py (do not edit by hand).\n")
        f.write("".join(rel + "\n" for rel in sorted(owned)))
    if "--no-png" not in argv:
        render_pngs(sources)
    print(f"artgen: {len(w.files)} files ({changed} changed, {removed} removed) + {len(PNG_PICTURES)} PNG"
          f" + the icon in {len(ICON_SIZES)} sizes")


if __name__ == "__main__":
    main(sys.argv[1:])
