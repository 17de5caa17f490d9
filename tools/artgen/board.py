"""Board-scene world pictures: the board, its frame, the chip and its looks, the
slot, and the tutorial hand and target markers. World sprites use 100 reference
pixels per world unit; a cell (and a chip) is 0.45 units = 45 reference pixels."""
import palette as C
from svg import Doc, P, circle, ellipse, g, outlined, path, rect, round_poly_d, rrect_d, shade

CELL = 45            # reference pixels per cell
CHIP_VB = 180        # chip drawings use a 180-unit square
CHIP_R = 25          # corner radius, ~14 % of the side
CHIP_SW = 5          # chip outline in chip units (1.25 px at 45 px)

# The opening a cat climbs out of, in chip units.
HOLE = dict(cx=90, cy=104, rx=60, ry=19)


def chip_layers(face=C.CHIP_FACE, edge=C.CHIP_EDGE, light=C.CHIP_LIGHT, grain=C.CHIP_GRAIN,
                outline=C.OUTLINE, hole=False, crack=False):
    """The wooden chip in chip units (0..180): a darker base shows as the bottom edge,
    the face sits on it, with a light band along the top and a little wood grain."""
    s = CHIP_SW
    x0, y0, x1, y1 = s / 2 + 1, s / 2 + 1, CHIP_VB - s / 2 - 1, CHIP_VB - s / 2 - 1
    w = x1 - x0
    face_h = (y1 - y0) - 17
    els = [
        path(rrect_d(x0, y0, w, y1 - y0, CHIP_R), fill=edge),
        path(rrect_d(x0, y0, w, face_h, CHIP_R), fill=face),
        # light top edge
        path(str(P().M(x0 + 14, y0 + 10).Q(x0 + 14, y0 + 5, x0 + 26, y0 + 5).H(x1 - 26)
                 .Q(x1 - 14, y0 + 5, x1 - 14, y0 + 10).V(y0 + 16).Q(x1 - 14, y0 + 20, x1 - 26, y0 + 20)
                 .H(x0 + 26).Q(x0 + 14, y0 + 20, x0 + 14, y0 + 16).Z()), fill=light),
        # grain
        path(str(P().M(x0 + 22, 62).Q(70, 52, 112, 64).T(150, 60)), stroke=grain, sw=4, op=0.8),
        path(str(P().M(x0 + 40, 118).Q(86, 126, 128, 114)), stroke=grain, sw=4, op=0.8),
        # soft shade where face meets edge
        path(str(P().M(x0 + 4, y0 + face_h - 10).Q(x0 + 6, y0 + face_h - 2, x0 + CHIP_R, y0 + face_h - 1)
                 .H(x1 - CHIP_R).Q(x1 - 6, y0 + face_h - 2, x1 - 4, y0 + face_h - 10)),
             stroke=shade(face, -0.08), sw=4, op=0.6),
    ]
    if hole:
        h = HOLE
        els.append(ellipse(h["cx"], h["cy"], h["rx"], h["ry"], fill=C.CHIP_HOLE, stroke=outline, sw=s * 0.8))
        els.append(path(str(P().M(h["cx"] - h["rx"] + 10, h["cy"] - 4)
                            .Q(h["cx"], h["cy"] - h["ry"] - 2, h["cx"] + h["rx"] - 10, h["cy"] - 4)),
                        stroke=shade(C.CHIP_HOLE, -0.4), sw=6, op=0.7))
    if crack:
        els.append(path(str(P().M(34, 100).Q(90, 92, 146, 100).Q(90, 112, 34, 100).Z()),
                        fill=C.CHIP_HOLE, stroke=outline, sw=s * 0.7))
    els.append(path(rrect_d(x0, y0, w, y1 - y0, CHIP_R), stroke=outline, sw=s))
    return els


def chip_front(face=C.CHIP_FACE, edge=C.CHIP_EDGE, outline=C.OUTLINE):
    """The part of a holed chip in front of the opening: drawn over a climbing cat so
    the cat seems to come out of the chip."""
    s = CHIP_SW
    h = HOLE
    x0, y0, x1, y1 = s / 2 + 1, s / 2 + 1, CHIP_VB - s / 2 - 1, CHIP_VB - s / 2 - 1
    r = CHIP_R
    face_bottom = y1 - 17
    cy = h["cy"]
    lx, rx_ = h["cx"] - h["rx"], h["cx"] + h["rx"]

    def region(bottom):
        return str(P().M(x0, cy).H(lx).A(h["rx"], h["ry"], 0, 0, 0, rx_, cy).H(x1).V(bottom - r)
                   .A(r, r, 0, 0, 1, x1 - r, bottom).H(x0 + r).A(r, r, 0, 0, 1, x0, bottom - r).Z())

    rim = str(P().M(lx, cy).A(h["rx"], h["ry"], 0, 0, 0, rx_, cy))
    sides = str(P().M(x0, cy).V(y1 - r).A(r, r, 0, 0, 0, x0 + r, y1).H(x1 - r).A(r, r, 0, 0, 0, x1, y1 - r).V(cy))
    return [
        path(region(y1), fill=edge),
        path(region(face_bottom), fill=face),
        path(str(P().M(x0 + 40, 140).Q(86, 146, 128, 136)), stroke=C.CHIP_GRAIN, sw=4, op=0.8),
        path(str(P().M(x0 + 4, face_bottom - 10).Q(x0 + 6, face_bottom - 2, x0 + r, face_bottom - 1)
                 .H(x1 - r).Q(x1 - 6, face_bottom - 2, x1 - 4, face_bottom - 10)),
             stroke=shade(face, -0.08), sw=4, op=0.6),
        path(rim, stroke=outline, sw=s * 0.9),
        path(sides, stroke=outline, sw=s),
    ]


