"""User-interface pictures (1 reference pixel per layout unit of the 375 x 667 canvas):
buttons, frames, dialogs, badges, digits, icons and the pictures dialogs show.
Stretchable frames get a 9-slice sidecar (border l, b, r, t in reference pixels)."""
import math

import board
import cats
import charasprites
import effects
import glyphs
import palette as C
from svg import (Doc, P, circle, ellipse, g, heart_d, path, rect, round_poly_d, rrect_d, shade, sparkle_d,
                 star_d, transform)

K = 2  # view box units per reference pixel for UI pictures
OUT = C.OUTLINE


def _doc(w, h, k=K):
    return Doc(w, h, w * k, h * k)


# ------------------------------------------------------------------ buttons and frames

def button_doc(w, h, colour, pressed=False, radius=12):
    """A chunky button: body on a darker lip, light band on top, 2 px outline.
    Pressed: the body sits down on the lip."""
    d = _doc(w, h)
    W, H, r = w * K, h * K, radius * K
    lip = 8 if not pressed else 3
    top = 2 + (8 - lip)
    d.add(path(rrect_d(2, top, W - 4, H - top - 2, r), fill=shade(colour, -0.28), stroke=OUT, sw=4))
    d.add(path(rrect_d(4, top + 2, W - 8, H - top - 2 - lip - 4, r - 2), fill=colour))
    d.add(path(rrect_d(14, top + 6, W - 28, 9, 4.5), fill=C.WHITE, op=0.35))
    d.add(path(rrect_d(2, top, W - 4, H - top - 2, r), stroke=OUT, sw=4))
    return d


def panel_doc(w, h, ears=True, header=0, radius=18):
    """Panel / dialog frame: #FFF8EC with a #E9D5B5 border, radius 18, a soft shadow,
    and two little cat ears on the top corners."""
    ear_h = 22 if ears else 0
    d = _doc(w, h + ear_h + 4)
    W, H, r = w * K, h * K, radius * K
    y0 = ear_h * K
    if ears:
        for side in (-1, 1):
            cx = W / 2 + side * (W / 2 - 100)
            outer = [(cx - 46, y0 + 24), (cx + side * 12, 4), (cx + 50, y0 + 24)]
            inner = [(cx - 24, y0 + 16), (cx + side * 10, 22), (cx + 26, y0 + 16)]
            d.add(path(round_poly_d(outer, 12), fill=C.PANEL, stroke=C.PANEL_BORDER, sw=8))
            d.add(path(round_poly_d(inner, 7), fill=C.PINK, op=0.7))
    d.add(path(rrect_d(4, y0 + 10, W - 8, H - 6, r), fill=OUT, op=0.14))
    d.add(path(rrect_d(4, y0 + 2, W - 8, H - 8, r), fill=C.PANEL, stroke=C.PANEL_BORDER, sw=8))
    if header:
        hh = header * K
        d.add(path(str(P().M(4 + r, y0 + 6).H(W - 4 - r).Q(W - 8, y0 + 6, W - 8, y0 + r).V(y0 + hh)
                       .H(8).V(y0 + r).Q(8, y0 + 6, 4 + r, y0 + 6).Z()), fill=C.PANEL_SHADE))
        d.add(path(str(P().M(24, y0 + hh).H(W - 24)), stroke=C.PANEL_BORDER, sw=4, extra={"stroke-dasharray": "2 12"}))
    return d, ear_h


def close_button_doc():
    d = _doc(44, 44)
    d.add(circle(44, 47, 38, fill=shade(C.ACCENT, -0.28), stroke=OUT, sw=4))
    d.add(circle(44, 42, 36, fill=C.ACCENT))
    d.add(path(str(P().M(30, 20).Q(44, 12, 58, 20)), stroke=C.WHITE, sw=5, op=0.4))
    d.add(circle(44, 44, 38, stroke=OUT, sw=4))
    x = str(P().M(31, 30).L(57, 56).M(57, 30).L(31, 56))
    d.add(path(x, stroke=OUT, sw=15), path(x, stroke=C.WHITE, sw=8))
    return d


def round_button_doc(size, colour, icon_fn):
    d = _doc(size, size)
    S = size * K
    c = S / 2
    d.add(circle(c, c + 3, c - 4, fill=shade(colour, -0.28), stroke=OUT, sw=4))
    d.add(circle(c, c - 1, c - 6, fill=colour))
    d.add(path(str(P().M(c - c * 0.45, c * 0.42).Q(c, c * 0.2, c + c * 0.45, c * 0.42)), stroke=C.WHITE, sw=6, op=0.4))
    d.add(circle(c, c, c - 4, stroke=OUT, sw=4))
    d.add(icon_fn(c, c - 1, S * 0.56))
    return d


# ------------------------------------------------------------------ icons (drawn at centre cx, cy, size s)

def _ico_stroke(dd, s, col=C.WHITE, w=0.11):
    return path(dd, stroke=OUT, sw=s * w + 6) + path(dd, stroke=col, sw=s * w)


