"""The 20 cats: one drawing function, a parameter table, poses as parameters.

Cat space: the head's centre is (0, 0), the head is 112 units wide and 90 tall,
ear tips reach y = -70, the sitting body ends at y = 104. Every picture of a cat
(collection picture, idle frames, dive frames) places this drawing with a
transform, so all frames of a cat are the same cat.
"""
from dataclasses import dataclass
from typing import Tuple, Union

import palette as C
from svg import (Doc, Outline, P, blob_d, circle, edge_patch_d, ellipse, g, heart_d, mix, path, rect,
                 round_poly_d, sparkle_d, spline_d, star_d, tapered_stroke_d, transform)

PUPIL = "#2E1F14"


@dataclass(frozen=True)
class Cat:
    id: int
    fur: str                       # main fur
    fur2: str                      # muzzle, chest and belly (the second tone)
    eyes: Union[str, Tuple[str, str]]
    pattern: str = "solid"         # solid tabby calico tuxedo points spots bicolor tortie cow rainbow
    mark: str = ""                 # pattern colour
    mark2: str = ""                # second patch colour (calico, tortie)
    trait: str = ""
    ears: str = "pointy"           # pointy | round
    fluffy: bool = False           # cheek tufts
    socks: bool = False            # white paws
    ear_inner: str = C.PINK
    nose: str = C.NOSE
    whisker: str = C.OUTLINE
    tail_tip: str = ""


CATS = [
    Cat(1, "#F2A04E", "#FFE7C4", "#7DBE5A", "tabby", "#CF6F2C", trait="bell"),
    Cat(2, "#3C3542", "#57505E", "#FFD84A", trait="star", whisker="#CFC6D6", ear_inner="#C98A9A"),
    Cat(3, "#FFFFFF", "#FFF1E6", "#6FB6E8", trait="bow", ears="round"),
    Cat(4, "#FFFDF7", "#FFFFFF", "#D99A3C", "calico", "#EE9540", "#4B3F46", trait="daisy"),
    Cat(5, "#A4A8B0", "#E8E9EC", "#8CC46A", "tabby", "#666B75", trait="glasses"),
    Cat(6, "#3A3A46", "#FFFFFF", "#9BD36A", "tuxedo", trait="bowtie", whisker="#E8E4EE",
        ear_inner="#C98A9A", socks=True),
    Cat(7, "#F6EBDA", "#FFF6EA", "#4FA3E8", "points", "#6B4A3A", trait="scarf", ear_inner="#6B4A3A"),
    Cat(8, "#F8E1B4", "#FFF4DC", "#C99A4A", trait="sleepy", ears="round"),
    Cat(9, "#D9A46E", "#F7E2C6", "#8A6A3A", "spots", "#7A4A28", trait="blep"),
    Cat(10, "#D5DAE2", "#F4F6F9", "#6F9BD8", "tabby", "#AAB2BF", trait="crown", fluffy=True),
    Cat(11, "#FFFFFF", "#FFFFFF", "#79B956", "bicolor", "#F0984A", trait="headphones", socks=True),
    Cat(12, "#4E3B36", "#E9C79A", "#D99A3C", "tortie", "#E08A3E", "#F2D3A2", trait="leaf",
        whisker="#F2E2CF", ear_inner="#C98A9A"),
    Cat(13, "#8696B0", "#C9D2E0", "#F2C14E", trait="umbrella"),
    Cat(14, "#FFFFFF", "#FFFFFF", "#8C5A3A", "cow", "#3D3640", trait="milk", nose="#F5A3B0"),
    Cat(15, "#F7C64F", "#FFEDB8", "#8F6A2E", trait="sunflower", ears="round"),
    Cat(16, "#F6F0F4", "#FFFFFF", "#7FA8E8", "points", "#A894BE", trait="ribbon", ear_inner="#A894BE"),
    Cat(17, "#A8754B", "#EAD0B0", "#7CB85A", "tabby", "#6A4327", trait="acorn"),
    Cat(18, "#72737F", "#B9BCC8", "#F2D46A", trait="moon", whisker="#E6E7EE", fluffy=True),
    Cat(19, "#F8BE9E", "#FFE6D8", "#6FA5D6", trait="hearts", ears="round"),
    Cat(20, "#FFFFFF", "#FFFFFF", "#B08AE0", "rainbow", trait="starcrown", fluffy=True),
]

CAT_BY_ID = {c.id: c for c in CATS}

RAINBOW = ["#FF9AA8", "#FFC48A", "#FFE889", "#A9E5A0", "#9DD3F5", "#C3A8F0"]


@dataclass
class Pose:
    body: str = "none"        # none | sit | leap
    eyes: str = "open"        # open | happy | closed | sleepy | wink | wide
    look: Tuple[float, float] = (0.0, 0.0)
    mouth: str = "smile"      # smile | open | blep | yawn | o | sing
    tilt: float = 0.0         # head rotation, degrees, about the neck
    head_dy: float = 0.0
    paws: str = "none"        # none | rim | wave
    rim_y: float = 46.0       # where the rim paws rest (cat space)
    phase: int = 0            # step of the cat's own trait animation
    ears: float = 0.0         # ear twitch, degrees (positive: outwards)
    squash: float = 1.0       # vertical stretch of the head (bow, surprise)
    tail: float = 0.0         # tail swing


# ------------------------------------------------------------------ outlines

def head_outline(w=1.0):
    def m(p):
        return (p[0] * w, p[1])
    o = Outline.from_points(
        (0, -46),
        ((31, -46), (56, -31), (56, 2)),
        ((56, 31), (32, 44), (0, 44)),
        ((-32, 44), (-56, 31), (-56, 2)),
        ((-56, -31), (-31, -46), (0, -46)),
    )
    return o.mapped(m)


HEAD = head_outline()

