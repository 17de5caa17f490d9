#!/usr/bin/python3
"""Writes the game's fonts under assets/fonts/ (run from the repository root):

    tools/fontsubset/fontsubset.py          # subsets Noto Sans, Noto Sans Thai and Noto Sans CJK

Each font is cut down with pyftsubset (Debian's python3-fonttools) to the characters the
game can show: every character of the texts under assets/languageData/, plus whole blocks
as a margin for names players see (Latin, Greek, Cyrillic, Thai, kana, CJK punctuation,
full-width forms). Characters outside the subsets are drawn from the system's fonts when it
has them. The input fonts are Debian's fonts-noto-core and fonts-noto-cjk.

The output is deterministic: the same input fonts and texts give the same files, byte for
byte. The fonts are kept in git so that building the game needs neither fonttools nor the
large font packages; run this again whenever a text gains a character (the font test of
tests/content tells when).
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
TEXTS = os.path.join(ROOT, "assets", "languageData")
OUT = os.path.join(ROOT, "assets", "fonts")

NOTO = "/usr/share/fonts/truetype/noto"
NOTO_CJK = "/usr/share/fonts/opentype/noto"

# (file written, source file, face index in the source collection)
FONTS = [
    ("NotoSans-Regular.ttf", f"{NOTO}/NotoSans-Regular.ttf", 0),
    ("NotoSans-Bold.ttf", f"{NOTO}/NotoSans-Bold.ttf", 0),
    ("NotoSansThai-Regular.ttf", f"{NOTO}/NotoSansThai-Regular.ttf", 0),
    ("NotoSansThai-Bold.ttf", f"{NOTO}/NotoSansThai-Bold.ttf", 0),
]
# The CJK collections hold the regional faces in this order.
for region, index in (("JP", 0), ("KR", 1), ("SC", 2), ("TC", 3)):
    for weight in ("Regular", "Bold"):
        FONTS.append((f"NotoSansCJK{region}-{weight}.otf", f"{NOTO_CJK}/NotoSansCJK-{weight}.ttc", index))

LICENCES = [
    ("LICENSE-NotoSans.txt", "/usr/share/doc/fonts-noto-core/copyright"),
    ("LICENSE-NotoSansCJK.txt", "/usr/share/doc/fonts-noto-cjk/copyright"),
]

# Whole blocks kept in every font, whatever the texts use today.
MARGIN = [
    (0x0020, 0x007E),  # ASCII
    (0x00A0, 0x017F),  # Latin-1 supplement, Latin extended-A
    (0x0370, 0x03FF),  # Greek
    (0x0400, 0x045F),  # Cyrillic
    (0x0E00, 0x0E7F),  # Thai
    (0x2000, 0x206F),  # general punctuation
    (0x20A0, 0x20BF),  # currency signs
    (0x2190, 0x2193),  # arrows
    (0x2460, 0x2473),  # circled numbers
    (0x25A0, 0x25FF),  # geometric shapes
    (0x2600, 0x266F),  # stars, suits, notes
    (0x3000, 0x303F),  # CJK symbols and punctuation
    (0x3040, 0x30FF),  # hiragana, katakana
    (0x3130, 0x318F),  # Hangul compatibility jamo
    (0xFF00, 0xFFEF),  # half- and full-width forms
]


def strings(node):
    if isinstance(node, str):
        yield node
    elif isinstance(node, dict):
        for value in node.values():
            yield from strings(value)
    elif isinstance(node, list):
        for value in node:
            yield from strings(value)


def text_characters():
    chars = set()
    for folder, _, files in sorted(os.walk(TEXTS)):
        for name in sorted(files):
            if name.endswith(".json"):
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    for s in strings(json.load(f)):
                        chars.update(ord(c) for c in s if ord(c) >= 0x20)
    return chars


def main():
    missing = [src for _, src, _ in FONTS if not os.path.isfile(src)] + [src for _, src in LICENCES if not os.path.isfile(src)]
    if missing or not shutil.which("pyftsubset"):
        print("needs pyftsubset (fonttools) and the fonts-noto-core and fonts-noto-cjk packages; missing: "
              + ", ".join(missing or ["pyftsubset"]), file=sys.stderr)
        return 1
    chars = text_characters()
    for lo, hi in MARGIN:
        chars.update(range(lo, hi + 1))
    os.makedirs(OUT, exist_ok=True)
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write("\n".join(f"U+{c:04X}" for c in sorted(chars)) + "\n")
        unicodes = f.name
    try:
        for out, src, index in FONTS:
            subprocess.run(["pyftsubset", src, f"--font-number={index}", f"--unicodes-file={unicodes}",
                            "--no-recalc-timestamp",
                            f"--output-file={os.path.join(OUT, out)}"], check=True)
            print(f"{out}: {os.path.getsize(os.path.join(OUT, out)):,} bytes (from {os.path.getsize(src):,})")
    finally:
        os.unlink(unicodes)
    for out, src in LICENCES:
        shutil.copyfile(src, os.path.join(OUT, out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