def icon_home(cx, cy, s, col=C.WHITE):
    h = s / 2
    roof = str(P().M(cx - h, cy - h * 0.05).L(cx, cy - h * 0.85).L(cx + h, cy - h * 0.05))
    house = str(P().M(cx - h * 0.68, cy - h * 0.25).V(cy + h * 0.8).H(cx + h * 0.68).V(cy - h * 0.25))
    door = rrect_d(cx - h * 0.18, cy + h * 0.25, h * 0.36, h * 0.55, h * 0.1)
    return _ico_stroke(house, s, col) + _ico_stroke(roof, s, col) + path(door, fill=OUT)


def icon_replay(cx, cy, s, col=C.WHITE):
    r = s * 0.36
    a0, a1 = math.radians(-60), math.radians(220)
    arc = str(P().M(cx + r * math.cos(a0), cy + r * math.sin(a0)).A(r, r, 0, 1, 1, cx + r * math.cos(a1), cy + r * math.sin(a1)))
    tip = (cx + r * math.cos(a0), cy + r * math.sin(a0))
    head = [(tip[0] - s * 0.2, tip[1] - s * 0.06), (tip[0] + s * 0.05, tip[1] + s * 0.14), (tip[0] + s * 0.1, tip[1] - s * 0.2)]
    return _ico_stroke(arc, s, col) + path(round_poly_d(head, 3), fill=col, stroke=OUT, sw=4)


def _speaker(cx, cy, s, col):
    h = s / 2
    body = [(cx - h * 0.8, cy - h * 0.3), (cx - h * 0.4, cy - h * 0.3), (cx + h * 0.05, cy - h * 0.75),
            (cx + h * 0.05, cy + h * 0.75), (cx - h * 0.4, cy + h * 0.3), (cx - h * 0.8, cy + h * 0.3)]
    return path(round_poly_d(body, 4), fill=col, stroke=OUT, sw=5)


def icon_sound_on(cx, cy, s, col=C.WHITE):
    h = s / 2
    waves = str(P().M(cx + h * 0.35, cy - h * 0.35).Q(cx + h * 0.6, cy, cx + h * 0.35, cy + h * 0.35)
                .M(cx + h * 0.6, cy - h * 0.65).Q(cx + h * 1.05, cy, cx + h * 0.6, cy + h * 0.65))
    return _speaker(cx - h * 0.1, cy, s, col) + _ico_stroke(waves, s, col, 0.08)


def icon_sound_off(cx, cy, s, col=C.WHITE):
    h = s / 2
    x = str(P().M(cx + h * 0.35, cy - h * 0.3).L(cx + h * 0.9, cy + h * 0.3).M(cx + h * 0.9, cy - h * 0.3).L(cx + h * 0.35, cy + h * 0.3))
    return _speaker(cx - h * 0.15, cy, s, col) + _ico_stroke(x, s, col, 0.08)


def icon_share(cx, cy, s, col=C.WHITE):
    h = s / 2
    a, b, c = (cx + h * 0.55, cy - h * 0.6), (cx - h * 0.55, cy), (cx + h * 0.55, cy + h * 0.6)
    lines = str(P().M(*a).L(*b).L(*c))
    return _ico_stroke(lines, s, col, 0.08) + "".join(circle(x, y, h * 0.26, fill=col, stroke=OUT, sw=5) for x, y in (a, b, c))


def icon_play(cx, cy, s, col=C.WHITE):
    h = s / 2
    return path(round_poly_d([(cx - h * 0.5, cy - h * 0.7), (cx + h * 0.75, cy), (cx - h * 0.5, cy + h * 0.7)], 8),
                fill=col, stroke=OUT, sw=5)


def icon_paw(cx, cy, s, col=C.WHITE):
    h = s / 2
    els = [path(str(P().M(cx - h * 0.55, cy + h * 0.45).Q(cx - h * 0.6, cy - h * 0.05, cx, cy - h * 0.1)
                   .Q(cx + h * 0.6, cy - h * 0.05, cx + h * 0.55, cy + h * 0.45).Q(cx + h * 0.5, cy + h * 0.8, cx, cy + h * 0.7)
                   .Q(cx - h * 0.5, cy + h * 0.8, cx - h * 0.55, cy + h * 0.45).Z()), fill=col, stroke=OUT, sw=5)]
    for x, y, r in ((-0.72, -0.3, 0.2), (-0.3, -0.68, 0.21), (0.3, -0.68, 0.21), (0.72, -0.3, 0.2)):
        els.append(ellipse(cx + x * h, cy + y * h, r * h, r * h * 1.15, fill=col, stroke=OUT, sw=5))
    return "".join(els)


