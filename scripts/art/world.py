"""The world around the fight: the swamp location by day, the day and night skies laid over
any location, sun and moon, storm cloud, lightning, rain and the hero's tombstone.

Full-screen pictures are 1920 x 1080 (the 19.2 x 10.8 unit screen) with the pivot in the
middle. The horizon sits at about y = 470 like the forest's, so both sky overlays fit both
locations: they are opaque at the top and fade out before the horizon.
"""

import math
import random

from svgkit import Text
from drawkit import (OUTLINE, gloss, ring_glow, spark_star, circle, ellipse, g, lighten, darken,
                     outline_of, path, polygon, smooth_closed, smooth_open, fmt, rot_about)
from svgkit import Doc, glow, rect

W, H = 1920, 1080
HORIZON = 470


def _f(v):
    return fmt(float(v))


def _hills(rng, base, height, n, x0=-20, x1=W + 20):
    pts = []
    for i in range(n + 1):
        x = x0 + (x1 - x0) * i / n
        pts.append((x, base - height * (0.5 + 0.5 * rng.random())))
    return smooth_open(pts) + f"L{_f(x1)} {H}L{_f(x0)} {H}Z"


def _cypress(x, base, h, w):
    """A swamp cypress: a flared trunk and a flat, layered crown, as one path."""
    d = (f"M{_f(x - w * 0.22)} {_f(base)}Q{_f(x - w * 0.08)} {_f(base - h * 0.15)} "
         f"{_f(x - w * 0.05)} {_f(base - h * 0.62)}L{_f(x + w * 0.05)} {_f(base - h * 0.62)}"
         f"Q{_f(x + w * 0.08)} {_f(base - h * 0.15)} {_f(x + w * 0.22)} {_f(base)}Z")
    for k, (dy, ww) in enumerate(((0.58, 1.0), (0.74, 0.8), (0.88, 0.55))):
        cy = base - h * dy
        d += smooth_closed([(x - w * ww * 0.5, cy + 8), (x - w * ww * 0.3, cy - h * 0.08),
                            (x, cy - h * 0.12), (x + w * ww * 0.32, cy - h * 0.07),
                            (x + w * ww * 0.5, cy + 8), (x, cy + h * 0.03)], 0.9)
    return d


def _moss_strands(rng, x, y, w, n, length, colour, opacity=0.8):
    out = []
    for _ in range(n):
        sx = x + rng.uniform(-w / 2, w / 2)
        ln = length * rng.uniform(0.5, 1.1)
        out.append(path(f"M{_f(sx)} {_f(y)}q{_f(rng.uniform(-8, 8))} {_f(ln * 0.5)} "
                        f"{_f(rng.uniform(-4, 4))} {_f(ln)}", fill="none", stroke=colour,
                        stroke_width=rng.uniform(3, 6), stroke_linecap="round", opacity=opacity))
    return "".join(out)


def _dead_tree(doc, rng, x, base, h, lean, colour, moss):
    """A crooked dead tree with two branches and hanging moss."""
    tx = x + lean * h
    trunk = (f"M{_f(x - 34)} {_f(base)}Q{_f(x - 10)} {_f(base - h * 0.4)} {_f(tx - 12)} "
             f"{_f(base - h)}L{_f(tx + 10)} {_f(base - h + 6)}Q{_f(x + 16)} {_f(base - h * 0.4)} "
             f"{_f(x + 38)} {_f(base)}Z")
    out = [path(trunk, fill=doc.lin([(0, lighten(colour, 0.12)), (1, darken(colour, 0.25))], 0, 0, 1, 0),
                stroke=outline_of(colour), stroke_width=4, stroke_linejoin="round")]
    branches = []
    for t, side, ln in ((0.62, -1, 150), (0.8, 1, 120), (0.95, -1, 80)):
        bx, by = x + (tx - x) * t, base - h * t
        ex, ey = bx + side * ln, by - ln * 0.45
        branches.append((ex, ey))
        out.append(path(f"M{_f(bx)} {_f(by + 10)}Q{_f(bx + side * ln * 0.5)} {_f(by - 4)} "
                        f"{_f(ex)} {_f(ey)}Q{_f(bx + side * ln * 0.45)} {_f(by - 22)} {_f(bx)} "
                        f"{_f(by - 14)}Z", fill=colour, stroke=outline_of(colour), stroke_width=3.4,
                        stroke_linejoin="round"))
    for ex, ey in branches:
        out.append(_moss_strands(rng, (ex + x) / 2, ey + 16, 80, 7, 90, moss))
    out.append(_moss_strands(rng, tx, base - h + 20, 40, 5, 70, moss))
    return "".join(out)


