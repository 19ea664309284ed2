"""Clothes and accessories the heroes share: shirts and jackets that follow the stalk, belts,
bands round the cap, hair tufts, straps and little gear. Coordinates are the hero frame of
hero_body (origin between the feet, +x the way the hero faces); `c.ts(x)` keeps a one-sided
detail on its own side in left-drawn pictures."""

import math

from svgkit import (circle, ellipse, g, lighten, darken, path, polygon, rect, smooth_closed,
                    smooth_open, fmt, tr, star_points)
from hero_body import OUTLINE, OW, RIM_Y, stalk_points


def _stalk_x(c, y):
    """Half width of the stalk at height y (linear between the outline points)."""
    pts = [(x, yy) for x, yy in stalk_points(c.style) if x > 0]
    pts = sorted(pts, key=lambda p: p[1])
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        if y0 <= y <= y1:
            t = (y - y0) / (y1 - y0) if y1 != y0 else 0
            return x0 + (x1 - x0) * t
    return pts[0][0] if y < pts[0][1] else pts[-1][0]


def body_cloth(c, top, bottom, inset=0.0):
    """Points of a garment covering the stalk from `top` down to `bottom`."""
    ys = [top + (bottom - top) * t for t in (0, 0.25, 0.5, 0.75, 1.0)]
    right = [(_stalk_x(c, y) + 1.5 - inset, y) for y in ys]
    right[-1] = (right[-1][0] - 6, bottom + 2)
    left = [(-x, y) for x, y in reversed(right)]
    return [(0, top - 2)] + right + [(0, bottom + 4)] + left


def shirt(c, colour, top=-64, bottom=-14, shade=True):
    fill = c.doc.shade(colour, 0.3, 0.3) if shade else colour
    return path(smooth_closed(body_cloth(c, top, bottom), 0.7), fill=fill, stroke=OUTLINE,
                stroke_width=OW, stroke_linejoin="round")


def lapels(c, colour, top=-64, depth=-34, width=22):
    """Two jacket lapels meeting in a V at `depth`."""
    out = []
    for s in (-1, 1):
        out.append(path(f"M{s * 4} {top - 1}L{s * width} {top + 2}L{s * (width - 6)} {top + 16}"
                        f"L{s * 2} {depth}Z", fill=c.doc.shade(colour, 0.3, 0.3), stroke=OUTLINE,
                        stroke_width=OW * 0.8, stroke_linejoin="round"))
    return "".join(out)


def belt(c, colour="#5a3a22", buckle="#f2c24a", y=-30, h=9):
    hw = _stalk_x(c, y + h / 2) + 1.5
    return "".join([
        rect(-hw, y, 2 * hw, h, rx=4, fill=c.doc.lin([(0, lighten(colour, 0.2)), (1, darken(colour, 0.2))]),
             stroke=OUTLINE, stroke_width=2.5),
        rect(-7, y - 2, 14, h + 4, rx=2.5, fill=buckle, stroke=OUTLINE, stroke_width=2),
        rect(-3, y + 1.5, 6, h - 3, rx=1, fill=darken(buckle, 0.35)),
    ])


def strap(c, colour, x0, y0, x1, y1, w=9, studs=None):
    """A diagonal strap across the body (bandolier, harness)."""
    out = [path(f"M{x0} {y0}L{x1} {y1}", stroke=OUTLINE, stroke_width=w + 5, stroke_linecap="round",
                fill="none"),
           path(f"M{x0} {y0}L{x1} {y1}", stroke=colour, stroke_width=w, stroke_linecap="round", fill="none")]
    if studs:
        n = studs[1]
        for i in range(1, n + 1):
            t = i / (n + 1)
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            ang = math.degrees(math.atan2(y1 - y0, x1 - x0)) + 90
            out.append(g(rect(-2.6, -7, 5.2, 12, rx=2, fill=studs[0], stroke=OUTLINE, stroke_width=1.3),
                         transform=f"{tr(x, y)} rotate({fmt(ang)})"))
    return "".join(out)


def cap_band(c, colour, height=22, w=172, rim=RIM_Y, stripe=None):
    """A band round the bottom of the cap, like a hat band or a bandana."""
    hw = w / 2
    d = (f"M{fmt(-hw - 1)} {rim + 2}L{fmt(-hw * 0.96)} {rim - height}Q0 {rim - height - 8} "
         f"{fmt(hw * 0.96)} {rim - height}L{fmt(hw + 1)} {rim + 2}Q0 {rim + 12} {fmt(-hw - 1)} {rim + 2}Z")
    out = [path(d, fill=c.doc.lin([(0, lighten(colour, 0.25)), (1, darken(colour, 0.25))]),
                stroke=OUTLINE, stroke_width=OW, stroke_linejoin="round")]
    if stripe:
        out.append(path(f"M{fmt(-hw * 0.97)} {rim - height * 0.45}Q0 {rim - height * 0.45 + 6} "
                        f"{fmt(hw * 0.97)} {rim - height * 0.45}", fill="none", stroke=stripe,
                        stroke_width=height * 0.28))
    return "".join(out)


