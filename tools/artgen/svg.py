"""Small SVG writer and shape functions.

Everything here produces plain inline-attribute SVG that the game's rasteriser
(nanosvg) draws: paths, basic shapes, groups with transforms, linear and radial
gradients. No text, <use>, clip paths, masks, filters or CSS.
"""
import math

PRECISION = 1


def num(v):
    """Compact number: at most PRECISION decimals, no trailing zeros."""
    r = round(float(v), PRECISION)
    if r == 0:
        return "0"
    s = f"{r:.{PRECISION}f}".rstrip("0").rstrip(".")
    if s.startswith("0."):
        s = s[1:]
    elif s.startswith("-0."):
        s = "-" + s[2:]
    return s


def pts(*vals):
    return " ".join(num(v) for v in vals)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        if isinstance(v, float) or isinstance(v, int) and not isinstance(v, bool):
            v = num(v)
        out.append(f'{k}="{v}"')
    return (" " + " ".join(out)) if out else ""


def style(fill=None, stroke=None, sw=None, op=None, fop=None, sop=None, join=None, cap=None, extra=None):
    """Paint attributes for one element. Round joins and caps are set once for the whole
    file (see Doc.text), so elements name them only to differ."""
    kw = {}
    kw["fill"] = fill if fill is not None else "none"
    if stroke:
        kw["stroke"] = stroke
        kw["stroke_width"] = sw if sw is not None else 1
        if join:
            kw["stroke_linejoin"] = join
        if cap:
            kw["stroke_linecap"] = cap
    if op is not None and op < 1:
        kw["opacity"] = op
    if fop is not None and fop < 1:
        kw["fill_opacity"] = fop
    if sop is not None and sop < 1:
        kw["stroke_opacity"] = sop
    if extra:
        kw.update(extra)
    return attrs(**kw)


def path(d, **paint):
    return f'<path d="{d}"{style(**paint)}/>'


def circle(cx, cy, r, **paint):
    return f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}"{style(**paint)}/>'


def ellipse(cx, cy, rx, ry, **paint):
    return f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" ry="{num(ry)}"{style(**paint)}/>'


def rect(x, y, w, h, r=0, **paint):
    rr = f' rx="{num(r)}"' if r else ""
    return f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}"{rr}{style(**paint)}/>'


def line(x1, y1, x2, y2, **paint):
    return f'<line x1="{num(x1)}" y1="{num(y1)}" x2="{num(x2)}" y2="{num(y2)}"{style(**paint)}/>'


def polygon(points, **paint):
    p = " ".join(f"{num(x)},{num(y)}" for x, y in points)
    return f'<polygon points="{p}"{style(**paint)}/>'


def transform(tx=0, ty=0, rot=0, sx=1, sy=None, rx=0, ry=0):
    """SVG transform string: translate, then rotate about (rx, ry), then scale."""
    sy = sx if sy is None else sy
    parts = []
    if tx or ty:
        parts.append(f"translate({pts(tx, ty)})")
    if rot:
        if rx or ry:
            parts.append(f"rotate({pts(rot, rx, ry)})")
        else:
            parts.append(f"rotate({num(rot)})")
    if sx != 1 or sy != 1:
        parts.append(f"scale({pts(sx)})" if sx == sy else f"scale({pts(sx, sy)})")
    return " ".join(parts)


def g(children, tf=None, op=None, **paint):
    if isinstance(children, str):
        children = [children]
    a = ""
    if tf:
        a += f' transform="{tf}"'
    if op is not None and op < 1:
        a += f' opacity="{num(op)}"'
    if paint:
        a += attrs(**paint)
    return f"<g{a}>" + "".join(c for c in children if c) + "</g>"