def _swamp_mushroom(doc, x, base, h, cap_w, lean, cap, glow_colour):
    """A tall glowing swamp toadstool: pale stalk, violet cap with luminous spots."""
    top = base - h
    cx = x + lean * h
    out = [glow(doc, x, base, cap_w * 0.6, 16, [(0, "#102820", 0.45), (1, "#102820", 0)]),
           ring_glow(doc, cx, top, cap_w * 0.8, glow_colour, 0.25)]
    sw = cap_w * 0.12
    out.append(path(f"M{_f(x - sw * 1.4)} {_f(base)}Q{_f(x - sw)} {_f(base - h * 0.5)} "
                    f"{_f(cx - sw * 0.8)} {_f(top)}L{_f(cx + sw * 0.8)} {_f(top)}Q{_f(x + sw)} "
                    f"{_f(base - h * 0.5)} {_f(x + sw * 1.4)} {_f(base)}Z",
                    fill=doc.lin([(0, "#e8e0d0"), (1, "#a89cb0")], 0, 0, 1, 0), stroke=OUTLINE,
                    stroke_width=3.4))
    hw = cap_w / 2
    out.append(path(f"M{_f(cx - hw)} {_f(top + 10)}C{_f(cx - hw)} {_f(top - cap_w * 0.55)} "
                    f"{_f(cx + hw)} {_f(top - cap_w * 0.55)} {_f(cx + hw)} {_f(top + 10)}"
                    f"Q{_f(cx)} {_f(top - 6)} {_f(cx - hw)} {_f(top + 10)}Z",
                    fill=doc.shade(cap, 0.35, 0.35), stroke=OUTLINE, stroke_width=3.6))
    for sx, sy, sr in ((-0.45, -0.12, 0.06), (0.05, -0.3, 0.07), (0.45, -0.1, 0.05),
                       (-0.15, -0.05, 0.04)):
        out.append(circle(cx + sx * hw, top + sy * cap_w, sr * cap_w, fill=glow_colour))
    out.append(gloss(cx - hw * 0.45, top - cap_w * 0.22, hw * 0.28, cap_w * 0.05, -20, 0.35))
    return "".join(out)


def _cattails(rng, x, base, n, spread, colour="#3f6a34"):
    out = []
    for _ in range(n):
        sx = x + rng.uniform(-spread, spread)
        h = rng.uniform(90, 170)
        bend = rng.uniform(-20, 20)
        out.append(path(f"M{_f(sx)} {_f(base)}Q{_f(sx + bend * 0.3)} {_f(base - h * 0.5)} "
                        f"{_f(sx + bend)} {_f(base - h)}", fill="none", stroke=colour,
                        stroke_width=4, stroke_linecap="round"))
        if rng.random() < 0.6:
            hx, hy = sx + bend * 0.85, base - h * 0.86
            out.append(ellipse(hx, hy, 7, 20, fill="#7a4a2a", stroke=OUTLINE, stroke_width=2,
                               transform=rot_about(bend * 0.4, hx, hy)))
        for side in (-1, 1):
            if rng.random() < 0.5:
                lh = h * rng.uniform(0.4, 0.7)
                out.append(path(f"M{_f(sx)} {_f(base)}Q{_f(sx + side * 30)} {_f(base - lh * 0.6)} "
                                f"{_f(sx + side * 44)} {_f(base - lh)}Q{_f(sx + side * 16)} "
                                f"{_f(base - lh * 0.5)} {_f(sx + 4)} {_f(base)}Z",
                                fill=lighten(colour, 0.1)))
    return "".join(out)