def icon_trophy(cx, cy, s, col=C.GOLD):
    h = s / 2
    cup = str(P().M(cx - h * 0.6, cy - h * 0.7).H(cx + h * 0.6).V(cy - h * 0.2).Q(cx + h * 0.6, cy + h * 0.35, cx, cy + h * 0.35)
              .Q(cx - h * 0.6, cy + h * 0.35, cx - h * 0.6, cy - h * 0.2).Z())
    handles = str(P().M(cx - h * 0.6, cy - h * 0.5).Q(cx - h * 0.98, cy - h * 0.5, cx - h * 0.85, cy - h * 0.15)
                  .Q(cx - h * 0.75, cy + h * 0.05, cx - h * 0.45, cy + h * 0.08)
                  .M(cx + h * 0.6, cy - h * 0.5).Q(cx + h * 0.98, cy - h * 0.5, cx + h * 0.85, cy - h * 0.15)
                  .Q(cx + h * 0.75, cy + h * 0.05, cx + h * 0.45, cy + h * 0.08))
    base = rrect_d(cx - h * 0.45, cy + h * 0.55, h * 0.9, h * 0.28, h * 0.08)
    return (path(handles, stroke=OUT, sw=s * 0.09 + 6) + path(handles, stroke=col, sw=s * 0.09)
            + path(str(P().M(cx, cy + h * 0.3).V(cy + h * 0.6)), stroke=OUT, sw=s * 0.16 + 6)
            + path(str(P().M(cx, cy + h * 0.3).V(cy + h * 0.6)), stroke=col, sw=s * 0.16)
            + path(cup, fill=col, stroke=OUT, sw=5) + path(base, fill=col, stroke=OUT, sw=5)
            + path(star_d(cx, cy - h * 0.22, h * 0.26, h * 0.12, rounding=0.15), fill=C.WHITE, op=0.8))


def icon_info(cx, cy, s, col=C.WHITE):
    h = s / 2
    return (circle(cx, cy - h * 0.55, h * 0.17, fill=col, stroke=OUT, sw=5)
            + _ico_stroke(str(P().M(cx - h * 0.15, cy - h * 0.12).H(cx).V(cy + h * 0.62)), s, col, 0.13))


def icon_question(cx, cy, s, col=C.WHITE):
    return glyphs.word("?", cx, cy + s * 0.02, s * 0.95, col, OUT, weight=9, line=2.6)


def icon_star(cx, cy, s, col=C.GOLD):
    return path(star_d(cx, cy + s * 0.04, s * 0.5, s * 0.24, rounding=0.12), fill=col, stroke=OUT, sw=5)


def icon_people(cx, cy, s, col=C.WHITE):
    h = s / 2
    els = []
    for dx, k in ((-0.38, 0.8), (0.38, 0.8), (0, 1.0)):
        x = cx + dx * h
        els.append(path(str(P().M(x - h * 0.45 * k, cy + h * 0.7).Q(x - h * 0.45 * k, cy + h * 0.05 * k, x, cy + h * 0.05 * k)
                            .Q(x + h * 0.45 * k, cy + h * 0.05 * k, x + h * 0.45 * k, cy + h * 0.7).Z()), fill=col, stroke=OUT, sw=5))
        els.append(circle(x, cy - h * 0.32 * k, h * 0.26 * k, fill=col, stroke=OUT, sw=5))
    return "".join(els)


def icon_menu(cx, cy, s, col=OUT):
    h = s / 2
    d = str(P().M(cx - h * 0.6, cy - h * 0.5).H(cx + h * 0.6).M(cx - h * 0.6, cy).H(cx + h * 0.6)
            .M(cx - h * 0.6, cy + h * 0.5).H(cx + h * 0.6))
    return path(d, stroke=col, sw=s * 0.13)


def icon_exchange(cx, cy, s, col=C.WHITE):
    """Three little chips inside a circle of two arrows: the exchange item."""
    h = s / 2
    els = []
    r = h * 0.86
    for a0, a1 in ((-150, -20), (30, 160)):
        p0 = (cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0)))
        p1 = (cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1)))
        arc = str(P().M(*p0).A(r, r, 0, 0, 1, *p1))
        els.append(path(arc, stroke=OUT, sw=s * 0.1 + 6) + path(arc, stroke=col, sw=s * 0.1))
        ang = math.radians(a1 + 90)
        tip = (p1[0] + math.cos(ang) * h * 0.2, p1[1] + math.sin(ang) * h * 0.2)
        side = math.radians(a1)
        tri = [tip, (p1[0] + math.cos(side) * h * 0.24 - math.cos(ang) * h * 0.1, p1[1] + math.sin(side) * h * 0.24 - math.sin(ang) * h * 0.1),
               (p1[0] - math.cos(side) * h * 0.24 - math.cos(ang) * h * 0.1, p1[1] - math.sin(side) * h * 0.24 - math.sin(ang) * h * 0.1)]
        els.append(path(round_poly_d(tri, 2), fill=col, stroke=OUT, sw=4))
    cs = h * 0.42
    for dx, dy in ((-0.5, 0.28), (0.5, 0.28), (0, -0.42)):
        x, y = cx + dx * h * 0.9 - cs / 2, cy + dy * h * 0.9 - cs / 2
        els.append(g(board.chip_layers(), transform(x, y, 0, cs / board.CHIP_VB)))
    return "".join(els)


ICONS = {
    "Home": icon_home, "Replay": icon_replay, "SoundOn": icon_sound_on, "SoundOff": icon_sound_off,
    "Share": icon_share, "Play": icon_play, "Cats": icon_paw, "Ranking": icon_trophy, "Info": icon_info,
    "Tutorial": icon_question, "Review": icon_star, "Credits": icon_people, "Menu": icon_menu,
    "Exchange": icon_exchange,
}