class P:
    """Path-data builder with absolute commands and compact numbers."""

    def __init__(self):
        self.d = []

    def M(self, x, y):
        self.d.append("M" + pts(x, y))
        return self

    def L(self, x, y):
        self.d.append("L" + pts(x, y))
        return self

    def H(self, x):
        self.d.append("H" + num(x))
        return self

    def V(self, y):
        self.d.append("V" + num(y))
        return self

    def Q(self, cx, cy, x, y):
        self.d.append("Q" + pts(cx, cy, x, y))
        return self

    def T(self, x, y):
        self.d.append("T" + pts(x, y))
        return self

    def C(self, c1x, c1y, c2x, c2y, x, y):
        self.d.append("C" + pts(c1x, c1y, c2x, c2y, x, y))
        return self

    def A(self, rx, ry, rot, large, sweep, x, y):
        self.d.append("A" + pts(rx, ry, rot) + f" {int(large)} {int(sweep)} " + pts(x, y))
        return self

    def Z(self):
        self.d.append("Z")
        return self

    def __str__(self):
        return "".join(self.d)


def rrect_d(x, y, w, h, r):
    """Rounded rectangle as path data (so it can be combined with other sub-paths)."""
    r = min(r, w / 2, h / 2)
    return str(P().M(x + r, y).H(x + w - r).A(r, r, 0, 0, 1, x + w, y + r).V(y + h - r)
               .A(r, r, 0, 0, 1, x + w - r, y + h).H(x + r).A(r, r, 0, 0, 1, x, y + h - r)
               .V(y + r).A(r, r, 0, 0, 1, x + r, y).Z())


def circle_d(cx, cy, r):
    return str(P().M(cx - r, cy).A(r, r, 0, 1, 0, cx + r, cy).A(r, r, 0, 1, 0, cx - r, cy).Z())


def ellipse_d(cx, cy, rx, ry):
    return str(P().M(cx - rx, cy).A(rx, ry, 0, 1, 0, cx + rx, cy).A(rx, ry, 0, 1, 0, cx - rx, cy).Z())


def star_pts(cx, cy, ro, ri, n=5, rot=-90):
    out = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180 / n)
        r = ro if i % 2 == 0 else ri
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def round_poly_d(points, radius):
    """Closed polygon with each corner rounded by a quadratic curve."""
    n = len(points)
    d = P()
    for i in range(n):
        p0 = points[i - 1]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        a = _toward(p1, p0, radius)
        b = _toward(p1, p2, radius)
        if i == 0:
            d.M(*a)
        else:
            d.L(*a)
        d.Q(p1[0], p1[1], *b)
    return str(d.Z())


def star_d(cx, cy, ro, ri, n=5, rot=-90, rounding=0.0):
    p = star_pts(cx, cy, ro, ri, n, rot)
    if rounding <= 0:
        return "M" + "L".join(pts(x, y) for x, y in p) + "Z"
    return round_poly_d(p, ro * rounding)


def sparkle_d(cx, cy, r, waist=0.22):
    """Four-point twinkle made of concave curves."""
    w = r * waist
    return str(P().M(cx, cy - r).Q(cx + w, cy - w, cx + r, cy).Q(cx + w, cy + w, cx, cy + r)
               .Q(cx - w, cy + w, cx - r, cy).Q(cx - w, cy - w, cx, cy - r).Z())


def heart_d(cx, cy, s):
    """Heart of width about 2s, centred on (cx, cy)."""
    return str(P().M(cx, cy + s * 0.9)
               .C(cx - s * 1.3, cy + s * 0.1, cx - s * 1.1, cy - s * 1.1, cx, cy - s * 0.45)
               .C(cx + s * 1.1, cy - s * 1.1, cx + s * 1.3, cy + s * 0.1, cx, cy + s * 0.9).Z())


def _toward(a, b, dist):
    dx, dy = b[0] - a[0], b[1] - a[1]
    L = math.hypot(dx, dy) or 1
    dist = min(dist, L / 2)
    return (a[0] + dx / L * dist, a[1] + dy / L * dist)


def outlined(ds, fill, outline, sw, fop=None):
    """Sticker-style union outline: every shape stroked wide in the outline colour,
    then every shape filled on top, so only the outer silhouette keeps a line."""
    if isinstance(ds, str):
        ds = [ds]
    back = [path(d, fill=outline, stroke=outline, sw=2 * sw) for d in ds]
    front = [path(d, fill=fill, fop=fop) for d in ds]
    return "".join(back + front)