SIT_BODY = Outline.from_points(
    (0, 26),
    ((28, 26), (46, 52), (46, 80)),
    ((46, 98), (26, 106), (0, 106)),
    ((-26, 106), (-46, 98), (-46, 80)),
    ((-46, 52), (-28, 26), (0, 26)),
)

LEAP_BODY = Outline.from_points(
    (0, 24),
    ((22, 24), (34, 50), (33, 74)),
    ((32, 98), (18, 116), (0, 116)),
    ((-18, 116), (-32, 98), (-33, 74)),
    ((-34, 50), (-22, 24), (0, 24)),
)


# ------------------------------------------------------------------ small parts

def _mirror(pts_, side):
    return [(x * side, y) for x, y in pts_]


def ear_shapes(side, kind):
    if kind == "round":
        outer = [(-55, -8), (-46, -62), (-12, -42)]
        inner = [(-45, -20), (-41, -52), (-22, -40)]
        r_out, r_in = 16, 9
    else:
        outer = [(-55, -8), (-45, -72), (-10, -43)]
        inner = [(-46, -21), (-42, -60), (-22, -41)]
        r_out, r_in = 9, 6
    return (round_poly_d(_mirror(outer, side), r_out), round_poly_d(_mirror(inner, side), r_in),
            _mirror(outer, side))


def tail_d(kind, swing=0.0):
    if kind == "sit":
        return spline_d([(24, 100), (58, 98), (70, 70 - swing * 0.3), (62 + swing, 44), (52 + swing * 1.4, 36)])
    return spline_d([(4, 108), (30, 126), (58, 118), (66 + swing, 96), (60 + swing * 1.4, 80)])


def stroke_part(d, width, colour, s):
    """A limb or tail drawn as a thick round stroke with an outline."""
    return [path(d, stroke=C.OUTLINE, sw=width + 2 * s), path(d, stroke=colour, sw=width)]


def paw(cx, cy, colour, s, rx=13, ry=10, pads=False, rot=0):
    els = [ellipse(0, 0, rx, ry, fill=colour, stroke=C.OUTLINE, sw=s)]
    if pads:
        els += [ellipse(0, 2.5, rx * 0.42, ry * 0.36, fill=C.PINK),
                circle(-rx * 0.5, -ry * 0.35, rx * 0.17, fill=C.PINK),
                circle(0, -ry * 0.52, rx * 0.17, fill=C.PINK),
                circle(rx * 0.5, -ry * 0.35, rx * 0.17, fill=C.PINK)]
    else:
        els += [path(str(P().M(-rx * 0.3, -ry * 0.15).V(ry * 0.45).M(rx * 0.3, -ry * 0.15).V(ry * 0.45)),
                     stroke=C.OUTLINE, sw=s * 0.6)]
    return g(els, transform(cx, cy, rot))


def paw_colour(cat):
    if cat.socks or cat.pattern in ("cow", "bicolor", "rainbow"):
        return "#FFFFFF"
    if cat.pattern == "points":
        return cat.mark
    return cat.fur


def eye(cx, cy, colour, style, look, s, side):
    lx, ly = look
    if style == "happy" or (style == "wink" and side > 0):
        return path(str(P().M(cx - 9, cy + 3).Q(cx, cy - 10, cx + 9, cy + 3)), stroke=C.OUTLINE, sw=s * 1.1)
    if style == "closed":
        return path(str(P().M(cx - 9, cy - 1).Q(cx, cy + 8, cx + 9, cy - 1)), stroke=C.OUTLINE, sw=s * 1.1)
    rx, ry = (11.5, 13.5) if style == "wide" else (10.5, 12.5)
    pr = (6.2, 9.5) if style == "wide" else (5.4, 8.4)
    els = [ellipse(cx, cy, rx, ry, fill=colour, stroke=C.OUTLINE, sw=s * 0.8),
           ellipse(cx + lx, cy + ly + 0.8, pr[0], pr[1], fill=PUPIL),
           circle(cx - 3.4 + lx * 0.5, cy - 4.6 + ly * 0.5, 3.7, fill="#FFFFFF"),
           circle(cx + 3.6 + lx * 0.5, cy + 4.4 + ly * 0.5, 1.7, fill="#FFFFFF")]
    if style == "sleepy":
        lid = str(P().M(cx - rx - 1.5, cy + 1).A(rx + 1.5, ry + 1.5, 0, 0, 1, cx + rx + 1.5, cy + 1).Z())
        els = els[:2] + [path(lid, fill="__FUR__"),
                         path(str(P().M(cx - rx, cy + 1).Q(cx, cy + 4, cx + rx, cy + 1)), stroke=C.OUTLINE, sw=s)]
    return "".join(els)


def mouth(style, s, nose_col):
    nose = path(round_poly_d([(-6.5, 11.5), (6.5, 11.5), (0, 18)], 2.6), fill=nose_col, stroke=C.OUTLINE, sw=s * 0.55)
    w = str(P().M(-9, 20.5).Q(-4.5, 26, 0, 20.5).Q(4.5, 26, 9, 20.5))
    stem = str(P().M(0, 17.5).V(20.5))
    lw = s * 0.75
    if style == "smile":
        return nose + path(stem + w, stroke=C.OUTLINE, sw=lw)
    if style == "blep":
        return (path(str(P().M(-5, 22).Q(-6, 33, 0, 33).Q(6, 33, 5, 22).Z()), fill="#F27C8C", stroke=C.OUTLINE,
                     sw=lw) + path(str(P().M(0, 24).V(29)), stroke="#C95A6B", sw=lw * 0.8)
                + nose + path(stem + w, stroke=C.OUTLINE, sw=lw))
    if style in ("open", "sing"):
        h = 10 if style == "open" else 13
        m = str(P().M(-8, 21).Q(0, 19, 8, 21).Q(7, 21 + h, 0, 21 + h).Q(-7, 21 + h, -8, 21).Z())
        return (path(m, fill="#8E3B3B", stroke=C.OUTLINE, sw=lw)
                + ellipse(0, 20 + h * 0.8, 4.5, 2.6, fill="#F27C8C") + nose + path(stem, stroke=C.OUTLINE, sw=lw))
    if style == "yawn":
        return (ellipse(0, 28, 9, 11, fill="#8E3B3B", stroke=C.OUTLINE, sw=lw)
                + ellipse(0, 33, 5.5, 4, fill="#F27C8C") + nose)
    if style == "o":
        return nose + ellipse(0, 24, 3.6, 4, fill="#8E3B3B", stroke=C.OUTLINE, sw=lw)
    if style == "puff":  # cheeks full (hiding an acorn)
        return nose + path(str(P().M(-6, 22).Q(0, 25, 6, 22)), stroke=C.OUTLINE, sw=lw)
    return nose + path(stem + w, stroke=C.OUTLINE, sw=lw)