def icon_doc(name):
    d = _doc(40, 40)
    d.add(ICONS[name](40, 40, 64))
    return d


# ------------------------------------------------------------------ digits and badges

DIGIT_H = 40


def digit_doc(ch):
    wdt = glyphs.glyph_width(ch)
    d = _doc(wdt, DIGIT_H)
    d.add(glyphs.glyph(ch, 0, 0, K, C.WHITE, OUT, weight=9.5, line=2.4))
    return d


def new_icon_doc():
    """New-marker badge: a red-orange burst with NEW in white, 44 x 44."""
    d = _doc(44, 44)
    c = 44
    burst = star_d(c, c, 42, 34, n=12, rot=-90, rounding=0.06)
    d.add(g(path(burst, fill=OUT), transform(0, 3)))
    d.add(path(burst, fill=C.RED_ORANGE, stroke=OUT, sw=4))
    d.add(circle(c, c, 27, fill=shade(C.RED_ORANGE, 0.12)))
    d.add(glyphs.word("NEW", c, c + 1, 23, C.WHITE, OUT, weight=8.5, line=2.8, spacing=-4))
    d.add(path(sparkle_d(70, 14, 9), fill=C.YELLOW, stroke=OUT, sw=3))
    return d


def count_badge_doc():
    d = _doc(26, 26)
    d.add(circle(26, 26, 22, fill=C.RED_ORANGE, stroke=OUT, sw=4))
    d.add(path(str(P().M(16, 16).Q(24, 10, 32, 12)), stroke=C.WHITE, sw=4, op=0.5))
    return d


def movie_badge_doc():
    d = _doc(32, 26)
    d.add(path(rrect_d(3, 5, 58, 44, 12), fill=C.RED_ORANGE, stroke=OUT, sw=4))
    d.add(path(round_poly_d([(24, 15), (42, 27), (24, 39)], 3), fill=C.WHITE, stroke=OUT, sw=3))
    return d


def prize_doc(rank):
    """Ranking row picture: medals for 1 to 3, a wooden round with the number below that."""
    d = _doc(48, 48)
    c = 48
    if rank <= 3:
        face, edge = [(C.GOLD, C.GOLD_DARK), (C.SILVER, C.SILVER_DARK), (C.BRONZE, C.BRONZE_DARK)][rank - 1]
        for dx, col in ((-12, C.ACCENT), (12, C.SECONDARY)):
            d.add(path(round_poly_d([(c + dx - 9, 46), (c + dx + 9, 46), (c + dx + 12, 92), (c + dx, 82), (c + dx - 12, 92)], 3),
                       fill=col, stroke=OUT, sw=4))
        d.add(circle(c, 42, 34, fill=edge, stroke=OUT, sw=4))
        d.add(circle(c, 40, 27, fill=face))
        d.add(path(str(P().M(c - 18, 26).Q(c, 14, c + 18, 26)), stroke=C.WHITE, sw=5, op=0.55))
        d.add(glyphs.word(str(rank), c, 41, 34, C.WHITE, OUT, weight=9, line=2.4))
    else:
        d.add(circle(c, 48, 38, fill=C.CHIP_EDGE, stroke=OUT, sw=4))
        d.add(circle(c, 45, 33, fill=C.CHIP_FACE))
        d.add(path(str(P().M(c - 20, 28).Q(c, 18, c + 20, 28)), stroke=C.CHIP_LIGHT, sw=6))
        d.add(glyphs.word(str(rank), c, 47, 34, C.WHITE, OUT, weight=9, line=2.4, spacing=-5))
    return d


# ------------------------------------------------------------------ game screen pieces

def score_frame_doc(best=False):
    """Score frame, 150 x 50: a cream pill for the sprite digits. The best-score frame has
    a gold rim and a small crown on its left."""
    d = _doc(150, 62 if best else 50)
    y0 = 24 if best else 0
    W, H = 300, 100
    rim = C.GOLD if best else C.PANEL_BORDER
    d.add(path(rrect_d(4, y0 + 8, W - 8, H - 12, 44), fill=OUT, op=0.14))
    d.add(path(rrect_d(4, y0 + 4, W - 8, H - 12, 44), fill=C.PANEL, stroke=rim, sw=8))
    d.add(path(rrect_d(16, y0 + 16, W - 32, H - 36, 32), fill=C.PANEL_SHADE))
    d.add(path(rrect_d(4, y0 + 4, W - 8, H - 12, 44), stroke=OUT, sw=3, op=0.5))
    if best:
        d.add(g(crown(0, 0, 1.1), transform(40, 30, -14)))
    return d


def crown(x, y, k):
    d = str(P().M(-20, 10).L(-24, -12).L(-10, -1).L(0, -18).L(10, -1).L(24, -12).L(20, 10).Q(0, 6, -20, 10).Z())
    return g([path(d, fill=C.GOLD, stroke=OUT, sw=4), circle(0, 3, 3.5, fill=C.RED),
              circle(-24, -13, 3.5, fill=C.GOLD, stroke=OUT, sw=3), circle(24, -13, 3.5, fill=C.GOLD, stroke=OUT, sw=3),
              circle(0, -19, 3.5, fill=C.GOLD, stroke=OUT, sw=3)], transform(x, y, 0, k))