def _lily_pad(x, y, r, colour="#4fa03a", flower=None):
    # A flat ellipse seen from the bank with a wedge cut out towards the viewer's right.
    pts = [(x, y)] + [(x + r * math.cos(math.radians(a)), y + r * 0.42 * math.sin(math.radians(a)))
                      for a in range(20, 345, 15)]
    notch = "M" + "L".join(f"{_f(px)} {_f(py)}" for px, py in pts) + "Z"
    out = [path(notch, fill=colour, stroke=outline_of(colour), stroke_width=2.4),
           path(f"M{_f(x)} {_f(y)}L{_f(x - r * 0.6)} {_f(y - r * 0.2)}M{_f(x)} {_f(y)}"
                f"L{_f(x - r * 0.4)} {_f(y + r * 0.3)}", stroke=lighten(colour, 0.25),
                stroke_width=2, stroke_linecap="round")]
    if flower:
        for k in range(6):
            a = math.radians(-90 + (k - 2.5) * 30)
            px, py = x - r * 0.3 + 12 * math.cos(a), y - 8 + 8 * math.sin(a)
            out.append(ellipse(px, py, 6, 12, fill=flower, stroke=darken(flower, 0.3),
                               stroke_width=1.4,
                               transform=rot_about(math.degrees(a) + 90, px, py)))
        out.append(circle(x - r * 0.3, y - 10, 5, fill="#ffe07a"))
    return "".join(out)