# ------------------------------------------------------------------ patterns

def head_pattern(cat, s):
    o = HEAD
    els = []
    p = cat.pattern
    if p == "tabby":
        for x, l in ((-13, 17), (0, 21), (13, 17)):
            top = (x, -45 + abs(x) * 0.05 + 1)
            els.append(path(tapered_stroke_d(top[0], top[1], x * 0.7, top[1] + l, 8, 1.5), fill=cat.mark))
        for side in (1, -1):
            for y, l in ((4, 15), (16, 13)):
                x0 = 55.5 * side if y < 10 else 53 * side
                els.append(path(tapered_stroke_d(x0, y, x0 - l * side, y + 2, 6.5, 1.2), fill=cat.mark))
    elif p == "calico":
        els.append(path(edge_patch_d(o, 3.18, 3.97, [(-6, -30), (-10, -10), (-34, -2)]), fill=cat.mark))
        els.append(path(edge_patch_d(o, 0.32, 1.12, [(50, 22), (34, 12), (28, -16), (14, -38)]), fill=cat.mark2))
    elif p == "tuxedo":
        els.append(path(edge_patch_d(o, 1.38, 2.62, [(-30, 20), (-6, 6), (0, -14), (6, 6), (30, 20)]),
                        fill=cat.fur2))
    elif p == "bicolor":
        els.append(path(edge_patch_d(o, 2.62, 5.38, [(34, 16), (10, 6), (0, -16), (-10, 6), (-34, 16)]),
                        fill=cat.mark))
    elif p == "points":
        els.append(ellipse(0, 11, 46, 34, fill="__POINTS__"))
    elif p == "spots":
        for x, y, r in ((-30, -24, 6.5), (26, -28, 5.5), (-40, -4, 4.2), (42, -6, 5), (0, -36, 4.2),
                        (-14, -38, 3.2), (15, -39, 3.5)):
            els.append(circle(x, y, r, fill=cat.mark))
    elif p == "cow":
        els.append(path(edge_patch_d(o, 3.22, 3.92, [(-10, -30), (-8, -8), (-36, -4)]), fill=cat.mark))
        els.append(path(blob_d([(30, -30), (42, -26), (44, -16), (34, -12), (26, -20)]), fill=cat.mark))
    elif p == "tortie":
        els.append(path(edge_patch_d(o, 0.05, 0.7, [(40, -16), (24, -10), (12, -26)]), fill=cat.mark))
        els.append(path(edge_patch_d(o, 2.55, 2.95, [(-40, 12), (-38, 28)]), fill=cat.mark))
        els.append(path(blob_d([(-20, -40), (-8, -38), (-10, -28), (-22, -28)]), fill=cat.mark2))
        els.append(path(blob_d([(30, 24), (42, 20), (44, 30), (32, 34)]), fill=cat.mark2))
    elif p == "rainbow":
        for i, (x, y) in enumerate(((-12, -40), (0, -42), (12, -40))):
            els.append(path(tapered_stroke_d(x, y - 4, x * 0.8, y + 10, 6, 1.5), fill=RAINBOW[(i * 2 + 1) % 6], op=0.9))
    return els


def body_pattern(cat, s, outline):
    o = outline
    els = []
    p = cat.pattern
    if p == "tabby":
        for side in (1, -1):
            for u, l in ((0.45, 16), (0.7, 18), (0.93, 15)):
                x, y = o.point(u if side > 0 else 4 - u)  # the left half mirrors the right
                els.append(path(tapered_stroke_d(x, y, x - l * side, y + 3, 7, 1.4), fill=cat.mark))
    elif p == "calico":
        els.append(path(edge_patch_d(o, 0.35, 1.1, [(24, 96), (14, 76), (20, 52)]), fill=cat.mark2))
        els.append(path(edge_patch_d(o, 2.9, 3.6, [(-30, 46), (-22, 66), (-30, 92)]), fill=cat.mark))
    elif p == "tuxedo":
        pass
    elif p == "bicolor":
        els.append(path(edge_patch_d(o, 0.2, 1.05, [(30, 84), (22, 60), (12, 34)]), fill=cat.mark))
        els.append(path(edge_patch_d(o, 2.95, 3.8, [(-12, 34), (-22, 60), (-30, 84)]), fill=cat.mark))
    elif p == "spots":
        for x, y, r in ((-28, 62, 6), (30, 70, 5.5), (-32, 86, 5), (26, 92, 4.5), (18, 50, 4)):
            els.append(circle(x, y, r, fill=cat.mark))
    elif p == "cow":
        els.append(path(edge_patch_d(o, 0.5, 1.15, [(26, 96), (18, 74)]), fill=cat.mark))
        els.append(path(blob_d([(-26, 54), (-12, 52), (-10, 66), (-24, 70)]), fill=cat.mark))
    elif p == "tortie":
        els.append(path(edge_patch_d(o, 0.4, 1.0, [(30, 86), (20, 64)]), fill=cat.mark))
        els.append(path(blob_d([(-28, 70), (-14, 66), (-14, 84), (-30, 86)]), fill=cat.mark2))
    return els