def item_button_doc():
    """Exchange-item button, 64 x 64 (the item counter badge sits on its top right)."""
    return round_button_doc(64, C.SECONDARY, lambda cx, cy, s: icon_exchange(cx, cy, s * 1.02))


def menu_button_doc():
    d = _doc(44, 44)
    d.add(path(rrect_d(3, 5, 82, 80, 22), fill=shade(C.PANEL_BORDER, -0.3), stroke=OUT, sw=4))
    d.add(path(rrect_d(5, 5, 78, 72, 20), fill=C.PANEL))
    d.add(path(rrect_d(3, 3, 82, 82, 22), stroke=OUT, sw=4))
    d.add(icon_menu(44, 40, 44))
    return d


def banner_doc():
    """No-room banner, 340 x 96: a ribbon with folded tails. The game writes its text on
    the flat middle band (about 260 x 52, centred 4 px above the middle)."""
    d = _doc(340, 96)
    W, H = 680, 192
    band_top, band_bot = 46, 150
    dark = shade(C.ACCENT, -0.3)
    for side in (-1, 1):
        x_in = W / 2 + side * 250
        x_out = W / 2 + side * 334
        tail = [(x_in, band_top + 30), (x_out, band_top + 30), (W / 2 + side * 300, (band_top + band_bot) / 2 + 28),
                (x_out, band_bot + 30), (x_in, band_bot + 30)]
        d.add(path(round_poly_d(tail, 6), fill=dark, stroke=OUT, sw=5))
        fold = [(W / 2 + side * 262, band_bot), (W / 2 + side * 250, band_bot + 30), (W / 2 + side * 250, band_bot - 6)]
        d.add(path(round_poly_d(fold, 2), fill=shade(C.ACCENT, -0.5), stroke=OUT, sw=4))
    body = str(P().M(70, band_top).Q(W / 2, band_top - 26, W - 70, band_top).V(band_bot)
               .Q(W / 2, band_bot - 26, 70, band_bot).Z())
    d.add(g(path(body, fill=OUT, op=0.18), transform(0, 8)))
    d.add(path(body, fill=C.ACCENT, stroke=OUT, sw=5))
    d.add(path(str(P().M(92, band_top + 14).Q(W / 2, band_top - 10, W - 92, band_top + 14)), stroke=C.ACCENT_LIGHT, sw=8))
    d.add(path(str(P().M(92, band_bot - 14).Q(W / 2, band_bot - 38, W - 92, band_bot - 14)), stroke=dark, sw=4,
               extra={"stroke-dasharray": "10 10"}))
    return d


def banner_cat_doc():
    """The cat that comes down with the no-room banner and holds on to its top edge
    (104 x 84; its paws are at the bottom edge)."""
    d = _doc(104, 84)
    cat = cats.CAT_BY_ID[1]
    pose = cats.base_pose(cat, eyes="wide", mouth="o", paws="rim", rim_y=50, ears=-10, look=(0, 2))
    s = 4 / 1.3
    L = cats.draw_cat(d, cat, pose, s)
    d.add(g(L["back"] + L["head"] + L["paws"], transform(104, 92, 0, 1.3)))
    for side in (-1, 1):
        d.add(path(str(P().M(104 + side * 78, 30).Q(104 + side * 86, 20, 104 + side * 80, 10)), stroke=OUT, sw=4))
    d.add(path(str(P().M(150, 20).Q(158, 34, 150, 40).Q(142, 34, 150, 20).Z()), fill="#9DD3F5", stroke=OUT, sw=3))
    return d


def cat_button_doc(locked=False):
    """Collection button background, 84 x 84: cream tile; locked tiles are dimmer and
    show a cat silhouette with a question mark."""
    d = _doc(84, 84)
    W = 168
    face = C.PANEL if not locked else "#E6DACB"
    d.add(path(rrect_d(4, 8, W - 8, W - 10, 26), fill=shade(C.PANEL_BORDER, -0.25), stroke=OUT, sw=4))
    d.add(path(rrect_d(6, 6, W - 12, W - 18, 24), fill=face))
    d.add(path(rrect_d(4, 4, W - 8, W - 8, 26), stroke=OUT, sw=4))
    if locked:
        d.add(g(silhouette(), transform(84, 90, 0, 0.9)))
        d.add(glyphs.word("?", 84, 92, 54, C.PANEL, OUT, weight=9, line=0.1))
    else:
        d.add(path(str(P().M(24, 20).Q(84, 8, 144, 20)), stroke=C.WHITE, sw=6, op=0.8))
    return d


def silhouette(col="#B9A58F"):
    """A sitting cat shape in one colour (locked cats, the title logo)."""
    head = cats.HEAD.d()
    ears = [round_poly_d([(-55, -8), (-45, -72), (-10, -43)], 9), round_poly_d([(55, -8), (45, -72), (10, -43)], 9)]
    body = cats.SIT_BODY.d()
    tail = cats.tail_d("sit")
    return g([path(tail, stroke=col, sw=15)] + [path(x, fill=col) for x in ears + [body, head]], transform(0, -20, 0, 0.75))


