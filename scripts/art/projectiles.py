"""Projectiles: what mobs spit and fire at the hero, and the hero's own shots. Each flies
towards +x with its pivot in the middle of the canvas; the engine rotates it along its path."""

from drawkit import (OUTLINE, gloss, ring_glow, spark_star, circle, darken, outline_of, path,
                     polygon, smooth_closed)
from svgkit import Doc, rect


def _doc(w, h):
    return Doc(w, h, pivot=(0.5, 0.5))


def spit():
    """The swamp monster's glob of slime, with a dripping tail."""
    doc = _doc(84, 52)
    c = "#a8dc3a"
    doc.add(path(smooth_closed([(4, 26), (20, 18), (40, 12), (62, 10), (78, 22), (76, 38), (58, 44),
                                (38, 38), (20, 34)], 0.9),
                 fill=doc.lin([(0, c, 0.0), (0.5, c, 0.7), (1, c, 0.9)], 0, 0, 1, 0),
                 stroke=outline_of(c), stroke_width=2, stroke_opacity=0.6))
    doc.add(circle(58, 26, 17, fill=doc.shade(c, 0.45, 0.35), stroke=outline_of(c),
                   stroke_width=3))
    doc.add(circle(30, 38, 5, fill=c, stroke=outline_of(c), stroke_width=2))
    doc.add(circle(16, 20, 3.5, fill=c, stroke=outline_of(c), stroke_width=1.6))
    doc.add(gloss(53, 20, 7, 3.5, opacity=0.7))
    doc.add(circle(64, 32, 3, fill=darken(c, 0.3), opacity=0.6))
    return doc


def fire_bolt():
    """The boss's fire bolt: a white-hot head in a licking flame tail."""
    doc = _doc(130, 70)
    doc.add(ring_glow(doc, 92, 35, 34, "#ff8a2a", 0.6))
    doc.add(path(smooth_closed([(6, 35), (30, 18), (48, 8), (44, 22), (70, 12), (96, 14), (114, 28),
                                (114, 44), (96, 56), (70, 58), (46, 50), (50, 62), (28, 50)], 0.85),
                 fill=doc.lin([(0, "#ff3a10", 0.0), (0.45, "#ff5a1a"), (1, "#ff9a2a")], 0, 0, 1, 0),
                 stroke="#a8240c", stroke_width=2.6, stroke_linejoin="round"))
    doc.add(path(smooth_closed([(40, 35), (62, 24), (90, 22), (106, 34), (92, 48), (64, 46)], 0.9),
                 fill="#ffd23a"))
    doc.add(circle(94, 35, 12, fill="#fff6c8"))
    doc.add(circle(90, 31, 4, fill="#ffffff"))
    return doc


def wisp_orb():
    doc = _doc(72, 72)
    doc.add(ring_glow(doc, 36, 36, 36, "#7fd8ff", 0.7))
    doc.add(circle(36, 36, 17, fill=doc.rad([(0, "#ffffff"), (0.4, "#bff4ff"), (1, "#5a4cf0")]),
                   stroke="#2d2690", stroke_width=2.6))
    doc.add(circle(31, 31, 5, fill="#ffffff", opacity=0.9))
    for x, y, r in ((10, 20, 6), (60, 14, 5), (58, 58, 6), (14, 56, 4.5)):
        doc.add(spark_star(x, y, r, "#e8fbff", 4, 0.3))
    return doc


def bullet():
    doc = _doc(56, 20)
    doc.add(path("M0 10L22 5L22 15Z", fill="#fff2b0", opacity=0.5))
    doc.add(path("M18 4H38Q52 4 54 10Q52 16 38 16H18Z", fill=doc.lin(
        [(0, "#ffe08a"), (0.5, "#e0a030"), (1, "#8a5a14")]), stroke="#5a360a", stroke_width=2))
    doc.add(rect(18, 4, 8, 12, fill="#c07a1c", stroke="#5a360a", stroke_width=2))
    doc.add(path("M30 7H44", stroke="#fff6d0", stroke_width=2, stroke_linecap="round",
                 opacity=0.8))
    return doc


def arrow():
    doc = _doc(120, 28)
    line = OUTLINE
    doc.add(path("M24 14H98", stroke=line, stroke_width=7, stroke_linecap="round"))
    doc.add(path("M24 14H98", stroke="#c88a4a", stroke_width=3.6, stroke_linecap="round"))
    doc.add(polygon([(96, 5), (118, 14), (96, 23), (100, 14)], fill=doc.lin(
        [(0, "#f2f6ff"), (1, "#8a96b0")]), stroke=line, stroke_width=2.2, stroke_linejoin="round"))
    for dy in (-1, 1):
        doc.add(path(f"M6 {14 + dy * 11}L22 14L34 14L20 {14 + dy * 11}Z", fill="#e8463a",
                     stroke=line, stroke_width=2, stroke_linejoin="round"))
    doc.add(path("M10 14H30", stroke="#ffffff", stroke_width=1.6, opacity=0.6))
    return doc