# ------------------------------------------------------------------ traits

def maple_d(cx, cy, k):
    """Maple leaf, k units tall from the stem to the top lobe."""
    half = [(0, -1.0), (0.13, -0.68), (0.33, -0.78), (0.3, -0.44), (0.8, -0.52), (0.64, -0.26), (0.76, -0.1),
            (0.42, -0.02), (0.5, 0.24), (0.16, 0.14), (0.05, 0.34)]
    full = half + [(-x, y) for x, y in reversed(half[1:])]
    return round_poly_d([(cx + x * k, cy + y * k) for x, y in full], k * 0.06)


def note_d(x, y, k=1.0):
    """A music note (filled head and flag)."""
    return (str(P().M(x + 5 * k, y).V(y - 16 * k).Q(x + 12 * k, y - 14 * k, x + 14 * k, y - 8 * k)
                .Q(x + 10 * k, y - 11 * k, x + 7.5 * k, y - 11.5 * k).V(y).Z()),
            (x, y + 1 * k, 5.5 * k, 4.2 * k))


def note(x, y, k, s, col=C.OUTLINE):
    d, (ex, ey, rx, ry) = note_d(x, y, k)
    return path(d, fill=col) + g(ellipse(0, 0, rx, ry, fill=col), transform(ex, ey, -20))


def zzz(x, y, k, s):
    d = str(P().M(x, y).H(x + 10 * k).L(x, y + 10 * k).H(x + 10 * k))
    return path(d, stroke=C.WHITE, sw=s * 3.2 * k) + path(d, stroke=C.OUTLINE, sw=s * 1.2 * k)


