"""Chunky rounded glyphs drawn as thick strokes along a centre line (no fonts: the
game draws numbers with digit sprites, and SVG text is not available).

Skeletons live in a 30 x 40 box per glyph (the "1" and the comma are narrower).
"""
from svg import P, circle, ellipse_d, path

# (width, centre-line path data builder)
GLYPHS = {
    "0": (30, lambda: str(P().M(15, 7).Q(23, 7, 23, 20).Q(23, 33, 15, 33).Q(7, 33, 7, 20).Q(7, 7, 15, 7).Z())),
    "1": (22, lambda: str(P().M(7, 12.5).L(13, 7.5).V(33))),
    "2": (30, lambda: str(P().M(8, 13).Q(9, 7, 15, 7).Q(22, 7, 22, 13.5).Q(22, 18, 16.5, 23).L(8, 33).H(23))),
    "3": (30, lambda: str(P().M(8, 10.5).Q(10.5, 7, 15, 7).Q(22, 7, 22, 13).Q(22, 19.5, 14.5, 19.5)
                          .Q(23, 19.5, 23, 26.5).Q(23, 33, 15, 33).Q(9.5, 33, 7.5, 29.5))),
    "4": (30, lambda: str(P().M(18.5, 33).V(7).L(7, 25).H(24))),
    "5": (30, lambda: str(P().M(22, 7).H(10).L(9, 18).Q(12, 16, 16, 16).Q(23, 16, 23, 24.5).Q(23, 33, 15, 33)
                          .Q(10, 33, 7.5, 30))),
    "6": (30, lambda: str(P().M(20.5, 8).Q(18, 7, 15.5, 7).Q(7, 7, 7, 21).V(25).Q(7, 33, 15, 33).Q(23, 33, 23, 25)
                          .Q(23, 17.5, 15, 17.5).Q(9.5, 17.5, 7.2, 22))),
    "7": (30, lambda: str(P().M(7, 7).H(23).L(13, 33))),
    "8": (30, lambda: ellipse_d(15, 13.3, 6.6, 6.3) + ellipse_d(15, 26, 7.6, 7)),
    "9": (30, lambda: str(P().M(9.5, 32).Q(12, 33, 14.5, 33).Q(23, 33, 23, 19).V(15).Q(23, 7, 15, 7).Q(7, 7, 7, 15)
                          .Q(7, 22.5, 15, 22.5).Q(20.5, 22.5, 22.8, 18))),
}

LETTERS = {
    "N": (26, lambda: str(P().M(6, 33).V(7).L(20, 33).V(7))),
    "E": (24, lambda: str(P().M(19, 7).H(6).V(33).H(19).M(6, 20).H(16))),
    "W": (36, lambda: str(P().M(5, 7).L(11, 33).L(18, 15).L(25, 33).L(31, 7))),
    "?": (26, lambda: str(P().M(7, 12).Q(8, 6, 13.5, 6).Q(20, 6, 20, 12).Q(20, 16, 15, 19).Q(13, 20.5, 13, 24))),
    "!": (16, lambda: str(P().M(8, 7).V(22))),
    "A": (28, lambda: str(P().M(5, 33).L(14, 7).L(23, 33).M(8.5, 24).H(19.5))),
    "D": (27, lambda: str(P().M(6, 7).V(33).H(11).Q(22, 33, 22, 20).Q(22, 7, 11, 7).Z())),
    "S": (26, lambda: str(P().M(20, 10).Q(17.5, 7, 13, 7).Q(6.5, 7, 6.5, 13).Q(6.5, 18, 13, 20)
                          .Q(20.5, 22, 20.5, 27).Q(20.5, 33, 13, 33).Q(8, 33, 5.5, 29.5))),
    "M": (34, lambda: str(P().M(5, 33).V(7).L(17, 24).L(29, 7).V(33))),
    "P": (25, lambda: str(P().M(6, 33).V(7).H(13).Q(20.5, 7, 20.5, 14).Q(20.5, 21, 13, 21).H(6))),
    "L": (22, lambda: str(P().M(6, 7).V(33).H(18))),
}


def glyph_width(ch):
    if ch == ",":
        return 14
    return (GLYPHS.get(ch) or LETTERS[ch])[0]


def glyph(ch, x, y, k, fill, outline, weight=9.5, line=2.5):
    """One glyph at (x, y) (top left of its box), scaled by k: an outline pass, then the fill."""
    tf = f' transform="translate({x:g} {y:g}) scale({k:g})"'
    out = []
    if ch == ",":
        tail = str(P().M(8.5, 28).Q(8.5, 32.5, 5, 35.5))
        for col, extra in ((outline, 2 * line), (fill, 0)):
            out.append(path(tail, stroke=col, sw=weight * 0.62 + extra))
            out.append(circle(7.5, 28, weight * 0.42 + extra / 2, fill=col))
    else:
        d = (GLYPHS.get(ch) or LETTERS[ch])[1]()
        out.append(path(d, stroke=outline, sw=weight + 2 * line))
        out.append(path(d, stroke=fill, sw=weight))
        if ch == "?":
            out.append(circle(13, 32, weight * 0.55 + line, fill=outline))
            out.append(circle(13, 32, weight * 0.55, fill=fill))
        if ch == "!":
            out.append(circle(8, 31.5, weight * 0.55 + line, fill=outline))
            out.append(circle(8, 31.5, weight * 0.55, fill=fill))
    return f"<g{tf}>" + "".join(out) + "</g>"


def word(text, cx, cy, height, fill, outline, weight=9.5, line=2.5, spacing=-3):
    """A short word centred on (cx, cy), glyph boxes scaled to the given height."""
    k = height / 40
    widths = [glyph_width(c) for c in text]
    total = (sum(widths) + spacing * (len(text) - 1)) * k
    x = cx - total / 2
    out = []
    for c, wdt in zip(text, widths):
        out.append(glyph(c, x, cy - height / 2, k, fill, outline, weight, line))
        x += (wdt + spacing) * k
    return "".join(out)