def mystery_cat_doc():
    """The next cat to unlock, still a secret (56 x 56)."""
    d = _doc(56, 56)
    d.add(circle(56, 56, 52, fill=C.PANEL_SHADE, stroke=C.PANEL_BORDER, sw=6))
    d.add(g(silhouette("#9C8873"), transform(56, 60, 0, 0.62)))
    d.add(glyphs.word("?", 56, 62, 40, C.WHITE, OUT, weight=9, line=2.2))
    return d


def target_frame_doc():
    """Frame of the unlock target display (170 x 64): room on the left for the mystery
    cat and on the right for the heading and the remaining points."""
    d = _doc(170, 64)
    W, H = 340, 128
    d.add(path(rrect_d(4, 10, W - 8, H - 14, 30), fill=OUT, op=0.14))
    d.add(path(rrect_d(4, 4, W - 8, H - 14, 30), fill=C.PANEL, stroke=C.PANEL_BORDER, sw=8))
    d.add(circle(62, 59, 44, fill=C.PANEL_SHADE, stroke=C.PANEL_BORDER, sw=5))
    d.add(path(str(P().M(122, 60).H(W - 28)), stroke=C.PANEL_BORDER, sw=4, extra={"stroke-dasharray": "2 12"}))
    for x, y in ((W - 30, 22), (W - 46, 100)):
        d.add(path(sparkle_d(x, y, 8), fill=C.GOLD, stroke=OUT, sw=3))
    return d


# ------------------------------------------------------------------ dialog pictures

def cat_head(doc, cat, cx, cy, k, **pose):
    p = cats.base_pose(cat, **pose)
    s = 4.0 / k * (1.0 if k > 0.8 else 0.9)
    L = cats.draw_cat(doc, cat, p, s)
    return g(L["back"] + L["head"] + L["front"] + L["paws"] + L["held"] + L["fx"], transform(cx, cy, 0, k))


def item_picture_doc():
    """The exchange item (100 x 100): three chips circled by two arrows, with sparkles."""
    d = _doc(100, 100)
    d.add(circle(100, 104, 86, fill=C.SECONDARY_LIGHT, op=0.5))
    d.add(icon_exchange(100, 100, 150))
    for x, y, r in ((30, 34, 12), (172, 40, 9), (164, 170, 11)):
        d.add(path(sparkle_d(x, y, r), fill=C.YELLOW, stroke=OUT, sw=3))
    return d


def now_loading_doc():
    """Waiting for a video (100 x 100): a cat watching a ring of paw dots go round."""
    d = _doc(100, 100)
    for i in range(8):
        a = math.radians(-90 + i * 45)
        op = 0.25 + 0.75 * (i / 7)
        d.add(circle(100 + 80 * math.cos(a), 100 + 80 * math.sin(a), 10 + 3 * (i / 7), fill=C.ACCENT, op=op))
    cat = cats.CAT_BY_ID[11]
    pose = cats.base_pose(cat, look=(3, -3), paws="rim")
    charasprites.peek_scene(d, cat, pose, 60, transform(46, 50, 0, 108 / board.CHIP_VB))
    return d


def evalute_doc():
    """Review request picture (130 x 130): a happy cat holding up five stars."""
    d = _doc(130, 130)
    d.add(circle(130, 150, 96, fill=C.YELLOW, op=0.35))
    for i in range(5):
        a = math.radians(-90 + (i - 2) * 32)
        x, y = 130 + 104 * math.cos(a), 160 + 104 * math.sin(a)
        d.add(path(star_d(x, y, 20, 9.5, rot=-90 + (i - 2) * 8, rounding=0.14), fill=C.GOLD, stroke=OUT, sw=4))
    cat = cats.CAT_BY_ID[3]
    p = cats.base_pose(cat, body="leap", eyes="happy", mouth="open")
    s = 4.0 / 0.92
    L = cats.draw_cat(d, cat, p, s)
    d.add(g(L["back"] + L["head"] + L["front"] + L["paws"], transform(130, 122, 0, 0.92)))
    d.add(path(heart_d(40, 200, 10), fill="#FF7F9C", stroke=OUT, sw=3))
    d.add(path(heart_d(222, 206, 8), fill="#FF7F9C", stroke=OUT, sw=3))
    return d


def trophy_doc():
    """Best-score trophy (120 x 120) with cat ears on the cup."""
    d = _doc(120, 120)
    d.add(circle(120, 112, 100, fill=C.YELLOW, op=0.3))
    for side in (-1, 1):
        ear = [(120 + side * 30, 66), (120 + side * 50, 24), (120 + side * 62, 72)]
        d.add(path(round_poly_d(ear, 8), fill=C.GOLD, stroke=OUT, sw=5))
        d.add(path(round_poly_d([(120 + side * 40, 64), (120 + side * 50, 40), (120 + side * 56, 66)], 4), fill=C.GOLD_DARK))
    d.add(icon_trophy(120, 128, 190))
    d.add(path(sparkle_d(36, 50, 14), fill=C.WHITE, stroke=OUT, sw=3))
    d.add(path(sparkle_d(204, 36, 10), fill=C.WHITE, stroke=OUT, sw=3))
    return d