def trait_parts(cat, pose, s):
    """Pieces of the cat's trait: head_back (behind the head), head (on the head),
    neck (over the chin), fx (floating around), held (in front of the paws)."""
    t = cat.trait
    ph = pose.phase
    parts = {"head_back": [], "head": [], "neck": [], "fx": [], "held": []}
    H, N, B, F, Hd = parts["head"], parts["neck"], parts["head_back"], parts["fx"], parts["held"]

    def collar(col, y=42):
        d = str(P().M(-32, y - 2).Q(0, y + 12, 32, y - 2))
        return stroke_part(d, 8, col, s)

    if t == "bell":
        N += collar("#E8504A")
        rot = (0, 24, -24)[ph]
        bell = [circle(0, 0, 8.5, fill=C.GOLD, stroke=C.OUTLINE, sw=s * 0.8),
                path(str(P().M(-6, 1.5).H(6)), stroke=C.OUTLINE, sw=s * 0.6),
                circle(0, 4.2, 1.8, fill=C.OUTLINE), circle(-3, -3, 2, fill="#FFF3C4")]
        N.append(g(bell, transform(0, 52, rot, rx=0, ry=0)))
        if ph:
            sx = 1 if ph == 1 else -1
            F.append(path(str(P().M(14 * sx, 46).Q(20 * sx, 52, 14 * sx, 58).M(20 * sx, 42).Q(28 * sx, 52, 20 * sx, 62)),
                          stroke=C.OUTLINE, sw=s * 0.7))
    elif t == "star":
        k = (1.0, 1.35, 1.15)[ph]
        H.append(path(star_d(0, -26, 9 * k, 4.2 * k, rounding=0.18), fill=C.GOLD, stroke=C.OUTLINE, sw=s * 0.6))
        if ph:
            for (x, y, r) in (((-30, -62, 6), (28, -58, 4.5)) if ph == 1 else ((30, -66, 6), (-26, -56, 4))):
                F.append(path(sparkle_d(x, y, r), fill=C.YELLOW, stroke=C.OUTLINE, sw=s * 0.5))
    elif t == "bow":
        rot = (0, 12, -8)[ph]
        bow = [path(str(P().M(0, 0).Q(-14, -14, -20, -4).Q(-20, 8, 0, 0).Z()), fill="#FF8FB0", stroke=C.OUTLINE, sw=s * 0.8),
               path(str(P().M(0, 0).Q(14, -14, 20, -4).Q(20, 8, 0, 0).Z()), fill="#FF8FB0", stroke=C.OUTLINE, sw=s * 0.8),
               circle(0, 0, 5, fill="#FF6F98", stroke=C.OUTLINE, sw=s * 0.7)]
        H.append(g(bow, transform(30, -40, rot - 18)))
    elif t == "daisy":
        rot = (0, 20, -10)[ph]
        petals = [g(ellipse(0, -9, 4.5, 8, fill=C.WHITE, stroke=C.OUTLINE, sw=s * 0.55), transform(0, 0, a))
                  for a in range(0, 360, 45)]
        fl = [path(str(P().M(0, 4).Q(8, 14, 4, 22)), stroke=C.LEAF_DARK, sw=s * 1.2)] + petals + \
             [circle(0, 0, 5.5, fill=C.GOLD, stroke=C.OUTLINE, sw=s * 0.55)]
        B.append(g(fl, transform(-44, -36, rot)))
        if ph == 2:
            F.append(path(heart_d(-66, -48, 4), fill=C.PINK, stroke=C.OUTLINE, sw=s * 0.5))
    elif t == "glasses":
        dy = (0, 0, -3)[ph]
        gl = [circle(-21, 3 + dy, 15, fill=C.WHITE, fop=0.25, stroke=C.OUTLINE, sw=s * 1.1),
              circle(21, 3 + dy, 15, fill=C.WHITE, fop=0.25, stroke=C.OUTLINE, sw=s * 1.1),
              path(str(P().M(-7, 1 + dy).Q(0, -3 + dy, 7, 1 + dy)), stroke=C.OUTLINE, sw=s * 1.1),
              path(str(P().M(-36, 0 + dy).L(-50, -4 + dy).M(36, 0 + dy).L(50, -4 + dy)), stroke=C.OUTLINE, sw=s)]
        if ph:
            cx = -21 if ph == 1 else 21
            gl.append(path(str(P().M(cx - 6, 3 + dy + 6).L(cx + 4, 3 + dy - 8).M(cx + 1, 3 + dy + 9).L(cx + 8, 3 + dy - 1)),
                           stroke=C.WHITE, sw=s * 1.2))
        H.append("".join(gl))
    elif t == "bowtie":
        rot = (0, 10, -10)[ph]
        bt = [path(str(P().M(0, 0).L(-15, -8).Q(-18, 0, -15, 8).Z()), fill="#E8504A", stroke=C.OUTLINE, sw=s * 0.8),
              path(str(P().M(0, 0).L(15, -8).Q(18, 0, 15, 8).Z()), fill="#E8504A", stroke=C.OUTLINE, sw=s * 0.8),
              rect(-4.5, -4.5, 9, 9, 3, fill="#C93C38", stroke=C.OUTLINE, sw=s * 0.7)]
        N.append(g(bt, transform(0, 46, rot)))
    elif t == "scarf":
        N += collar("#F06C5B", 40)
        N.append(path(str(P().M(-20, 44).Q(0, 50, 20, 44)), stroke="#FFD6A0", sw=3))
        wave = (0, 8, -6)[ph]
        tail = str(P().M(18, 44).Q(30 + wave * 0.5, 52, 34 + wave, 66).L(24 + wave, 70).Q(20, 56, 10, 48).Z())
        N.append(path(tail, fill="#F06C5B", stroke=C.OUTLINE, sw=s * 0.8))
        N.append(path(str(P().M(28 + wave, 62).L(26 + wave, 68)), stroke="#FFD6A0", sw=3))
        if ph:
            F.append(path(str(P().M(-70, -10 + wave).Q(-60, -16, -52, -10 + wave).M(-72, 2).Q(-62, -4, -54, 2)),
                          stroke=C.WHITE, sw=s * 1.2))
    elif t == "sleepy":
        cap = [path(str(P().M(-38, -34).Q(-10, -62, 24, -50).Q(46, -44, 58, -16).L(48, -12)
                         .Q(40, -36, 26, -40).Q(0, -44, -30, -26).Z()), fill="#8FB6E8", stroke=C.OUTLINE, sw=s * 0.9),
               path(str(P().M(-36, -30).Q(0, -52, 30, -44)), stroke="#C9DDF7", sw=s * 1.6),
               circle(54, -12, 7, fill=C.WHITE, stroke=C.OUTLINE, sw=s * 0.8)]
        H.append("".join(cap))
        if ph == 1:
            F.append(zzz(42, -82, 1.3, s))
        elif ph == 2:
            F.append(zzz(40, -84, 1.3, s) + zzz(62, -100, 0.9, s))
    elif t == "blep":
        pass
    elif t == "crown":
        cr = [path(str(P().M(-20, -40).L(-24, -64).L(-11, -52).L(0, -70).L(11, -52).L(24, -64).L(20, -40).Q(0, -44, -20, -40).Z()),
                   fill=C.GOLD, stroke=C.OUTLINE, sw=s * 0.9),
              circle(0, -48, 3.6, fill="#F0574A", stroke=C.OUTLINE, sw=s * 0.5),
              circle(-24, -65, 3, fill=C.GOLD, stroke=C.OUTLINE, sw=s * 0.5),
              circle(24, -65, 3, fill=C.GOLD, stroke=C.OUTLINE, sw=s * 0.5),
              circle(0, -71, 3, fill=C.GOLD, stroke=C.OUTLINE, sw=s * 0.5)]
        H.append("".join(cr))
        if ph:
            pos = ((-36, -76, 7), (34, -52, 5)) if ph == 1 else ((36, -80, 7), (-36, -50, 5))
            for x, y, r in pos:
                F.append(path(sparkle_d(x, y, r), fill=C.YELLOW, stroke=C.OUTLINE, sw=s * 0.5))
    elif t == "headphones":
        band = str(P().M(-52, -6).Q(-54, -64, 0, -64).Q(54, -64, 52, -6))
        H += stroke_part(band, 7, "#5B6CC9", s)
        for side in (-1, 1):
            H.append(rect(side * 54 - 9, -14, 18, 30, 8, fill="#7E8FE8", stroke=C.OUTLINE, sw=s))
            H.append(rect(side * 54 - 4, -8, 8, 18, 4, fill="#FF8A5B"))
        if ph:
            F.append(note(-72 if ph == 1 else 62, -40, 1.3, s))
            F.append(note(62 if ph == 1 else -70, -66, 1.0, s))
    elif t == "leaf":
        rot = (0, 14, -14)[ph]
        lf = [path(str(P().M(0, 0).L(0, -8)), stroke="#8A4B22", sw=s * 1.2),
              path(maple_d(0, -24, 22), fill="#EE6A3A", stroke=C.OUTLINE, sw=s * 0.7),
              path(str(P().M(0, -12).L(0, -32).M(0, -20).L(-9, -27).M(0, -20).L(9, -27)), stroke="#B8451F", sw=s * 0.5)]
        H.append(g(lf, transform(4, -42, rot)))
    elif t == "umbrella":
        rot = (0, 8, -8)[ph]
        um = [path(str(P().M(0, -4).V(52).Q(0, 60, -7, 58)), stroke=C.OUTLINE, sw=s * 1.3),
              path(str(P().M(-42, -2).Q(-40, -40, 0, -42).Q(40, -40, 42, -2).Q(35, -8, 28, -2).Q(21, -8, 14, -2)
                       .Q(7, -8, 0, -2).Q(-7, -8, -14, -2).Q(-21, -8, -28, -2).Q(-35, -8, -42, -2).Z()),
                   fill="#7EC3EE", stroke=C.OUTLINE, sw=s * 0.9),
              path(str(P().M(0, -42).Q(-12, -22, -14, -2).M(0, -42).Q(12, -22, 14, -2)), stroke="#5AA5D6", sw=s * 0.8),
              circle(0, -44, 3, fill=C.OUTLINE)]
        Hd.append(g(um, transform(40, -34, rot + 14)))
        if ph:
            for x, y in (((-46, -70), (-24, -92)) if ph == 1 else ((-36, -82), (-58, -60))):
                F.append(path(str(P().M(x, y - 6).Q(x + 5, y + 1, x, y + 4).Q(x - 5, y + 1, x, y - 6).Z()),
                              fill="#9DD3F5", stroke=C.OUTLINE, sw=s * 0.5))
    elif t == "milk":
        tilt = (0, -38, 0)[ph]
        bt = [path(str(P().M(-6, -18).V(-12).Q(-11, -8, -11, 0).V(14).Q(-11, 18, -7, 18).H(7).Q(11, 18, 11, 14).V(0)
                       .Q(11, -8, 6, -12).V(-18).Z()), fill=C.WHITE, stroke=C.OUTLINE, sw=s * 0.8),
              rect(-7.5, -26, 15, 9, 3, fill="#7EC3EE", stroke=C.OUTLINE, sw=s * 0.7),
              rect(-11, 1, 22, 8, 0, fill="#9DD3F5"),
              path(str(P().M(-11, 1).H(11).M(-11, 9).H(11)), stroke=C.OUTLINE, sw=s * 0.5),
              rect(-6, -8, 3.5, 7, 1.7, fill="#EAF6FF")]
        x, y = (46, 30) if ph != 1 else (18, 16)
        Hd.append(g(bt, transform(x, y, tilt, 1.35)))
        if ph == 2:
            H.append(path(str(P().M(-10, 25).Q(-5, 30, 0, 26).Q(5, 30, 10, 25)), stroke=C.WHITE, sw=s * 1.6))
    elif t == "sunflower":
        rot = (0, 18, 36)[ph]
        petals = [g(ellipse(0, -14, 5.5, 10, fill="#FFD23F", stroke=C.OUTLINE, sw=s * 0.55), transform(0, 0, a + rot))
                  for a in range(0, 360, 30)]
        fl = [path(str(P().M(0, 10).Q(-6, 34, 4, 56)), stroke=C.LEAF_DARK, sw=s * 1.6)] + petals + \
             [circle(0, 0, 9, fill="#8A5A2E", stroke=C.OUTLINE, sw=s * 0.6),
              circle(-2.5, -2.5, 2, fill="#B07A48"), circle(3, 2, 1.6, fill="#B07A48")]
        B.append(g(fl, transform(46, -40)))
    elif t == "ribbon":
        shapes = {0: [(54, 12), (74, -2), (80, -28), (66, -44), (54, -32), (64, -18), (86, -26), (92, -50), (76, -70)],
                  1: [(54, 12), (80, 4), (90, -20), (78, -38), (64, -28), (72, -12), (92, -16), (100, -40), (88, -62)],
                  2: [(54, 12), (70, -10), (64, -34), (50, -46), (42, -34), (54, -24), (74, -34), (76, -60), (58, -78)]}[ph]
        Hd.append(path(str(P().M(30, 44).L(54, 12)), stroke=C.OUTLINE, sw=s * 2.6))
        Hd.append(path(str(P().M(30, 44).L(54, 12)), stroke="#C98A4A", sw=s * 1.2))
        Hd.append(path(spline_d(shapes), stroke=C.OUTLINE, sw=6 + 2 * s))
        Hd.append(path(spline_d(shapes), stroke="#FF8FB0", sw=6))
    elif t == "acorn":
        if ph != 2:
            ac = [path(str(P().M(-9, -2).Q(-10, 12, 0, 16).Q(10, 12, 9, -2).Z()), fill="#E0A566", stroke=C.OUTLINE, sw=s * 0.8),
                  path(str(P().M(-12, -1).Q(-12, -12, 0, -12).Q(12, -12, 12, -1).Q(0, 3, -12, -1).Z()), fill="#8A5A33",
                       stroke=C.OUTLINE, sw=s * 0.8),
                  path(str(P().M(-7, -6).H(7)), stroke="#B07A48", sw=s * 0.5),
                  path(str(P().M(0, -12).L(3, -18)), stroke=C.OUTLINE, sw=s),
                  ellipse(-3.5, 4, 2, 3.5, fill="#F4CB94")]
            x, y = (-34, 30) if ph == 0 else (0, 34)
            Hd.append(g(ac, transform(x, y, 0, 1.35)))
        else:
            F.append(path(sparkle_d(-40, -58, 6), fill=C.YELLOW, stroke=C.OUTLINE, sw=s * 0.5))
    elif t == "moon":
        N += collar("#B9A2E0", 41)
        rot = (0, 14, -14)[ph]
        moon = [path(str(P().M(3, -13).A(13, 13, 0, 1, 0, 3, 13).A(10, 10, 0, 1, 1, 3, -13).Z()), fill=C.GOLD,
                     stroke=C.OUTLINE, sw=s * 0.8), circle(-5, -3, 1.6, fill="#FFF3C4")]
        N.append(g(moon, transform(-2, 60, rot)))
        if ph:
            F.append(note(-70, -42 if ph == 1 else -52, 1.2, s, "#FFF8EC"))
            F.append(note(60, -58 if ph == 1 else -42, 0.95, s, "#FFF8EC"))
    elif t == "hearts":
        if ph:
            hs = ((-44, -58, 7.5), (40, -68, 6)) if ph == 1 else ((-48, -74, 6.5), (44, -56, 8), (4, -84, 5))
            for x, y, k in hs:
                F.append(path(heart_d(x, y, k), fill="#FF7F9C", stroke=C.OUTLINE, sw=s * 0.55))
    elif t == "starcrown":
        k = (1.0, 1.2, 0.9)
        for i, (x, y) in enumerate(((-28, -52), (-14, -62), (0, -66), (14, -62), (28, -52))):
            kk = k[(i + ph) % 3] if ph else 1.0
            H.append(path(star_d(x, y, 6.5 * kk, 3 * kk, rounding=0.15), fill=RAINBOW[i], stroke=C.OUTLINE, sw=s * 0.5))
        if ph:
            for x, y, r in (((-46, -72, 6), (44, -40, 5)) if ph == 1 else ((46, -76, 6), (-44, -42, 5))):
                F.append(path(sparkle_d(x, y, r), fill=C.WHITE, stroke=C.OUTLINE, sw=s * 0.5))
    return parts