def band_tails(c, colour, x=-84, y=RIM_Y - 8, length=40):
    """Two loose ends of a knotted band fluttering behind the hero."""
    x = c.ts(x)
    s = 1 if x > 0 else -1
    out = [circle(x, y, 8, fill=c.doc.shade(colour), stroke=OUTLINE, stroke_width=OW * 0.8)]
    if c.pose.get("portrait"):
        return out[0]  # the card is too narrow for the loose ends
    for dy, ln in ((-2, length), (10, length * 0.8)):
        out.append(path(smooth_closed([(x, y + dy - 5), (x + s * ln * 0.5, y + dy - 2), (x + s * ln, y + dy + 6),
                                       (x + s * ln * 0.5, y + dy + 6), (x, y + dy + 5)], 0.6),
                        fill=c.doc.shade(colour), stroke=OUTLINE, stroke_width=OW * 0.8,
                        stroke_linejoin="round"))
    return "".join(out)


def hair_tufts(c, colour, side_pts, y=RIM_Y, w=172):
    """Spiky tufts poking out under the cap on both sides."""
    out = []
    hw = w / 2
    for s in (-1, 1):
        pts = [(s * (hw - 26), y - 2)]
        for dx, dy in side_pts:
            pts.append((s * (hw + dx), y + dy))
        pts.append((s * (hw - 30), y + 16))
        out.append(path(smooth_closed(pts, 0.5), fill=c.doc.shade(colour, 0.2, 0.25), stroke=OUTLINE,
                        stroke_width=OW, stroke_linejoin="round"))
    return "".join(out)


def dreadlocks(c, colour, ring="#e0b04a", xs=(-70, -56, -42, 44, 58, 72), y=RIM_Y + 4):
    out = []
    for i, x in enumerate(xs):
        ln = 34 + (i % 3) * 9
        sway = 6 if x > 0 else -6
        d = f"M{x} {y}Q{x + sway} {y + ln * 0.5} {x + sway * 0.5} {y + ln}"
        out.append(path(d, fill="none", stroke=OUTLINE, stroke_width=12, stroke_linecap="round"))
        out.append(path(d, fill="none", stroke=colour, stroke_width=7, stroke_linecap="round"))
        out.append(ellipse(x + sway * 0.75, y + ln * 0.62, 5.5, 3, fill=ring, stroke=OUTLINE,
                           stroke_width=1.5))
    return "".join(out)


def mini_bomb(c, x, y, r=8):
    shell = c.doc.rad([(0, "#7f8a6a"), (0.6, "#3f4a2a"), (1, "#1e2414")], cx=0.35, cy=0.3)
    return "".join([
        circle(x, y, r, fill=shell, stroke=OUTLINE, stroke_width=2.2),
        rect(x - 3, y - r - 4, 6, 5, rx=1.5, fill="#9aa3ad", stroke=OUTLINE, stroke_width=1.5),
        path(f"M{x + 2} {y - r - 3}q5 -3 6 -8", fill="none", stroke="#c8a060", stroke_width=2,
             stroke_linecap="round"),
        circle(x - r * 0.35, y - r * 0.35, r * 0.25, fill="#ffffff", opacity=0.5),
    ])


def badge(c, x, y, r=8, colour="#f2c24a"):
    return polygon(star_points(c.ts(x), y, r, r * 0.5, 5), fill=c.doc.shade(colour, 0.4, 0.3),
                   stroke=OUTLINE, stroke_width=1.8, stroke_linejoin="round")


def button_row(xs_y, r=2.6, colour="#f4efe2"):
    return "".join(circle(x, y, r, fill=colour, stroke=OUTLINE, stroke_width=1.2) for x, y in xs_y)


def heart_d(x, y, s):
    """A heart centred near (x, y), s wide."""
    k = s / 2
    return (f"M{fmt(x)} {fmt(y + k * 0.9)}C{fmt(x - k * 1.3)} {fmt(y + k * 0.1)} {fmt(x - k * 0.9)} "
            f"{fmt(y - k * 1.0)} {fmt(x)} {fmt(y - k * 0.35)}C{fmt(x + k * 0.9)} {fmt(y - k * 1.0)} "
            f"{fmt(x + k * 1.3)} {fmt(y + k * 0.1)} {fmt(x)} {fmt(y + k * 0.9)}Z")