def lerp(a, b, t):
    return a + (b - a) * t


def mix(c1, c2, t):
    """Blend two #RRGGBB colours."""
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(lerp(x, y, t)):02X}" for x, y in zip(a, b))


def shade(c, t):
    """Darken (t < 0, towards the outline brown) or lighten (t > 0, towards white)."""
    return mix(c, "#FFFFFF", t) if t > 0 else mix(c, "#3A2414", -t)


class Doc:
    """One SVG file: size in reference pixels, drawing in its own view box."""

    def __init__(self, width, height, vb_w=None, vb_h=None, vb_x=0, vb_y=0):
        self.width = width
        self.height = height
        self.vb = (vb_x, vb_y, vb_w if vb_w is not None else width, vb_h if vb_h is not None else height)
        self.defs = []
        self.body = []
        self._gid = 0

    def add(self, *els):
        for e in els:
            if isinstance(e, (list, tuple)):
                self.add(*e)
            elif e:
                self.body.append(e)
        return self

    def _id(self, prefix):
        self._gid += 1
        return f"{prefix}{self._gid}"

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        """Linear gradient; stops are (offset, colour[, opacity]); coordinates are fractions of
        the shape's box unless user is set. Returns the fill value."""
        gid = self._id("l")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        c = num if user else _pct
        s = "".join(_stop(st) for st in stops)
        self.defs.append(f'<linearGradient id="{gid}" x1="{c(x1)}" y1="{c(y1)}" x2="{c(x2)}" '
                         f'y2="{c(y2)}"{units}>{s}</linearGradient>')
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, user=False):
        gid = self._id("r")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        c = num if user else _pct
        s = "".join(_stop(st) for st in stops)
        self.defs.append(f'<radialGradient id="{gid}" cx="{c(cx)}" cy="{c(cy)}" r="{c(r)}"{units}>'
                         f'{s}</radialGradient>')
        return f"url(#{gid})"

    def text(self):
        x, y, w, h = self.vb
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{num(self.width)}" height="{num(self.height)}" '
                f'viewBox="{pts(x, y, w, h)}">')
        defs = ("<defs>" + "".join(self.defs) + "</defs>") if self.defs else ""
        body = '<g stroke-linejoin="round" stroke-linecap="round">' + "".join(self.body) + "</g>"
        return head + defs + body + "</svg>\n"


def _pct(v):
    # The rasteriser maps only percentages onto the bounding box; plain numbers stay user units.
    return num(v * 100) + "%"


def _stop(st):
    off, col = st[0], st[1]
    op = st[2] if len(st) > 2 else 1
    o = f' stop-opacity="{num(op)}"' if op < 1 else ""
    return f'<stop offset="{num(off)}" stop-color="{col}"{o}/>'


# ---------------------------------------------------------------- Bezier outlines

