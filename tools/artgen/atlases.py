"""Every cat's idle and dive frames packed into sprite atlases, with index records.

- CharaSpriteAtlas/<atlas name>: a "SpriteAtlas" record, its frames named
  "<atlas name>_<n>" in order of first use, each with its rectangle on the sheet.
- CharaSpriteAtlas/Sheets/<atlas name>: the sheet, one SVG with every frame drawn on
  it, so it is rasterised at the size it is drawn, as sharp as the single frames.
- CharaSpriteAtlasIdx/CharaIdleSpriteIdx<id>, CharaDiveSpriteIdx<id>: the frame names
  in the sprite list's playing order, repeats kept.

Frames are copied from the sprite lists' own pictures, so both paths show the same art.
"""
import json
import math
import re

from svg import num

ATLAS_DIR = "CharaSpriteAtlas"
SHEET_DIR = "CharaSpriteAtlas/Sheets"
IDX_DIR = "CharaSpriteAtlasIdx"
IDLE_PREFIX = "CharaIdleSpriteIdx"
DIVE_PREFIX = "CharaDiveSpriteIdx"
# Room around every frame, so that filtering at a frame's edge never reads a neighbour.
GUTTER = 8

IDLE_NAME = [
    "da_katakata_only_01", "1_te_dan_02_02", "2_shippo_dan_02_02", "3_atama_da_02_02", "4_cyotto_dan_02_02",
    "5_te_da_02_02", "6_shippo_dan_02_02", "7_atama_dan_02_02", "8_cyotto_dan_02_02", "9_shippo_dan_02_02",
    "10_shippo_dan_02_02", "11_atama_dan_02_02", "12_cyotto_dan_02_01", "13_te_dan_02_01", "14_shippo_dan_02_01",
    "15_atama_dan_02_01", "16_cyotto_dan_02_01", "17_te_dan_02_01", "18_shippo_dan_02_01", "19_atama_dan_02_01",
    "20_cyotto_dan_02_01",
]
DIVE_NAME = [
    "", "1_toji_dan_02_02", "2_kaiten_01_dan_03_02", "3_hiroge_dan_03_02", "4_toji_dan_02_02", "5_kaiten_dan_02_02",
    "6_hiroge_dan_02_02", "7_toji_dan_03_01", "8_kaiten_dan_02_02", "9_hiroge_dan_02_01", "10_toji_dan_03_01",
    "11_kaiten_dan_03_01", "12_hiroge_dan_02_01", "13_hennna2_dan_03_02", "14_hennna2_dan_02_01",
    "15_hennna2_dan_02_01", "16_hennna2_dan_03_01", "17_hennna2_dan_02_01", "18_hennna1_dan_03_01",
    "19_hennna2_dan_03_01", "20_hennna2_dan_02_01",
]

_ID_RE = re.compile(r'id="([^"]+)"')
_URL_RE = re.compile(r'url\(#([^)]+)\)')


def _scoped(text, prefix):
    """Gives a frame's gradient ids a prefix of their own on the shared sheet."""
    text = _ID_RE.sub(lambda m: f'id="{prefix}{m.group(1)}"', text)
    return _URL_RE.sub(lambda m: f"url(#{prefix}{m.group(1)})", text)


def _pivot(w, res_path):
    sidecar = w.files.get(res_path + ".sprite.json")
    if sidecar is None:
        return [0.5, 0.5]
    return json.loads(sidecar).get("pivot", [0.5, 0.5])


def pack(w, name, frame_paths):
    """Writes the atlas `name` made of the pictures `frame_paths` (playing order, repeats
    allowed); returns the frame names in that order."""
    unique = list(dict.fromkeys(frame_paths))
    docs = [w.docs[p] for p in unique]
    cols = math.ceil(math.sqrt(len(docs)))
    rows = math.ceil(len(docs) / cols)
    cell_w = max(d.width for d in docs) + 2 * GUTTER
    cell_h = max(d.height for d in docs) + 2 * GUTTER
    sheet_w, sheet_h = cols * cell_w, rows * cell_h
    defs, body, frames = [], [], []
    for i, (res, d) in enumerate(zip(unique, docs)):
        # Each frame centred in its cell, on whole reference pixels.
        x = (i % cols) * cell_w + (cell_w - d.width) // 2
        y = (i // cols) * cell_h + (cell_h - d.height) // 2
        vx, vy, vw, vh = d.vb
        tf = f"translate({num(x)} {num(y)}) scale({d.width / vw:.6g} {d.height / vh:.6g}) translate({num(-vx)} {num(-vy)})"
        prefix = f"f{i}_"
        defs += [_scoped(e, prefix) for e in d.defs]
        body.append(f'<g transform="{tf}"><g stroke-linejoin="round" stroke-linecap="round">'
                    + _scoped("".join(d.body), prefix) + "</g></g>")
        frames.append({"name": f"{name}_{i}", "rect": [x, y, d.width, d.height], "pivot": _pivot(w, res)})
    head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{sheet_w}" height="{sheet_h}" '
            f'viewBox="0 0 {sheet_w} {sheet_h}">')
    defs_text = ("<defs>" + "".join(defs) + "</defs>") if defs else ""
    w.text(f"{SHEET_DIR}/{name}.svg", head + defs_text + "".join(body) + "</svg>\n")
    w.json(f"{ATLAS_DIR}/{name}.json", {"kind": "SpriteAtlas", "sheet": f"{SHEET_DIR}/{name}", "frames": frames})
    by_path = {res: f"{name}_{i}" for i, res in enumerate(unique)}
    return [by_path[p] for p in frame_paths]


def index(w, prefix, cat_id, names):
    w.json(f"{IDX_DIR}/{prefix}{cat_id}.json",
           {"kind": "CharaSpriteAtlasIdx", "param": [{"spriteName": n} for n in names]})


def build(w, lists):
    """`lists` maps ("IDLE" | "DIVE", id) to the sprite list's frame paths."""
    for (kind, cat_id), frame_paths in sorted(lists.items()):
        table, prefix = (IDLE_NAME, IDLE_PREFIX) if kind == "IDLE" else (DIVE_NAME, DIVE_PREFIX)
        if not table[cat_id]:
            continue
        index(w, prefix, cat_id, pack(w, table[cat_id], frame_paths))