def swamp_day():
    """The swamp by day: a hazy green sky, far cypress lines over still water, crooked dead
    trees with hanging moss and glowing toadstools at the sides, then the muddy bank with
    pools. The middle around the hero's place (y = 840) is a calm, mossy patch."""
    rng = random.Random(3003)
    doc = Doc(W, H, pivot=(0.5, 0.5))
    doc.add(rect(0, 0, W, H, fill=doc.lin([(0, "#6fa8a4"), (0.3, "#a8d0bc"), (0.43, "#dcecd0"),
                                           (0.44, "#6f8f5a"), (1, "#3c5a34")])))
    doc.add(glow(doc, 1180, 140, 300, 300, [(0, "#fffbe0", 0.65), (1, "#fffbe0", 0)]))
    for x, y, s in ((420, 140, 1.2), (980, 90, 1.0), (1560, 180, 1.3)):
        doc.add(g("".join(ellipse(x + dx * s, y + dy * s, rx * s, ry * s, fill="#f4fbf0")
                          for dx, dy, rx, ry in ((-70, 10, 80, 30), (0, -6, 90, 40), (80, 8, 70, 28))),
                  opacity=0.55))
    doc.add(path(_hills(rng, 420, 90, 9), fill="#9cc4b4"))
    far = "".join(_cypress(x + rng.uniform(-30, 30), 470, rng.uniform(170, 260), rng.uniform(90, 140))
                  for x in range(-40, W + 80, 95))
    doc.add(path(far, fill="#86ae9c"))
    doc.add(rect(0, 360, W, 130, fill=doc.lin([(0, "#e8f6ec", 0), (0.7, "#e8f6ec", 0.55),
                                               (1, "#e8f6ec", 0.2)])))
    near = "".join(_cypress(x + rng.uniform(-40, 40), 500, rng.uniform(240, 330), rng.uniform(120, 170))
                   for x in (-60, 140, 300, 1560, 1720, 1900))
    doc.add(path(near, fill="#5f8a6c"))
    # Still water along the horizon with soft reflections.
    doc.add(path("M-10 470C400 462 900 476 1300 466C1600 460 1800 470 1930 468V540H-10Z",
                 fill=doc.lin([(0, "#9cc8c0"), (1, "#6a9a8c")])))
    for i in range(14):
        x = rng.uniform(0, W)
        doc.add(rect(x, rng.uniform(480, 530), rng.uniform(60, 180), 3, rx=1.5, fill="#e8fff8",
                     opacity=0.45))
    # Dead trees and glowing toadstools framing the sides.
    doc.add(_dead_tree(doc, rng, 150, 560, 430, 0.12, "#4a4038", "#7a9a52"))
    doc.add(_dead_tree(doc, rng, 1770, 560, 460, -0.1, "#4a4038", "#7a9a52"))
    doc.add(_swamp_mushroom(doc, 420, 560, 250, 190, 0.05, "#7a4ab8", "#a6ffdc"))
    doc.add(_swamp_mushroom(doc, 1500, 560, 210, 160, -0.06, "#5a3ea0", "#a6ffdc"))
    doc.add(_swamp_mushroom(doc, 540, 560, 110, 90, -0.1, "#8a5ac8", "#c8ffe8"))
    # The bank: a muddy meadow with pools, reeds and lily pads.
    doc.add(path("M-10 540C300 520 700 548 960 540C1240 532 1600 520 1930 546V1090H-10Z",
                 fill=doc.lin([(0, "#6f9a4a"), (0.4, "#56803c"), (1, "#34522a")])))
    doc.add(_cattails(rng, 640, 560, 8, 60))
    doc.add(_cattails(rng, 1320, 556, 9, 70))
    pools = ((260, 720, 220, 46), (1660, 700, 240, 50), (380, 960, 300, 60),
             (1560, 980, 320, 64), (960, 1050, 260, 40))
    for cx, cy, rx, ry in pools:
        doc.add(ellipse(cx, cy + 6, rx + 8, ry + 6, fill="#3a3a24", opacity=0.6))
        doc.add(ellipse(cx, cy, rx, ry, fill=doc.lin([(0, "#a6d0c4"), (1, "#5a8a80")])))
        doc.add(ellipse(cx - rx * 0.3, cy - ry * 0.35, rx * 0.35, ry * 0.14, fill="#ffffff",
                        opacity=0.35))
        for k in range(2):
            px = cx + rng.uniform(-rx * 0.6, rx * 0.6)
            py = cy + rng.uniform(-ry * 0.3, ry * 0.3)
            doc.add(_lily_pad(px, py, rng.uniform(24, 34),
                              flower="#ff9ac8" if rng.random() < 0.5 else None))
    # The hero's mossy patch.
    doc.add(glow(doc, 960, 846, 460, 90, [(0, "#8ab860", 0.9), (0.6, "#7aa850", 0.6),
                                          (1, "#7aa850", 0)]))
    doc.add(glow(doc, 960, 840, 260, 46, [(0, "#a8cc7a", 0.8), (1, "#a8cc7a", 0)]))
    for _ in range(60):
        x, y = rng.uniform(0, W), rng.uniform(600, 1070)
        if abs(x - 960) < 380 and abs(y - 840) < 90:
            continue
        if any(((x - px) / (prx + 20)) ** 2 + ((y - py) / (pry + 20)) ** 2 < 1
               for px, py, prx, pry in pools):
            continue
        h = rng.uniform(14, 28)
        doc.add(path(f"M{_f(x - 8)} {_f(y)}Q{_f(x - 6)} {_f(y - h)} {_f(x - 12)} {_f(y - h - 6)}"
                     f"Q{_f(x)} {_f(y - h)} {_f(x + 2)} {_f(y)}Q{_f(x + 6)} {_f(y - h * 0.8)} "
                     f"{_f(x + 12)} {_f(y - h)}Q{_f(x + 8)} {_f(y)} {_f(x + 8)} {_f(y)}Z",
                     fill=rng.choice(("#4a7a34", "#3f6a2e", "#5a8a3e"))))
    for x, y, s in ((120, 640, 0.8), (1830, 640, 0.9), (700, 990, 0.7), (1240, 1000, 0.8)):
        doc.add(_swamp_mushroom(doc, x, y, 70 * s, 60 * s, 0.0, "#8a5ac8", "#c8ffe8"))
    for _ in range(26):
        x, y = rng.uniform(0, W), rng.uniform(300, 800)
        doc.add(ring_glow(doc, x, y, rng.uniform(8, 14), "#d6ffb0", 0.7))
        doc.add(circle(x, y, 2.4, fill="#f4ffe0"))
    return doc