# Poses of each cat's own two animation steps (beyond the raised pose).
TRAIT_STEPS = {
    "bell": [dict(phase=1, tilt=-4), dict(phase=2, tilt=4, eyes="happy")],
    "star": [dict(phase=1, eyes="wide"), dict(phase=2, eyes="happy")],
    "bow": [dict(phase=1, tilt=-10, eyes="happy"), dict(phase=2, tilt=8, look=(2, 1))],
    "daisy": [dict(phase=1, tilt=-8, eyes="closed", mouth="o"), dict(phase=2, tilt=4, eyes="happy")],
    "glasses": [dict(phase=1, look=(-3, -2)), dict(phase=2, look=(3, -2), mouth="o")],
    "bowtie": [dict(phase=1, eyes="closed", head_dy=8, squash=0.94), dict(phase=2, eyes="wink")],
    "scarf": [dict(phase=1, mouth="open", tilt=-5), dict(phase=2, mouth="smile", eyes="happy", tilt=5)],
    "sleepy": [dict(phase=1, eyes="closed", mouth="yawn"), dict(phase=2, eyes="closed", tilt=8)],
    "blep": [dict(phase=1, mouth="blep"), dict(phase=2, mouth="blep", eyes="wink")],
    "crown": [dict(phase=1, eyes="happy"), dict(phase=2, eyes="happy", tilt=-5)],
    "headphones": [dict(phase=1, tilt=-9, eyes="happy"), dict(phase=2, tilt=9, eyes="happy", mouth="open")],
    "leaf": [dict(phase=1, look=(-3, 1)), dict(phase=2, look=(3, 1), eyes="closed")],
    "umbrella": [dict(phase=1, look=(-3, -3)), dict(phase=2, eyes="happy", mouth="open")],
    "milk": [dict(phase=1, eyes="closed"), dict(phase=2, eyes="happy", mouth="smile")],
    "sunflower": [dict(phase=1, eyes="happy", tilt=6), dict(phase=2, eyes="happy", mouth="open", tilt=-4)],
    "ribbon": [dict(phase=1, tilt=-6, eyes="happy"), dict(phase=2, tilt=6, eyes="happy", mouth="open")],
    "acorn": [dict(phase=1, look=(0, 2), mouth="o"), dict(phase=2, mouth="puff", eyes="happy")],
    "moon": [dict(phase=1, mouth="sing", eyes="closed"), dict(phase=2, mouth="sing", eyes="closed", tilt=6)],
    "hearts": [dict(phase=1, eyes="happy", tilt=-8), dict(phase=2, eyes="happy", tilt=8, mouth="open")],
    "starcrown": [dict(phase=1, eyes="happy"), dict(phase=2, eyes="wink")],
}