def laser():
    doc = _doc(160, 24)
    doc.add(rect(2, 2, 156, 20, rx=10, fill="#ff2a5a", opacity=0.35))
    doc.add(rect(8, 6, 144, 12, rx=6, fill="#ff3a5a"))
    doc.add(rect(14, 9, 132, 6, rx=3, fill="#ffe6ee"))
    return doc


def plasma():
    doc = _doc(80, 50)
    doc.add(path("M4 25Q24 10 46 12L46 38Q24 40 4 25Z", fill=doc.lin(
        [(0, "#7affd0", 0.0), (1, "#7affd0", 0.7)], 0, 0, 1, 0)))
    doc.add(ring_glow(doc, 52, 25, 26, "#6affc8", 0.7))
    doc.add(circle(52, 25, 14, fill=doc.rad([(0, "#ffffff"), (0.5, "#a6ffe6"), (1, "#20c8a0")]),
                   stroke="#0e7a64", stroke_width=2.4))
    doc.add(path("M44 18Q52 30 60 20M46 32Q54 22 60 32", fill="none", stroke="#ffffff",
                 stroke_width=1.8, opacity=0.8))
    return doc


def rocket():
    doc = _doc(110, 44)
    line = OUTLINE
    doc.add(path(smooth_closed([(2, 22), (16, 12), (28, 16), (28, 28), (16, 32)], 0.8),
                 fill="#ffb03a"))
    doc.add(path("M10 22L24 17L24 27Z", fill="#fff2a0"))
    for dy in (-1, 1):
        doc.add(path(f"M30 {22 + dy * 8}L40 {22 + dy * 8}L36 {22 + dy * 19}L26 {22 + dy * 19}Z",
                     fill="#d8342a", stroke=line, stroke_width=2.2, stroke_linejoin="round"))
    doc.add(path("M28 14H80Q104 14 108 22Q104 30 80 30H28Z", fill=doc.lin(
        [(0, "#f4f6fa"), (0.6, "#c4cad6"), (1, "#7a8294")]), stroke=line, stroke_width=2.4))
    doc.add(path("M80 14Q104 14 108 22Q104 30 80 30Z", fill="#d8342a", stroke=line,
                 stroke_width=2.4))
    doc.add(circle(58, 22, 4.5, fill="#5ac8ff", stroke=line, stroke_width=1.8))
    doc.add(path("M34 18H76", stroke="#ffffff", stroke_width=2, opacity=0.7,
                 stroke_linecap="round"))
    return doc


def shotgun_pellet():
    doc = _doc(24, 24)
    doc.add(circle(12, 12, 9, fill=doc.shade("#5a5f6e", 0.5, 0.4), stroke="#1e2028",
                   stroke_width=2))
    doc.add(circle(9, 9, 2.6, fill="#ffffff", opacity=0.8))
    return doc


def bomb():
    doc = _doc(72, 80)
    line = OUTLINE
    doc.add(path("M44 24Q50 8 62 10", fill="none", stroke="#8a6a3a", stroke_width=4,
                 stroke_linecap="round"))
    doc.add(ring_glow(doc, 62, 10, 12, "#ffd23a", 0.9))
    doc.add(spark_star(62, 10, 9, "#fff6b0", 5, 0.35))
    doc.add(rect(28, 20, 18, 12, rx=3, fill="#5a5f6e", stroke=line, stroke_width=2.4))
    doc.add(circle(34, 50, 26, fill=doc.shade("#3a3d4a", 0.4, 0.45), stroke=line, stroke_width=3))
    doc.add(gloss(25, 40, 9, 5, opacity=0.55))
    return doc


def slash_arc():
    """A sword swipe's crescent, opening towards +x."""
    doc = _doc(130, 160)
    outer = "M30 6C100 18 126 70 120 100C112 134 80 152 40 156C84 136 100 110 98 84C96 48 70 22 30 6Z"
    doc.add(path(outer, fill=doc.lin([(0, "#ffffff", 0.0), (0.5, "#e8f6ff", 0.9), (1, "#9fdcff", 0.3)],
                                     0, 0, 0, 1), stroke="#bfe8ff", stroke_width=2,
                 stroke_opacity=0.7))
    doc.add(path("M46 16C96 32 112 70 108 98C104 122 88 138 62 148C90 126 96 104 94 84C92 56 74 32 46 16Z",
                 fill="#ffffff", opacity=0.85))
    return doc


def all_projectiles():
    return [(f"projectiles/{fn.__name__}.svg", fn()) for fn in
            (spit, fire_bolt, wisp_orb, bullet, arrow, laser, plasma, rocket, shotgun_pellet, bomb,
             slash_arc)]
