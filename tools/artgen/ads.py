"""Sample creatives of the simulated advertising network (1 reference pixel per layout
unit). They are marked as samples in their own picture: a "SAMPLE AD" word and a hatched
corner, so nobody mistakes them for a real advertiser's."""
import cats
import charasprites
import board
import glyphs
import palette as C
from svg import Doc, P, circle, g, path, rect, rrect_d, shade, star_d, transform

K = 2
OUT = C.OUTLINE


def _doc(w, h):
    return Doc(w, h, w * K, h * K)


def _hatch(W, size):
    """The sample mark: diagonal stripes over the top left corner."""
    stripes = []
    for i in range(0, size * 2, 14):
        stripes.append(str(P().M(i, 0).L(0, i)))
    return g([path("".join(stripes), stroke=C.WHITE, sw=5, op=0.5)])


def _cat(d, cat_id, x, y, size):
    cat = cats.CAT_BY_ID[cat_id]
    pose = cats.base_pose(cat, look=(2, -2), paws="rim")
    charasprites.peek_scene(d, cat, pose, 60, transform(x, y, 0, size / board.CHIP_VB))


def banner_doc():
    """The 320 x 50 banner: a teal strip, a cat peeking from a chip, SAMPLE AD."""
    d = _doc(320, 50)
    W, H = 640, 100
    d.add(rect(0, 0, W, H, fill=C.SECONDARY))
    d.add(_hatch(W, 60))
    d.add(path(rrect_d(4, 4, W - 8, H - 8, 14), stroke=OUT, sw=4))
    _cat(d, 3, 26, 8, 84)
    d.add(glyphs.word("SAMPLE", 300, 50, 44, C.WHITE, OUT))
    d.add(path(rrect_d(470, 24, 140, 52, 26), fill=C.ACCENT, stroke=OUT, sw=4))
    d.add(glyphs.word("AD", 540, 50, 34, C.WHITE, OUT))
    return d


def fullscreen_doc(colour, video):
    """An interstitial or a video frame (335 x 560): a big cat on a coloured card."""
    d = _doc(335, 560)
    W, H = 670, 1120
    d.add(path(rrect_d(4, 4, W - 8, H - 8, 36), fill=colour, stroke=OUT, sw=6))
    d.add(_hatch(W, 120))
    d.add(circle(W / 2, 470, 230, fill=C.WHITE, op=0.35))
    _cat(d, 7 if video else 12, W / 2 - 190, 250, 380)
    if video:
        tri = str(P().M(W / 2 - 50, 860).L(W / 2 + 70, 930).L(W / 2 - 50, 1000).Z())
        d.add(path(tri, fill=C.WHITE, stroke=OUT, sw=8))
    else:
        for x, y in ((110, 170), (560, 210), (520, 820)):
            d.add(path(star_d(x, y, 34, 15, rounding=0.14), fill=C.GOLD, stroke=OUT, sw=4))
    d.add(glyphs.word("SAMPLE", W / 2, 110 if video else 960, 80, C.WHITE, OUT, weight=11, line=3))
    d.add(glyphs.word("AD", W / 2, 200 if video else 1050, 64, C.YELLOW, OUT, weight=11, line=3))
    return d


def native_icon_doc():
    d = _doc(64, 64)
    d.add(path(rrect_d(3, 3, 122, 122, 26), fill=C.SECONDARY_LIGHT, stroke=OUT, sw=4))
    _cat(d, 5, 8, 14, 112)
    return d


def native_image_doc():
    d = _doc(84, 84)
    d.add(path(rrect_d(3, 3, 162, 162, 18), fill=C.PANEL_SHADE, stroke=OUT, sw=4))
    d.add(_hatch(168, 40))
    for i, (x, y) in enumerate(((50, 60), (110, 60), (80, 112))):
        d.add(rect(x - 22, y - 22, 44, 44, 8, fill=(C.ACCENT, C.SECONDARY, C.GOLD)[i], stroke=OUT, sw=4))
    return d


def ad_choices_doc():
    """The ad-choices mark (14 x 14): a small triangle with a dot."""
    d = _doc(14, 14)
    d.add(circle(14, 14, 12, fill=C.WHITE, stroke=OUT, sw=2.5))
    d.add(path(str(P().M(10, 8).L(20, 14).L(10, 20).Z()), fill=C.SECONDARY_PRESSED))
    return d


def build(w):
    w.svg("Ads/Sample/Banner", banner_doc())
    w.svg("Ads/Sample/Interstitial", fullscreen_doc(C.ACCENT_LIGHT, video=False))
    w.svg("Ads/Sample/Video", fullscreen_doc(C.SECONDARY, video=True))
    w.svg("Ads/Sample/NativeIcon", native_icon_doc())
    w.svg("Ads/Sample/NativeImage", native_image_doc())
    w.svg("Ads/Sample/AdChoices", ad_choices_doc())