def rays_doc():
    """Soft sunburst behind a newly found cat (300 x 300; the game may spin it)."""
    d = _doc(300, 300, 1)
    c = 150
    fill = d.radial([(0, C.YELLOW, 0.9), (0.6, C.YELLOW, 0.45), (1, C.YELLOW, 0)], user=True, cx=c, cy=c, r=150)
    rays = P()
    n = 14
    for i in range(n):
        a0 = math.radians(i * 360 / n - 6)
        a1 = math.radians(i * 360 / n + 6)
        rays.M(c, c).L(c + 150 * math.cos(a0), c + 150 * math.sin(a0)).L(c + 150 * math.cos(a1), c + 150 * math.sin(a1)).Z()
    d.add(path(str(rays), fill=fill))
    d.add(circle(c, c, 70, fill=fill))
    return d


def transition_cloud_doc(variant):
    """Clouds of the scene change (UI, 420 x 260): big soft clouds that close over the screen."""
    d = _doc(420, 260, 1)
    lumps = [[(90, 170, 80), (190, 120, 100), (300, 150, 90), (360, 190, 60), (60, 210, 50), (210, 200, 80)],
             [(80, 160, 70), (170, 110, 90), (270, 100, 80), (350, 160, 70), (220, 190, 90), (110, 210, 60)]][variant]
    for x, y, r in lumps:
        d.add(circle(x, y + 8, r, fill="#E7DCEB"))
    for x, y, r in lumps:
        d.add(circle(x, y, r, fill=C.WHITE))
    for x, y, r in lumps[:3]:
        d.add(circle(x - r * 0.25, y - r * 0.35, r * 0.35, fill=C.WHITE, op=0.7))
    return d


# ------------------------------------------------------------------ title logo and share picture

def logo_doc():
    """Title logo (world sprite, 360 x 280 = 3.6 x 2.8 units): a cat silhouette sitting on
    stacked wooden blocks under a crescent moon. The game writes the name as text."""
    d = Doc(360, 280, 720, 560)
    cs = 96
    rows = [4, 3, 2]
    wood = dict(face=C.CHIP_FACE, edge=C.CHIP_EDGE, light=C.CHIP_LIGHT)
    accent = dict(face=C.ACCENT, edge=shade(C.ACCENT, -0.3), light=C.ACCENT_LIGHT, grain=shade(C.ACCENT, -0.12))
    mint = dict(face=C.SECONDARY, edge=shade(C.SECONDARY, -0.3), light=C.SECONDARY_LIGHT, grain=shade(C.SECONDARY, -0.1))
    looks = {(0, 1): accent, (1, 2): mint, (2, 0): dict(face="#F2C488", edge=C.CHIP_EDGE, light=C.CHIP_LIGHT)}
    base_y = 552
    d.add(ellipse(360, base_y - 4, 250, 14, fill=OUT, op=0.16))
    for r, n in enumerate(rows):
        for i in range(n):
            x = 360 + (i - (n - 1) / 2) * cs - cs / 2
            y = base_y - (r + 1) * cs
            d.add(g(board.chip_layers(**looks.get((r, i), wood)), transform(x, y, 0, cs / board.CHIP_VB)))
    top_y = base_y - 3 * cs
    d.add(circle(586, 100, 70, fill=C.YELLOW, op=0.3))
    d.add(path(str(P().M(616, 40).A(66, 66, 0, 1, 0, 616, 166).A(54, 54, 0, 1, 1, 616, 40).Z()), fill=C.YELLOW,
               stroke=OUT, sw=6))
    d.add(g(silhouette(OUT), transform(352, top_y - 105, 0, 1.9)))
    for x, y, r in ((120, 90, 20), (220, 40, 12), (480, 40, 14), (660, 250, 16), (70, 260, 13)):
        d.add(path(sparkle_d(x, y, r), fill=C.WHITE, stroke=OUT, sw=4))
    return d