DEFAULT_EYES = {"sleepy": "sleepy"}
DEFAULT_MOUTH = {"blep": "blep"}


def base_pose(cat, **kw):
    p = Pose(eyes=DEFAULT_EYES.get(cat.trait, "open"), mouth=DEFAULT_MOUTH.get(cat.trait, "smile"))
    for k, v in kw.items():
        setattr(p, k, v)
    return p


# ------------------------------------------------------------------ the cat

def draw_cat(doc, cat, pose, s):
    """Layers of one cat in cat space: 'back', 'head', 'front', 'paws', 'fx'.
    s is the outline width in cat units; doc receives the gradients the cat needs."""
    fur = cat.fur
    points_fill = None
    if cat.pattern == "points":
        points_fill = doc.radial([(0, cat.mark, 0.92), (0.45, cat.mark, 0.7), (1, cat.mark, 0)])
    tr = trait_parts(cat, pose, s)
    back, head, front, paws, fx = [], [], [], [], []

    # ---- body
    pc = paw_colour(cat)
    if pose.body == "sit":
        tail_col = cat.mark if cat.pattern in ("points", "bicolor") else fur
        back += stroke_part(tail_d("sit", pose.tail), 15, tail_col, s)
        if cat.pattern == "rainbow":
            back += [path(spline_d([(62, 44), (52, 36)]), stroke=RAINBOW[4], sw=15)]
        back.append(path(SIT_BODY.d(), fill=fur))
        back.append(ellipse(0, 74, 25, 26, fill=cat.fur2 if cat.pattern != "tuxedo" else "#FFFFFF"))
        back += body_pattern(cat, s, SIT_BODY)
        back.append(path(SIT_BODY.d(), stroke=C.OUTLINE, sw=s))
        back.append(ellipse(-38, 96, 15, 10, fill=fur, stroke=C.OUTLINE, sw=s))
        back.append(ellipse(38, 96, 15, 10, fill=fur, stroke=C.OUTLINE, sw=s))
        paws.append(paw(-15, 101, pc, s))
        paws.append(paw(15, 101, pc, s))
    elif pose.body == "leap":
        tail_col = cat.mark if cat.pattern in ("points", "bicolor") else fur
        back += stroke_part(tail_d("leap", pose.tail), 14, tail_col, s)
        for side in (-1, 1):
            back += stroke_part(str(P().M(16 * side, 98).L(26 * side, 128)), 20, fur, s)
            back.append(paw(27 * side, 130, pc, s, 12, 9))
        back.append(path(LEAP_BODY.d(), fill=fur))
        back.append(ellipse(0, 76, 19, 28, fill=cat.fur2 if cat.pattern != "tuxedo" else "#FFFFFF"))
        back += body_pattern(cat, s, LEAP_BODY)
        back.append(path(LEAP_BODY.d(), stroke=C.OUTLINE, sw=s))
        for side in (-1, 1):
            back += stroke_part(str(P().M(22 * side, 40).Q(50 * side, 36, 66 * side, 0)), 19, fur, s)
            back.append(paw(68 * side, -6, pc, s, 13, 12, pads=True, rot=24 * side))
    # ---- head (tilted about the neck)
    hd = []
    if cat.fluffy:
        for side in (-1, 1):
            tuft_col = fur if cat.pattern != "rainbow" else RAINBOW[2 if side < 0 else 4]
            tuft = [(side * 46, 8), (side * 64, 14), (side * 52, 22), (side * 62, 32), (side * 42, 34)]
            hd.append(path(round_poly_d(tuft, 3), fill=tuft_col, stroke=C.OUTLINE, sw=s, join="round"))
    ear_cols = {-1: fur, 1: fur}
    if cat.pattern == "calico":
        ear_cols = {-1: cat.mark, 1: cat.mark2}
    elif cat.pattern in ("points",):
        ear_cols = {-1: cat.mark, 1: cat.mark}
    elif cat.pattern == "bicolor":
        ear_cols = {-1: cat.mark, 1: cat.mark}
    elif cat.pattern == "cow":
        ear_cols = {-1: cat.mark, 1: fur}
    elif cat.pattern == "tortie":
        ear_cols = {-1: cat.mark, 1: fur}
    for side in (-1, 1):
        outer, inner, opts = ear_shapes(side, cat.ears)
        base = ((opts[0][0] + opts[2][0]) / 2, (opts[0][1] + opts[2][1]) / 2)
        ec = ear_cols[side]
        if cat.pattern == "rainbow":
            ec = doc.linear([(0, RAINBOW[0 if side < 0 else 5]), (0.35, RAINBOW[1 if side < 0 else 4]),
                             (0.6, "#FFFFFF")], 0, 0, 0, 1)
        e = [path(outer, fill=ec, stroke=C.OUTLINE, sw=s), path(inner, fill=cat.ear_inner, op=0.9)]
        hd.append(g(e, transform(rot=pose.ears * side, rx=base[0], ry=base[1]) if pose.ears else None))
    hd += tr["head_back"]
    hd.append(path(HEAD.d(), fill=fur))
    pat = head_pattern(cat, s)
    if points_fill:
        pat = [p.replace("__POINTS__", points_fill) for p in pat]
    hd += pat
    # muzzle: the second tone
    if cat.pattern not in ("tuxedo",):
        mz = cat.fur2
        hd.append(path(blob_d([(-20, 18), (-12, 10), (0, 14), (12, 10), (20, 18), (14, 30), (0, 33), (-14, 30)]),
                       fill=mz))
    hd.append(path(HEAD.d(), stroke=C.OUTLINE, sw=s))
    # face
    eyes = cat.eyes if isinstance(cat.eyes, tuple) else (cat.eyes, cat.eyes)
    for side, col in ((-1, eyes[0]), (1, eyes[1])):
        e = eye(21 * side, 3, col, pose.eyes, pose.look, s, side)
        hd.append(e.replace("__FUR__", fur if cat.pattern not in ("points", "bicolor") else
                            (cat.mark if cat.pattern == "bicolor" else mix(fur, cat.mark, 0.5))))
    if cat.trait == "hearts":
        hd += [path(heart_d(-34, 19, 7.5), fill="#FF6F91", op=0.9), path(heart_d(34, 19, 7.5), fill="#FF6F91", op=0.9)]
    else:
        hd += [ellipse(-34, 19, 7.5, 4.5, fill=C.BLUSH, op=0.55), ellipse(34, 19, 7.5, 4.5, fill=C.BLUSH, op=0.55)]
    hd.append(mouth(pose.mouth, s, cat.nose))
    wd = str(P().M(-44, 13).L(-68, 8).M(-44, 20).L(-68, 23).M(44, 13).L(68, 8).M(44, 20).L(68, 23))
    hd.append(path(wd, stroke=cat.whisker, sw=s * 0.45, op=0.9))
    hd += tr["head"]
    tf = []
    if pose.tilt or pose.head_dy or pose.squash != 1:
        tf = transform(0, pose.head_dy, pose.tilt, 1, pose.squash, 0, 30)
    head.append(g(hd, tf or None))
    front += tr["neck"]
    if pose.paws == "rim":
        paws.append(paw(-24, pose.rim_y, pc, s, 14, 10))
        paws.append(paw(24, pose.rim_y, pc, s, 14, 10))
    elif pose.paws == "wave":
        paws.append(paw(-24, pose.rim_y, pc, s, 14, 10))
        paws.append(paw(48, pose.rim_y - 30, pc, s, 12, 11, pads=True, rot=20))
    fx += tr["fx"]
    return dict(back=back, head=head, front=front, paws=paws, held=tr["held"], fx=fx)


# ------------------------------------------------------------------ pictures

def collection_doc(cat):
    """UI/Cats/<id>: the cat sitting, 160 x 160 layout units."""
    d = Doc(160, 160, 320, 320)
    k = 1.42
    s = 4.0 / k
    pose = base_pose(cat, body="sit")
    L = draw_cat(d, cat, pose, s)
    d.add(ellipse(160, 296, 84, 12, fill=C.OUTLINE, op=0.16))
    d.add(g(L["back"] + L["paws"] + L["head"] + L["front"] + L["held"] + L["fx"], transform(152, 148, 0, k)))
    return d


def build(w):
    for cat in CATS:
        w.svg(f"UI/Cats/{cat.id}", collection_doc(cat))