def swamp_sky_above():
    """Above the swamp on a tall screen: its hazy sky goes on up from the swamp picture's top
    colour and thins out into the game's day or night sky. 1920 x 300 px."""
    doc = Doc(W, 300, pivot=(0.5, 0.5))
    doc.add(rect(0, 0, W, 302, fill=doc.lin([(0, "#6fa8a4", 0), (0.55, "#6fa8a4", 0.7),
                                             (1, "#6fa8a4")])))
    for x, y, s in ((300, 220, 1.0), (1250, 190, 1.2), (1750, 250, 0.8)):
        doc.add(g("".join(ellipse(x + dx * s, y + dy * s, rx * s, ry * s, fill="#f4fbf0")
                          for dx, dy, rx, ry in ((-70, 10, 80, 26), (0, -4, 90, 32), (80, 8, 70, 24))),
                  opacity=0.4))
    return doc


# The skies reach SKY_ABOVE px above the 16:9 screen, for the taller view of a portrait screen
# (the screen's own 1080 px are the picture's lower part, drawn as before).
SKY_ABOVE = 800


def _sky_doc():
    return Doc(W, H + SKY_ABOVE, pivot=(0.5, 0.5))


def day_sky():
    """A clear day sky laid over the location's own sky; fades out above the horizon. Above the
    16:9 screen it deepens towards the zenith, with a few high wisps."""
    doc = _sky_doc()
    doc.add(rect(0, 0, W, SKY_ABOVE + 2, fill=doc.lin([(0, "#1f63c4"), (1, "#3a9ee8")])))
    rng = random.Random(12)
    for _ in range(7):
        x, y, w = rng.uniform(0, W), rng.uniform(90, SKY_ABOVE - 120), rng.uniform(220, 420)
        doc.add(ellipse(x, y, w / 2, rng.uniform(10, 18), fill="#ffffff",
                        opacity=round(rng.uniform(0.18, 0.32), 2)))
    below = [rect(0, 0, W, H, fill=doc.lin([(0, "#3a9ee8"), (0.25, "#7fc8f4", 0.85),
                                            (0.42, "#c8ecff", 0.0), (1, "#c8ecff", 0.0)]))]
    rng = random.Random(11)
    for x, y, s in ((260, 120, 1.0), (760, 70, 0.8), (1340, 150, 1.2), (1780, 90, 0.9)):
        puffs = "".join(circle(x + dx * s + rng.uniform(-4, 4), y + dy * s, r * s, fill="#ffffff")
                        for dx, dy, r in ((-60, 10, 40), (-20, -12, 52), (30, -4, 46), (70, 12, 32),
                                          (0, 16, 44)))
        below.append(g(puffs, opacity=0.8))
    doc.add(g("".join(below), transform=f"translate(0 {SKY_ABOVE})"))
    return doc


def night_sky():
    """The night sky: deep blue with stars and a faint band of light, fading out above the
    horizon so the location's scenery shows through (the scene's lighting darkens it). Above the
    16:9 screen: more stars on the deepest blue."""
    doc = _sky_doc()
    doc.add(rect(0, 0, W, SKY_ABOVE + 2, fill=doc.lin([(0, "#060a28"), (1, "#0c1238")])))
    rng = random.Random(8)
    for _ in range(130):
        x, y = rng.uniform(0, W), rng.uniform(0, SKY_ABOVE)
        doc.add(circle(x, y, rng.choice((1.1, 1.5, 2.0, 2.6)), fill="#ffffff",
                       opacity=round(rng.uniform(0.4, 0.95), 2)))
    for x, y, r in ((520, 180, 10), (1380, 420, 9), (240, 560, 7), (1720, 120, 8)):
        doc.add(ring_glow(doc, x, y, r * 2.4, "#cfe0ff", 0.5))
        doc.add(spark_star(x, y, r, "#ffffff", 4, 0.22))
    rng = random.Random(7)
    below = [rect(0, 0, W, H, fill=doc.lin([(0, "#0c1238"), (0.28, "#1c2a66"),
                                            (0.4, "#3a3a7a", 0.6), (0.47, "#3a3a7a", 0.0),
                                            (1, "#3a3a7a", 0.0)])),
             path("M-20 300C400 160 900 120 1940 40L1940 130C1000 210 500 260 -20 390Z",
                  fill="#8ab0ff", opacity=0.08)]
    for _ in range(170):
        x, y = rng.uniform(0, W), rng.uniform(0, 430) ** 1.0
        r = rng.choice((1.1, 1.5, 2.0, 2.6))
        below.append(circle(x, y, r, fill="#ffffff",
                            opacity=round(rng.uniform(0.4, 0.95) * (1 - y / 520), 2)))
    for x, y, r in ((300, 90, 9), (1120, 60, 11), (1600, 200, 8), (700, 250, 7)):
        below.append(ring_glow(doc, x, y, r * 2.4, "#cfe0ff", 0.5))
        below.append(spark_star(x, y, r, "#ffffff", 4, 0.22))
    doc.add(g("".join(below), transform=f"translate(0 {SKY_ABOVE})"))
    return doc