def chip_doc(px=CELL, **kw):
    d = Doc(px, px, CHIP_VB, CHIP_VB)
    d.add(chip_layers(**kw))
    return d


def chip_highlight_doc():
    """A chip in a line that is about to be erased: brighter wood with a warm glow ring."""
    d = Doc(CELL, CELL, CHIP_VB, CHIP_VB)
    d.add(chip_layers(face="#FFD79A", edge="#E39A4E", light="#FFF1D2", grain="#F2BC72"))
    d.add(path(rrect_d(12, 12, 156, 150, 18), stroke=C.WHITE, sw=8, op=0.75))
    return d


def board_doc():
    """The board: exactly 10 x 10 cells of 0.45 units (450 x 450 reference pixels).
    The game takes the board size from this picture's bounds, so the frame is a
    separate picture drawn behind it."""
    k = 2  # view box units per reference pixel
    n = 10
    size = CELL * n * k
    d = Doc(CELL * n, CELL * n, size, size)
    cell = CELL * k
    d.add(rect(0, 0, size, size, 14, fill=C.BOARD_BASE))
    # each cell a soft socket so an empty board still reads as a grid of places
    for y in range(n):
        for x in range(n):
            d.add(rect(x * cell + 7, y * cell + 7, cell - 14, cell - 14, 14, fill=shade(C.BOARD_BASE, -0.025)))
    grid = P()
    for i in range(1, n):
        grid.M(i * cell, 6).V(size - 6).M(6, i * cell).H(size - 6)
    d.add(path(str(grid), stroke=C.BOARD_GRID, sw=4, cap="round"))
    return d


def board_frame_doc():
    """Wooden frame behind the board: 490 x 490 reference pixels (4.9 x 4.9 units),
    centred on the board, so 20 px of frame show around its 450 px grid."""
    k = 2
    W = 490 * k
    d = Doc(490, 490, W, W)
    m = 20 * k
    d.add(rect(10, 24, W - 20, W - 26, 56, fill=C.OUTLINE, op=0.18))  # soft drop shadow
    d.add(rect(6, 6, W - 12, W - 20, 56, fill=C.BOARD_FRAME_DARK, stroke=C.OUTLINE, sw=8))
    d.add(rect(6, 6, W - 12, W - 32, 56, fill=C.BOARD_FRAME))
    d.add(rect(26, 16, W - 52, 14, 7, fill=C.CHIP_LIGHT, op=0.8))
    d.add(rect(m - 6, m - 6, W - 2 * m + 12, W - 2 * m + 12, 22, fill=shade(C.BOARD_FRAME_DARK, -0.1)))
    d.add(rect(m, m, W - 2 * m, W - 2 * m, 16, fill=C.BOARD_BASE))
    for (x, y) in ((22, 22), (W - 22, 22), (22, W - 34), (W - 22, W - 34)):
        d.add(circle(x, y, 7, fill=C.CHIP_LIGHT, stroke=C.BOARD_FRAME_DARK, sw=3))
    return d


def slot_doc():
    """Slot background under the board: 150 x 150 reference pixels (1.5 units), white at 35 %."""
    d = Doc(150, 150, 300, 300)
    d.add(rect(6, 6, 288, 288, 44, fill=C.WHITE, fop=0.35))
    d.add(rect(6, 6, 288, 288, 44, stroke=C.WHITE, sw=5, sop=0.5))
    return d


# ------------------------------------------------------------------ tutorial

MARKER_SHAPES = {
    0: ["#"],                       # the single chip
    1: ["#..", "#..", "###"],       # the L piece (turned 180 degrees for its second use)
    2: ["#", "#", "#", "#"],        # the straight four (turned 90 degrees for its second use)
}


