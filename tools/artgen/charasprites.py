"""Frame animations of the cats on the board: sprite lists under CharaSprites/.

- CharaSprites/Idle/<id>: the cat climbs out of its chip, does its trait, climbs back.
  Frames are 63 x 63 reference pixels with the 45 px chip in the middle, so with the
  default centre pivot the chip in the frame lies exactly on the board's chip and the
  cat may rise above it (the game draws a cat's own idle over its neighbours).
- CharaSprites/Dive/<id>: the cat bursts out of its chip and leaps. The game plays the
  dive at 1.5 x scale, so these frames are 90 x 90 with the chip drawn 30 px wide in
  the middle: at 1.5 x it matches the 45 px chip it replaces.
- CharaSprites/Idle/da_katakata_only_01: the shared default idle, a chip rattling
  with a cat inside (51 x 51, chip in the middle, room for the tilt).

The last frame of a one-pass animation is never shown by the game (completion
restores the chip picture), so every list ends with the plain chip.
"""
import math

import board
import cats
import palette as C
from svg import Doc, circle, ellipse, g, path, rrect_d, sparkle_d, transform

IDLE_PX, IDLE_VB = 63, 252
DIVE_PX, DIVE_VB = 90, 360
RATTLE_PX, RATTLE_VB = 51, 204
CHIP_RES = "GameScean/Chip"
CAT_SCALE = 0.92      # cat units -> chip units
OUTLINE_CHIP = 5.0    # cat outline in chip units (1.25 px at chip size)


def idle_frame_path(cat_id, name):
    return f"CharaSprites/Frames/Idle/{cat_id}/{name}"


def dive_frame_path(cat_id, i):
    return f"CharaSprites/Frames/Dive/{cat_id}/{i:02d}"


def peek_scene(doc, cat, pose, head_y, chip_tf):
    """Chip with an opening, the cat's head at chip-space height head_y, the front
    of the chip over the cat, then paws and effects. chip_tf places chip space."""
    s = OUTLINE_CHIP / CAT_SCALE
    pose.rim_y = (board.HOLE["cy"] + 4 - head_y) / CAT_SCALE
    L = cats.draw_cat(doc, cat, pose, s)
    out = head_y <= 75   # neck and held things only once the cat is out, else they'd show below the chip
    cat_tf = f"translate(90 {head_y:g}) scale({CAT_SCALE})"
    doc.add(g(board.chip_layers(hole=True), chip_tf))
    doc.add(g([g(L["back"] + L["head"] + (L["front"] if out else []), cat_tf)], chip_tf))
    doc.add(g(board.chip_front(), chip_tf))
    doc.add(g([g(L["paws"] + (L["held"] if out else []) + L["fx"], cat_tf)], chip_tf))


IDLE_STAGES = {
    "ears": dict(head_y=130, pose=dict(look=(0, -3))),
    "eyes": dict(head_y=94, pose=dict(look=(-2, -1))),
    "up": dict(head_y=60, pose=dict(paws="rim")),
}


def idle_frame_doc(cat, stage, step=None):
    d = Doc(IDLE_PX, IDLE_PX, IDLE_VB, IDLE_VB)
    m = (IDLE_VB - board.CHIP_VB) / 2
    st = IDLE_STAGES["up" if step is not None else stage]
    pose = cats.base_pose(cat, **st["pose"])
    if step is not None:
        for k, v in cats.TRAIT_STEPS[cat.trait][step].items():
            setattr(pose, k, v)
    peek_scene(d, cat, pose, st["head_y"], f"translate({m:g} {m:g})")
    return d


def idle_frames(w, cat):
    names = {}
    for stage in ("ears", "eyes", "up"):
        names[stage] = idle_frame_path(cat.id, stage)
        w.svg(names[stage], idle_frame_doc(cat, stage))
    for i in range(2):
        key = "ab"[i]
        names[key] = idle_frame_path(cat.id, key)
        w.svg(names[key], idle_frame_doc(cat, None, i))
    seq = ["ears", "eyes", "up", "a", "b", "a", "b", "eyes", "ears"]
    return [names[k] for k in seq] + [CHIP_RES]


# ------------------------------------------------------------------ dive

def _shards(t, n=5):
    """Wooden splinters flying out of the burst chip, t in [0, 1]."""
    out = []
    for i in range(n):
        a = math.radians(-90 + (i - (n - 1) / 2) * 52 + (12 if i % 2 else -8))
        dist = 40 + 130 * t
        x, y = 180 + math.cos(a) * dist, 190 + math.sin(a) * dist + 90 * t * t
        r = 12 - 4 * t
        col = (C.CHIP_FACE, C.CHIP_LIGHT, C.CHIP_EDGE)[i % 3]
        out.append(g(path(rrect_d(-r, -r, 2 * r, 2 * r, r * 0.4), fill=col, stroke=C.OUTLINE, sw=3),
                     transform(x, y, 40 * i + 300 * t), op=max(0.0, 1 - t * 0.8)))
    return out


def _burst(r, op):
    return [circle(180, 186, r * 0.8, fill=C.WHITE, op=op * 0.5),
            circle(180, 186, r, stroke=C.YELLOW, sw=12 * op + 3, op=min(1.0, op * 1.3))]


