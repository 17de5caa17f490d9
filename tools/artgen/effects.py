"""Sky and effect pictures (world sprites, 100 reference pixels per world unit):
clouds, star, rain drop, sky glow, confetti, burst, sparkle trail, the flying cat."""
import math

import cats
import palette as C
from svg import Doc, P, circle, g, heart_d, path, rect, round_poly_d, rrect_d, shade, sparkle_d, star_d, transform

# Clouds are white so the sky's cloud colour can tint them; shaded underneath.
CLOUDS = [
    # (width, height, lumps (x, y, r) in the cloud's own pixels)
    (200, 96, [(46, 66, 30), (86, 46, 38), (134, 50, 32), (166, 68, 24), (110, 72, 30)]),
    (160, 80, [(40, 54, 26), (76, 36, 30), (114, 46, 28), (136, 60, 18), (84, 60, 26)]),
    (240, 104, [(40, 74, 26), (82, 52, 36), (128, 40, 38), (172, 56, 32), (206, 76, 22), (130, 76, 30)]),
    (130, 66, [(36, 44, 22), (66, 32, 26), (96, 42, 22), (66, 50, 22)]),
]


def cloud_shapes(v, k=1.0):
    w, h, lumps = CLOUDS[v]
    els = []
    base = h - 10
    flat = rrect_d(lumps[0][0] - 6, base - 26, lumps[-2][0] + lumps[-2][2] - lumps[0][0] + 6, 26, 13)
    els.append(g([path(flat, fill="#DCD6EC")] + [circle(x, y, r, fill="#DCD6EC") for x, y, r in lumps], transform(0, 5)))
    els.append(path(flat, fill=C.WHITE))
    els += [circle(x, y, r, fill=C.WHITE) for x, y, r in lumps]
    x, y, r = lumps[1]
    els.append(circle(x - r * 0.3, y - r * 0.35, r * 0.35, fill="#FFFFFF", op=0.8))
    return els


def cloud_doc(v):
    w, h, _ = CLOUDS[v]
    d = Doc(w, h, w, h)
    d.add(cloud_shapes(v))
    return d


def star_doc():
    """Night star, 20 x 20 (0.2 units); the sky fades it with the time of day."""
    d = Doc(20, 20, 80, 80)
    glow = d.radial([(0, "#FFF6C8", 0.9), (1, "#FFF6C8", 0)])
    d.add(circle(40, 40, 40, fill=glow))
    d.add(path(sparkle_d(40, 40, 34, 0.2), fill="#FFF6D8"))
    d.add(circle(40, 40, 7, fill=C.WHITE))
    return d


def moon_doc():
    d = Doc(60, 60, 240, 240)
    glow = d.radial([(0, "#FFF6C8", 0.5), (1, "#FFF6C8", 0)])
    d.add(circle(120, 120, 120, fill=glow))
    d.add(path(str(P().M(150, 50).A(74, 74, 0, 1, 0, 150, 190).A(60, 60, 0, 1, 1, 150, 50).Z()), fill="#FFF3C4"))
    return d


def rain_doc():
    """Rain drop, 6 x 22 (a streak with a round foot)."""
    d = Doc(6, 22, 24, 88)
    fill = d.linear([(0, "#DDEFFF", 0), (0.6, "#CFE8FF", 0.7), (1, "#FFFFFF", 0.95)], 0, 0, 0, 1)
    d.add(path(str(P().M(12, 2).Q(19, 56, 20, 72).A(8, 8, 0, 0, 1, 4, 72).Q(5, 56, 12, 2).Z()), fill=fill))
    return d


def sky_glow_doc():
    """Soft light over the lower sky, 600 x 500 (6 x 5 units): white fading upwards, so any
    sky colour gets a brighter horizon."""
    d = Doc(600, 500, 60, 50)
    fill = d.linear([(0, C.WHITE, 0), (0.55, C.WHITE, 0.12), (1, C.WHITE, 0.35)], 0, 0, 0, 1)
    d.add(rect(0, 0, 60, 50, 0, fill=fill))
    return d