def _shape_outline(rows):
    """Outer polygon (cell corners, clockwise) of a simply connected shape on the grid."""
    cells = {(x, y) for y, r in enumerate(rows) for x, ch in enumerate(r) if ch == "#"}
    edges = {}
    for (x, y) in cells:
        if (x, y - 1) not in cells:
            edges[(x, y)] = (x + 1, y)
        if (x + 1, y) not in cells:
            edges[(x + 1, y)] = (x + 1, y + 1)
        if (x, y + 1) not in cells:
            edges[(x + 1, y + 1)] = (x, y + 1)
        if (x - 1, y) not in cells:
            edges[(x, y + 1)] = (x, y)
    start = min(edges)
    poly = [start]
    cur = edges[start]
    while cur != start:
        poly.append(cur)
        cur = edges[cur]
    # drop points on straight runs
    out = []
    n = len(poly)
    for i in range(n):
        a, b, c = poly[i - 1], poly[i], poly[(i + 1) % n]
        if (b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0]) != 0:
            out.append(b)
    return out, cells


def marker_doc(kind):
    """Pulsing target marker: the outline of the cells the piece is to cover, 6 px of
    glow around them. Centred on the piece's centre, as the tutorial places it."""
    rows = MARKER_SHAPES[kind]
    cols, nrows = len(rows[0]), len(rows)
    m = 6
    k = 4
    W, H = cols * CELL + 2 * m, nrows * CELL + 2 * m
    d = Doc(W, H, W * k, H * k)
    poly, cells = _shape_outline(rows)
    c = CELL * k
    off = m * k
    pts_ = [(off + x * c, off + y * c) for x, y in poly]
    dd = round_poly_d(pts_, 40)
    d.add(path(dd, stroke=C.ACCENT, sw=m * k * 1.6, op=0.35))
    for (x, y) in cells:
        d.add(rect(off + x * c + 14, off + y * c + 14, c - 28, c - 28, 30, fill=C.ACCENT, fop=0.28))
    d.add(path(dd, stroke=C.WHITE, sw=12, extra={"stroke-dasharray": "34 22"}))
    d.add(path(dd, stroke=C.ACCENT, sw=6, op=0.9))
    return d


def hand_doc():
    """Tutorial hand: a glove pointing up and a little to the left, 80 x 100 reference
    pixels. The fingertip touches the top edge at 35 % of the width, so the scene's
    offsetXRatio for it is -0.15."""
    W, H = 80, 100
    k = 4
    d = Doc(W, H, W * k, H * k)
    sw = 9
    tip = (0.35 * W * k, 10)
    # drawn upright with the fingertip at (0, 0), then leaned left about the fingertip
    finger = rrect_d(-27, 0, 54, 170, 27)
    fist = str(P().M(-34, 120).Q(-40, 104, -20, 100).H(96).Q(130, 100, 132, 140).V(236)
               .Q(130, 292, 70, 300).H(0).Q(-46, 296, -50, 250).V(150).Q(-50, 128, -34, 120).Z())
    thumb = str(P().M(-56, 200).Q(-74, 166, -44, 156).Q(-14, 150, 24, 190).Q(40, 210, 24, 226)
                .Q(4, 238, -24, 226).Q(-44, 218, -56, 200).Z())
    cuff = rrect_d(-26, 286, 150, 58, 24)
    body = [
        outlined([fist, finger], C.WHITE, C.OUTLINE, sw),
        # curled fingers, seen from the front
        path(str(P().M(42, 102).Q(46, 116, 42, 132).M(88, 102).Q(92, 116, 88, 134)), stroke=C.OUTLINE, sw=7),
        path(str(P().M(-14, 120).Q(0, 128, 14, 120)), stroke=C.PANEL_BORDER, sw=6),
        outlined([thumb], C.WHITE, C.OUTLINE, sw),
        path(str(P().M(-30, 176).Q(-10, 176, 8, 192)), stroke=C.PANEL_BORDER, sw=6),
        outlined([cuff], C.ACCENT, C.OUTLINE, sw),
        rect(-10, 298, 118, 12, 6, fill=C.ACCENT_LIGHT),
    ]
    d.add(g(body, f"translate({tip[0]:g} {tip[1]:g}) rotate(-16) scale(0.96)"))
    # little tap marks around the fingertip
    d.add(path(str(P().M(tip[0] - 40, 40).L(tip[0] - 62, 30).M(tip[0] + 36, 22).L(tip[0] + 58, 8)),
               stroke=C.OUTLINE, sw=7))
    return d


def build(w):
    """Every picture of this module, by resource path."""
    w.svg("GameScean/Board", board_doc())
    w.svg("GameScean/BoardFrame", board_frame_doc())
    w.svg("GameScean/Chip", chip_doc())
    w.svg("GameScean/ChipHighlight", chip_highlight_doc())
    w.svg("GameScean/Slot", slot_doc())
    for k in MARKER_SHAPES:
        w.svg(f"GameScean/Tutorial/Marker{k}", marker_doc(k))
    w.svg("GameScean/Tutorial/Hand", hand_doc())