# (head x, head y, scale, rotation, pose, chip state, effect time)
DIVE_KEYS = [
    dict(stage=("peek", 122), rot=-4, pose=dict(look=(0, -3))),
    dict(stage=("peek", 84), rot=3, pose=dict(eyes="wide")),
    dict(stage=("peek", 52), rot=-2, pose=dict(eyes="wide", mouth="open", paws="rim")),
    dict(stage=("leap", 124, 0.62, -3), pose=dict(eyes="wide", mouth="open"), burst=0.0),
    dict(stage=("leap", 104, 0.7, -6), pose=dict(eyes="happy", mouth="open"), burst=0.2),
    dict(stage=("leap", 94, 0.76, 5), pose=dict(eyes="happy", mouth="open", tail=6), burst=0.45),
    dict(stage=("leap", 88, 0.8, -3), pose=dict(eyes="happy", mouth="smile", tail=-6), burst=0.7),
    dict(stage=("leap", 86, 0.82, 2), pose=dict(eyes="happy", mouth="open"), burst=0.9),
    dict(stage=("leap", 86, 0.83, -1), pose=dict(eyes="wink", mouth="smile", tail=6), burst=1.0),
    dict(stage=("leap", 88, 0.83, 0), pose=dict(eyes="happy", mouth="smile"), burst=1.0),
]

CHIP_IN_DIVE = 120 / board.CHIP_VB   # the chip is 30 px of the 90 px frame


def dive_frame_doc(cat, i):
    key = DIVE_KEYS[i]
    d = Doc(DIVE_PX, DIVE_PX, DIVE_VB, DIVE_VB)
    m = (DIVE_VB - 120) / 2
    kind = key["stage"][0]
    pose = cats.base_pose(cat, **key["pose"])
    if kind == "peek":
        chip_tf = f"translate({m:g} {m:g}) rotate({key['rot']} 60 110) scale({CHIP_IN_DIVE:.4f})"
        peek_scene(d, cat, pose, key["stage"][1], chip_tf)
        return d
    _, hy, k, rot = key["stage"]
    t = key["burst"]
    pose.body = "leap"
    s = (OUTLINE_CHIP * CHIP_IN_DIVE) / k * 1.2
    L = cats.draw_cat(d, cat, pose, s)
    cat_tf = transform(180, hy, rot, k)
    if t == 0.0:
        # the chip is still there, the cat's legs still inside it
        chip_tf = f"translate({m:g} {m:g}) scale({CHIP_IN_DIVE:.4f})"
        d.add(g(board.chip_layers(hole=True), chip_tf))
        d.add(g(L["back"] + L["head"] + L["front"] + L["paws"] + L["held"], cat_tf))
        d.add(g(board.chip_front(), chip_tf))
        d.add(g(L["fx"], cat_tf))
        return d
    if t < 0.8:
        d.add(_burst(60 + 110 * t, 1 - t))
    d.add(_shards(t))
    d.add(g(L["back"] + L["head"] + L["front"] + L["paws"] + L["held"] + L["fx"], cat_tf))
    # sparkles around the leaping cat
    rnd = (i * 37) % 11
    for j, (ax, ay, r) in enumerate(((-96, -30, 13), (98, -4, 10), (-80, 60, 8), (92, 74, 11))):
        if (j + i) % 3 == 0:
            continue
        d.add(path(sparkle_d(180 + ax, hy + ay + rnd, r * (0.6 + 0.4 * t)), fill=C.YELLOW if j % 2 else C.WHITE,
                   stroke=C.OUTLINE, sw=3))
    return d


def dive_frames(w, cat):
    names = []
    for i in range(len(DIVE_KEYS)):
        p = dive_frame_path(cat.id, i)
        w.svg(p, dive_frame_doc(cat, i))
        names.append(p)
    return names


# ------------------------------------------------------------------ default idle

RATTLE_KEYS = [
    dict(rot=-3.5, dy=0, eyes=None),
    dict(rot=3.5, dy=-3, eyes=None),
    dict(rot=-2, dy=-2, eyes=(-3, 0)),
    dict(rot=2, dy=-4, eyes=(3, 0)),
]


def rattle_doc(key):
    d = Doc(RATTLE_PX, RATTLE_PX, RATTLE_VB, RATTLE_VB)
    m = (RATTLE_VB - board.CHIP_VB) / 2
    els = board.chip_layers(crack=key["eyes"] is not None)
    if key["eyes"] is not None:
        lx, _ = key["eyes"]
        for x in (70, 110):
            els.append(ellipse(x + lx, 100, 7.5, 5, fill=C.YELLOW))
            els.append(ellipse(x + lx * 1.6, 100, 2.6, 4.2, fill=cats.PUPIL))
    tf = f"translate({m:g} {m + key['dy']:g}) rotate({key['rot']} 90 176)"
    d.add(g(els, tf))
    return d


def rattle_frames(w):
    names = []
    for i, key in enumerate(RATTLE_KEYS):
        p = f"CharaSprites/Frames/Idle/default/{i:02d}"
        w.svg(p, rattle_doc(key))
        names.append(p)
    seq = [0, 1, 0, 1, 2, 3, 2, 3]
    return [names[i] for i in seq] + [CHIP_RES]


def build(w):
    """Writes the sprite lists; returns their frames by ("IDLE" | "DIVE", cat id)."""
    lists = {("IDLE", 0): rattle_frames(w)}
    w.sprite_list("CharaSprites/Idle/da_katakata_only_01", lists[("IDLE", 0)])
    for cat in cats.CATS:
        lists[("IDLE", cat.id)] = idle_frames(w, cat)
        lists[("DIVE", cat.id)] = dive_frames(w, cat)
        w.sprite_list(f"CharaSprites/Idle/{cat.id}", lists[("IDLE", cat.id)])
        w.sprite_list(f"CharaSprites/Dive/{cat.id}", lists[("DIVE", cat.id)])
    return lists