def sky_shade_doc():
    """Gentle darkening of the upper sky, 600 x 400 (6 x 4 units)."""
    d = Doc(600, 400, 60, 40)
    fill = d.linear([(0, "#1A1E3C", 0.3), (1, "#1A1E3C", 0)], 0, 0, 0, 1)
    d.add(rect(0, 0, 60, 40, 0, fill=fill))
    return d


def garden_doc():
    """Garden silhouette along the bottom of the screen, 600 x 140 (6 x 1.4 units): hedge,
    a picket fence and a few flowers, in soft evening greens."""
    d = Doc(600, 140, 600, 140)
    d.add(path(str(P().M(0, 70).Q(40, 40, 90, 58).Q(130, 30, 180, 52).Q(230, 28, 280, 50).Q(330, 30, 380, 52)
                   .Q(430, 26, 480, 50).Q(540, 30, 600, 56).V(140).H(0).Z()), fill="#6FA57A"))
    for i in range(16):
        x = 12 + i * 38
        d.add(path(round_poly_d([(x, 140), (x, 72), (x + 9, 62), (x + 18, 72), (x + 18, 140)], 4), fill="#F5E9D6", op=0.9))
    d.add(rect(0, 86, 600, 9, 3, fill="#E8D9C0"))
    d.add(rect(0, 114, 600, 9, 3, fill="#E8D9C0"))
    d.add(path(str(P().M(0, 112).Q(60, 92, 130, 108).Q(200, 90, 270, 110).Q(350, 94, 420, 110).Q(500, 92, 600, 106)
                   .V(140).H(0).Z()), fill="#5C9468"))
    for x, y, col in ((40, 100, "#FF9AA8"), (150, 96, "#FFE27A"), (250, 102, "#FFFFFF"), (360, 98, "#FF9AA8"),
                      (470, 100, "#FFE27A"), (560, 96, "#FFFFFF")):
        for a in range(0, 360, 72):
            d.add(circle(x + 5 * math.cos(math.radians(a)), y + 5 * math.sin(math.radians(a)), 4, fill=col))
        d.add(circle(x, y, 3, fill="#F2A65A"))
    return d


def confetti_doc(i):
    """Confetti pieces, 16 x 16: ribbon, disc, triangle, squiggle, star, heart."""
    col = C.CONFETTI[i]
    d = Doc(16, 16, 64, 64)
    edge = shade(col, -0.25)
    if i == 0:
        d.add(path(rrect_d(8, 22, 48, 20, 5), fill=col, stroke=edge, sw=3))
    elif i == 1:
        d.add(circle(32, 32, 20, fill=col, stroke=edge, sw=3))
    elif i == 2:
        d.add(path(round_poly_d([(32, 8), (56, 52), (8, 52)], 5), fill=col, stroke=edge, sw=3))
    elif i == 3:
        sq = str(P().M(8, 40).Q(18, 14, 28, 32).Q(38, 50, 46, 26).Q(50, 16, 56, 20))
        d.add(path(sq, stroke=edge, sw=12), path(sq, stroke=col, sw=7))
    elif i == 4:
        d.add(path(star_d(32, 34, 26, 12, rounding=0.12), fill=col, stroke=edge, sw=3))
    else:
        d.add(path(heart_d(32, 32, 20), fill=col, stroke=edge, sw=3))
    return d


def burst_doc():
    """Burst particle, 40 x 40: a soft warm puff with a bright core (erasing, exchanging)."""
    d = Doc(40, 40, 80, 80)
    glow = d.radial([(0, C.WHITE, 1), (0.45, "#FFF1C8", 0.85), (1, "#FFD98A", 0)])
    d.add(circle(40, 40, 40, fill=glow))
    d.add(path(sparkle_d(40, 40, 30, 0.18), fill=C.WHITE, op=0.9))
    return d