def _lerp2(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def split_cubic(seg, t):
    p0, p1, p2, p3 = seg
    a = _lerp2(p0, p1, t)
    b = _lerp2(p1, p2, t)
    c = _lerp2(p2, p3, t)
    d = _lerp2(a, b, t)
    e = _lerp2(b, c, t)
    f = _lerp2(d, e, t)
    return (p0, a, d, f), (f, e, c, p3)


class Outline:
    """A closed outline made of cubic segments, addressed by u in [0, n):
    segment int(u) at parameter frac(u). Used to draw patches that follow
    the edge of a head or body exactly, since the rasteriser has no clipping."""

    def __init__(self, segs):
        self.segs = segs

    @staticmethod
    def from_points(start, *cubics):
        segs = []
        cur = start
        for c1, c2, end in cubics:
            segs.append((cur, c1, c2, end))
            cur = end
        return Outline(segs)

    def point(self, u):
        n = len(self.segs)
        u = u % n
        i = int(u)
        t = u - i
        p0, p1, p2, p3 = self.segs[i]
        mt = 1 - t
        x = mt ** 3 * p0[0] + 3 * mt * mt * t * p1[0] + 3 * mt * t * t * p2[0] + t ** 3 * p3[0]
        y = mt ** 3 * p0[1] + 3 * mt * mt * t * p1[1] + 3 * mt * t * t * p2[1] + t ** 3 * p3[1]
        return (x, y)

    def sub(self, u0, u1):
        """Cubic segments from u0 to u1 (u1 > u0; wraps around)."""
        n = len(self.segs)
        out = []
        u = u0
        while u < u1 - 1e-9:
            i = int(math.floor(u)) % n
            base = math.floor(u)
            t0 = u - base
            t1 = min(1.0, u1 - base)
            seg = self.segs[i]
            if t1 < 1.0:
                seg, _ = split_cubic(seg, t1)
                t0 = t0 / t1 if t1 > 0 else 0
            if t0 > 0:
                _, seg = split_cubic(seg, t0)
            out.append(seg)
            u = base + t1
        return out

    def d(self):
        p = P().M(*self.segs[0][0])
        for s in self.segs:
            p.C(*s[1], *s[2], *s[3])
        return str(p.Z())

    def mapped(self, fn):
        return Outline([tuple(fn(q) for q in s) for s in self.segs])


def patch_d(outline, u0, u1, inner):
    """Region between the outline from u0 to u1 and an inner return curve.
    inner: list of (c1, c2, end) cubics going from point(u1) back to point(u0)."""
    segs = outline.sub(u0, u1)
    p = P().M(*segs[0][0])
    for s in segs:
        p.C(*s[1], *s[2], *s[3])
    for c1, c2, end in inner:
        p.C(*c1, *c2, *end)
    return str(p.Z())


def tapered_stroke_d(x0, y0, x1, y1, w0, w1=0.0, bend=0.0):
    """A tapered brush stroke from (x0,y0) (width w0) to (x1,y1) (width w1), bent sideways."""
    dx, dy = x1 - x0, y1 - y0
    L = math.hypot(dx, dy) or 1
    nx, ny = -dy / L, dx / L
    mx, my = (x0 + x1) / 2 + nx * bend, (y0 + y1) / 2 + ny * bend
    wm = (w0 + w1) / 2
    a = (x0 + nx * w0 / 2, y0 + ny * w0 / 2)
    b = (x0 - nx * w0 / 2, y0 - ny * w0 / 2)
    c = (x1 + nx * w1 / 2, y1 + ny * w1 / 2)
    e = (x1 - nx * w1 / 2, y1 - ny * w1 / 2)
    p = P().M(*a).Q(mx + nx * wm / 2, my + ny * wm / 2, *c)
    if w1 > 0.5:
        p.L(*e)
    p.Q(mx - nx * wm / 2, my - ny * wm / 2, *b).Z()
    return str(p)


def catmull_cubics(points, closed=False, tension=1.0):
    """Cubic segments (c1, c2, end) of a Catmull-Rom spline through the points."""
    n = len(points)
    out = []
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = points[i - 1] if (closed or i > 0) else points[i]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if (closed or i + 2 < n) else p2
        k = tension / 6
        c1 = (p1[0] + (p2[0] - p0[0]) * k, p1[1] + (p2[1] - p0[1]) * k)
        c2 = (p2[0] - (p3[0] - p1[0]) * k, p2[1] - (p3[1] - p1[1]) * k)
        out.append((c1, c2, p2))
    return out


def blob_d(points, tension=1.0):
    """Smooth closed blob through the points."""
    p = P().M(*points[0])
    for c1, c2, e in catmull_cubics(points, closed=True, tension=tension):
        p.C(*c1, *c2, *e)
    return str(p.Z())


def spline_d(points, tension=1.0):
    """Smooth open curve through the points."""
    p = P().M(*points[0])
    for c1, c2, e in catmull_cubics(points, closed=False, tension=tension):
        p.C(*c1, *c2, *e)
    return str(p)


def edge_patch_d(outline, u0, u1, via, tension=1.0):
    """Patch bounded by the outline from u0 to u1 and a smooth curve back through `via`."""
    a = outline.point(u1)
    b = outline.point(u0)
    inner = catmull_cubics([a] + list(via) + [b], closed=False, tension=tension)
    return patch_d(outline, u0, u1, inner)