def share_doc():
    """Picture attached when the game is shared from the information screen (1200 x 630):
    an evening sky, the board corner with wooden chips, and cats peeking out of them."""
    W, H = 1200, 630
    d = Doc(W, H, W, H)
    sky = d.linear([(0, "#7A6FB0"), (0.55, C.SKY_EVENING), (1, "#FFD9A8")], 0, 0, 0, 1)
    d.add(rect(0, 0, W, H, 0, fill=sky))
    for x, y, r in ((120, 90, 5), (260, 60, 4), (980, 70, 5), (1100, 150, 4), (700, 40, 3), (420, 120, 3)):
        d.add(path(sparkle_d(x, y, r * 3), fill=C.WHITE, op=0.9))
    d.add(g(effects.cloud_shapes(0), transform(40, 300, 0, 1.3)))
    d.add(g(effects.cloud_shapes(2), transform(860, 210, 0, 1.2)))
    d.add(path(str(P().M(0, 520).Q(300, 470, 600, 510).Q(900, 550, 1200, 490).V(H).H(0).Z()), fill="#8CC084"))
    d.add(path(str(P().M(0, 560).Q(400, 520, 800, 560).Q(1000, 580, 1200, 540).V(H).H(0).Z()), fill="#72AD6E"))
    # a tower of chips with cats
    cs = 120
    layout = [(0, 0, 2), (1, 0, 0), (2, 0, 6), (3, 0, 0), (0.5, 1, 0), (1.5, 1, 11), (2.5, 1, 0), (1, 2, 3), (2, 2, 0), (1.5, 3, 1)]
    x0, y0 = 420, 600
    for cx, cy, cat_id in layout:
        x = x0 + cx * cs
        y = y0 - (cy + 1) * cs
        tf = transform(x, y, 0, cs / board.CHIP_VB)
        if cat_id:
            cat = cats.CAT_BY_ID[cat_id]
            pose = cats.base_pose(cat, paws="rim", eyes="happy" if cat_id in (6, 1) else "open")
            charasprites.peek_scene(d, cat, pose, 60, tf)
        else:
            d.add(g(board.chip_layers(), tf))
    # two cats sitting beside the tower
    for cat_id, x, k in ((4, 260, 1.5), (15, 970, 1.5)):
        cat = cats.CAT_BY_ID[cat_id]
        p = cats.base_pose(cat, body="sit", eyes="happy")
        L = cats.draw_cat(d, cat, p, 3.0)
        d.add(ellipse(x, 600, 80, 12, fill=OUT, op=0.18))
        d.add(g(L["back"] + L["paws"] + L["head"] + L["front"] + L["held"] + L["fx"], transform(x, 600 - 104 * k, 0, k)))
    return d


# ------------------------------------------------------------------ build

def build(w):
    for name, colour, pressed in (("Accent", C.ACCENT, False), ("AccentPressed", C.ACCENT_PRESSED, True),
                                  ("Secondary", C.SECONDARY, False), ("SecondaryPressed", C.SECONDARY_PRESSED, True),
                                  ("Light", C.PANEL, False), ("LightPressed", C.PANEL_SHADE, True)):
        res = f"UI/Button/{name}"
        w.svg(res, button_doc(160, 52, colour, pressed))
        w.sidecar(res, border=[18, 18, 18, 18])
    dlg, ear = panel_doc(300, 240)
    w.svg("UI/Dialog/Frame", dlg)
    w.sidecar("UI/Dialog/Frame", border=[80, 26, 80, 26 + ear])
    pnl, ear = panel_doc(343, 600, header=64)
    w.svg("UI/PanelFrame", pnl)
    w.sidecar("UI/PanelFrame", border=[80, 30, 80, 64 + ear + 4])
    w.svg("UI/CloseButton", close_button_doc())
    w.svg("UI/ItemButton", item_button_doc())
    w.svg("UI/MenuButton", menu_button_doc())
    w.svg("UI/ItemCountBadge", count_badge_doc())
    w.svg("UI/MovieBadge", movie_badge_doc())
    w.svg("UI/ScoreFrame", score_frame_doc())
    w.svg("UI/BestScoreFrame", score_frame_doc(best=True))
    w.svg("UI/TargetFrame", target_frame_doc())
    w.svg("UI/MysteryCat", mystery_cat_doc())
    w.svg("UI/CanNotSetBlockWall", banner_doc())
    w.svg("UI/CanNotSetBlockWallCat", banner_cat_doc())
    w.svg("UI/NewIcon", new_icon_doc())
    w.svg("UI/CatButton", cat_button_doc())
    w.svg("UI/CatButtonLocked", cat_button_doc(locked=True))
    for ch in "0123456789":
        w.svg(f"UI/Numbers/{ch}", digit_doc(ch))
    w.svg("UI/Numbers/comma", digit_doc(","))
    for rank in range(1, 11):
        w.svg(f"UI/Ranking/Prise{rank}", prize_doc(rank))
    for name in ICONS:
        w.svg(f"UI/Icons/{name}", icon_doc(name))
    w.svg("UI/ItemChange", item_picture_doc())
    w.svg("UI/now_loading", now_loading_doc())
    w.svg("UI/Evalute", evalute_doc())
    w.svg("UI/Trophy", trophy_doc())
    w.svg("UI/Rays", rays_doc())
    for v in range(2):
        w.svg(f"UI/TransitionCloud{v + 1}", transition_cloud_doc(v))
    w.svg("Title/Logo", logo_doc())


def app_icon_doc():
    """The app icon (256 x 256): a wooden chip on an evening sky, a cat peeking out of it."""
    S = 256
    d = Doc(S, S, S, S)
    sky = d.linear([(0, "#7A6FB0"), (0.6, C.SKY_EVENING), (1, "#FFD9A8")], 0, 0, 0, 1)
    d.add(path(rrect_d(8, 8, S - 16, S - 16, 48), fill=sky))
    for x, y, r in ((52, 54, 4), (204, 44, 5), (218, 104, 3)):
        d.add(path(sparkle_d(x, y, r * 3), fill=C.WHITE, op=0.9))
    k = 184 / board.CHIP_VB
    cat = cats.CAT_BY_ID[1]
    pose = cats.base_pose(cat, paws="rim", eyes="happy")
    charasprites.peek_scene(d, cat, pose, 64, transform(36, 58, 0, k))
    return d


def build_png_sources(w):
    w.svg("share", share_doc())
    w.svg("icon", app_icon_doc())