def puff_doc():
    """Puff of the piece exchange, 48 x 48: a little round cloud."""
    d = Doc(48, 48, 96, 96)
    for x, y, r in ((34, 56, 22), (56, 40, 26), (66, 62, 20), (46, 66, 20)):
        d.add(circle(x, y + 4, r, fill="#E3DCEF"))
    for x, y, r in ((34, 56, 22), (56, 40, 26), (66, 62, 20), (46, 66, 20)):
        d.add(circle(x, y, r, fill=C.WHITE))
    return d


def wood_chip_doc():
    """Wood splinter thrown out by an erased chip, 14 x 14."""
    d = Doc(14, 14, 56, 56)
    d.add(path(round_poly_d([(10, 18), (44, 8), (48, 38), (16, 48)], 6), fill=C.CHIP_FACE, stroke=C.OUTLINE, sw=4))
    d.add(path(str(P().M(16, 22).L(40, 16)), stroke=C.CHIP_LIGHT, sw=4))
    return d


def sparkle_doc():
    """Sparkle trail piece of a newly unlocked cat's flight, 24 x 24."""
    d = Doc(24, 24, 96, 96)
    glow = d.radial([(0, "#FFF3B0", 0.9), (1, "#FFE27A", 0)])
    d.add(circle(48, 48, 48, fill=glow))
    d.add(path(sparkle_d(48, 48, 40, 0.2), fill=C.YELLOW, stroke=C.OUTLINE, sw=4))
    d.add(circle(48, 48, 7, fill=C.WHITE))
    return d


def new_cat_glow_doc():
    """Halo around the flying new cat, 90 x 90."""
    d = Doc(90, 90, 180, 180)
    glow = d.radial([(0, "#FFF6C8", 0.95), (0.5, "#FFE27A", 0.55), (1, "#FFD24A", 0)])
    d.add(circle(90, 90, 90, fill=glow))
    for i in range(8):
        a = math.radians(i * 45 + 22)
        d.add(path(sparkle_d(90 + 64 * math.cos(a), 90 + 64 * math.sin(a), 9 if i % 2 else 13), fill=C.WHITE))
    return d


def flying_cat_doc():
    """A cat on its way into a chip, 56 x 56: curled up like a ball with its paws out,
    with speed lines. Every cat flies as this cat until it lands."""
    d = Doc(56, 56, 224, 224)
    cat = cats.CAT_BY_ID[1]
    pose = cats.base_pose(cat, eyes="happy", mouth="open", paws="none")
    s = 4.5
    L = cats.draw_cat(d, cat, pose, s)
    for y, l in ((80, 50), (112, 70), (144, 46)):
        d.add(path(str(P().M(8, y).H(8 + l)), stroke=C.WHITE, sw=10, op=0.8))
    d.add(g(L["back"] + L["head"] + L["front"], transform(124, 118, -12, 1.25)))
    for side in (-1, 1):
        d.add(g(cats.paw(0, 0, cat.fur, s, 13, 11, pads=True, rot=0), transform(124 + side * 70, 150, side * 20)))
    return d


def build(w):
    for i in range(len(CLOUDS)):
        w.svg(f"Sky/Cloud{i + 1}", cloud_doc(i))
    w.svg("Sky/Star", star_doc())
    w.svg("Sky/Moon", moon_doc())
    w.svg("Sky/RainDrop", rain_doc())
    w.svg("Sky/Glow", sky_glow_doc())
    w.svg("Sky/Shade", sky_shade_doc())
    w.svg("GameScean/Garden", garden_doc())
    for i in range(6):
        w.svg(f"Effects/Confetti{i + 1}", confetti_doc(i))
    w.svg("Effects/Burst", burst_doc())
    w.svg("Effects/Puff", puff_doc())
    w.svg("Effects/WoodChip", wood_chip_doc())
    w.svg("GameScean/FlyingCat", flying_cat_doc())
    w.svg("GameScean/NewCatSparkle", sparkle_doc())
    w.svg("GameScean/NewCatGlow", new_cat_glow_doc())