def sun():
    doc = Doc(300, 300, pivot=(0.5, 0.5))
    doc.add(ring_glow(doc, 150, 150, 150, "#fff2a0", 0.6))
    for k in range(12):
        a = k * 30
        doc.add(path("M150 38L162 70L138 70Z", fill="#ffe46a", opacity=0.8,
                     transform=rot_about(a, 150, 150)))
    doc.add(circle(150, 150, 72, fill=doc.rad([(0, "#fffbe6"), (0.6, "#ffe45a"), (1, "#ffb62a")],
                                              cx=0.4, cy=0.38, r=0.7),
                   stroke="#f0902a", stroke_width=4))
    doc.add(gloss(126, 122, 26, 12, opacity=0.5))
    return doc


def moon():
    doc = Doc(260, 260, pivot=(0.5, 0.5))
    doc.add(ring_glow(doc, 130, 130, 130, "#cfe0ff", 0.45))
    doc.add(circle(130, 130, 70, fill=doc.rad([(0, "#ffffff"), (0.6, "#e4eaf6"), (1, "#aab4cc")],
                                              cx=0.38, cy=0.35, r=0.75),
                   stroke="#7a86a8", stroke_width=3.5))
    for x, y, r in ((104, 112, 14), (152, 96, 9), (148, 156, 17), (100, 160, 8), (170, 128, 6)):
        doc.add(circle(x, y, r, fill="#b8c2da", stroke="#9aa6c4", stroke_width=2))
        doc.add(circle(x - r * 0.25, y - r * 0.25, r * 0.5, fill="#d4dcee", opacity=0.7))
    # The shadowed side turns it into a fat crescent.
    doc.add(path("M160 66A70 70 0 0 1 160 194A86 86 0 0 0 160 66Z", fill="#5a6688", opacity=0.35))
    return doc


def rain_drop():
    doc = Doc(12, 48, pivot=(0.5, 0.5))
    doc.add(path("M6 2Q9 30 9 38A3 3 0 0 1 3 38Q3 30 6 2Z",
                 fill=doc.lin([(0, "#d8ecff", 0.0), (1, "#e8f4ff", 0.9)])))
    return doc


def storm_cloud():
    """A heavy thundercloud: three layers of shaded puffs over a flat dark belly."""
    doc = Doc(900, 380, pivot=(0.5, 0.5))
    layers = (("#3a3f5a", 0, [(-330, 40, 110), (-200, -10, 140), (-40, -50, 170), (130, -30, 150),
                              (290, 20, 120), (360, 70, 80)]),
              ("#5a6080", -14, [(-280, 20, 90), (-160, -30, 110), (0, -70, 130), (150, -46, 110),
                                (270, 0, 90)]),
              ("#7a82a0", -30, [(-150, -50, 60), (10, -96, 70), (140, -70, 54)]))
    doc.add(path("M70 250Q450 200 830 250Q880 320 800 340Q450 372 100 340Q20 320 70 250Z",
                 fill="#2a2e44"))
    for colour, dy, puffs in layers:
        doc.add("".join(circle(450 + x, 220 + y + dy, r, fill=doc.shade(colour, 0.18, 0.3))
                        for x, y, r in puffs))
    doc.add(path("M110 300Q450 330 790 300", fill="none", stroke="#1e2234", stroke_width=10,
                 stroke_linecap="round", opacity=0.6))
    return doc


def lightning():
    doc = Doc(260, 720, pivot=(0.5, 1.0))
    bolt = [(150, 0), (90, 250), (140, 250), (60, 470), (112, 470), (40, 720), (190, 400),
            (134, 400), (210, 190), (160, 190), (200, 0)]
    doc.add(polygon(bolt, fill="#bfe0ff", opacity=0.35, transform="translate(-6 0) scale(1.05 1)"))
    doc.add(polygon(bolt, fill="#fffbe0", stroke="#9cc8ff", stroke_width=6, stroke_linejoin="round"))
    doc.add(polygon([(160, 40), (112, 246), (126, 246)], fill="#ffffff"))
    return doc


def tombstone():
    """The grave stone that drops onto the hero's place: a rounded slab with a carved
    mushroom, cracks and moss, on a little dirt mound. Pivot at the bottom middle."""
    doc = Doc(240, 280, pivot=(0.5, 0.02))
    doc.add(ellipse(120, 262, 112, 18, fill="#5a3e26", stroke=OUTLINE, stroke_width=3))
    doc.add(ellipse(110, 256, 70, 6, fill="#8a6440", opacity=0.6))
    slab = "M44 262V96C44 40 78 14 120 14C162 14 196 40 196 96V262Z"
    doc.add(path(slab, fill=doc.shade("#9aa0ae", 0.35, 0.4), stroke=OUTLINE, stroke_width=5,
                 stroke_linejoin="round"))
    doc.add(path("M60 250V100C60 54 88 32 120 32C152 32 180 54 180 100V250Z", fill="none",
                 stroke="#6a7080", stroke_width=4, opacity=0.7))
    # Carved mushroom.
    doc.add(path("M82 126Q84 84 120 82Q156 84 158 126Q120 114 82 126Z", fill="#747a8a",
                 stroke="#4a4e5c", stroke_width=3))
    doc.add(path("M108 122Q106 150 102 172H138Q134 150 132 122Z", fill="#747a8a",
                 stroke="#4a4e5c", stroke_width=3))
    for x, y in ((104, 104), (128, 96), (144, 112)):
        doc.add(circle(x, y, 5, fill="#a8aebc"))
    # Cracks, moss and a chip.
    doc.add(path("M168 60L154 84L166 100L150 126", fill="none", stroke="#4a4e5c", stroke_width=3,
                 stroke_linecap="round", stroke_linejoin="round"))
    doc.add(path("M44 190Q60 172 78 186Q92 176 100 196Q80 206 62 200Q52 214 44 212Z",
                 fill="#6fae3a", stroke="#3a6a1e", stroke_width=2.5))
    doc.add(path("M196 226Q180 214 168 230Q176 246 196 244Z", fill="#6fae3a", stroke="#3a6a1e",
                 stroke_width=2.5))
    doc.add(gloss(82, 58, 22, 9, deg=-35, opacity=0.4))
    for x in (70, 170):
        doc.add(path(f"M{x} 262q-6 -18 2 -30q4 14 -2 30z", fill="#5a8a3a"))
    return doc


def screen_fill():
    """A plain white square, tinted and stretched over the whole screen by the washes and
    flashes."""
    return Text('<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" '
                'viewBox="0 0 100 100" data-ppu="100"><rect width="100" height="100" '
                'fill="#ffffff"/></svg>')


def all_world():
    return [("world/swamp_day.svg", swamp_day()), ("world/swamp_sky_above.svg", swamp_sky_above()),
            ("world/day_sky.svg", day_sky()),
            ("world/night_sky.svg", night_sky()), ("world/sun.svg", sun()),
            ("world/moon.svg", moon()), ("world/rain_drop.svg", rain_drop()),
            ("world/storm_cloud.svg", storm_cloud()), ("world/lightning.svg", lightning()),
            ("world/tombstone.svg", tombstone()), ("world/screen_fill.svg", screen_fill())]
