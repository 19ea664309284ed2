"""Short-lived effect pictures: death puffs, hit sparks, the explosion shield, a three-frame
explosion, poison cloud and drop, the purifier ring, the heal plus, a spore mote and the mote of
an ability's mark on a mob.
All are centred on their pivot and drawn to be scaled and faded by the effect objects."""

import math
import random

from drawkit import OUTLINE, gloss, ring_glow, spark_star, circle, g, path, polygon, smooth_closed
from svgkit import Doc, star_points


def _doc(w, h):
    return Doc(w, h, pivot=(0.5, 0.5))


def _puffs(doc, cx, cy, items, base, light=0.4, dark=0.25, stroke=None, opacity=None):
    out = []
    for x, y, r in items:
        out.append(circle(cx + x, cy + y, r, fill=doc.shade(base, light, dark),
                          stroke=stroke, stroke_width=3 if stroke else None))
    return g(out, opacity=opacity)


def death_puff():
    """A mob's last breath: a round cloud with a ring of little stars."""
    doc = _doc(240, 220)
    ring = [(-60, 10, 40), (-30, -30, 46), (20, -40, 44), (60, -6, 42), (40, 36, 40),
            (-14, 42, 42)]
    doc.add(_puffs(doc, 120, 112, [(x, y, r + 4) for x, y, r in ring], "#b8b0c8", 0.2, 0.2))
    doc.add(_puffs(doc, 120, 112, ring + [(0, 0, 50)], "#f4f0fa", 0.5, 0.15))
    for x, y, r in ((28, 40, 12), (206, 56, 10), (30, 180, 9), (212, 170, 12), (120, 12, 10)):
        doc.add(spark_star(x, y, r, "#fff4b0", 4, 0.3))
    return doc


def hit_spark():
    doc = _doc(170, 170)
    doc.add(ring_glow(doc, 85, 85, 85, "#fff2a0", 0.6))
    doc.add(polygon(star_points(85, 85, 80, 24, 8, -90), fill="#ffd23a"))
    doc.add(polygon(star_points(85, 85, 56, 18, 8, -67.5), fill="#fff6c8"))
    doc.add(circle(85, 85, 18, fill="#ffffff"))
    return doc


def shield_bubble():
    """The bubble a mob shows when an explosion cannot touch it."""
    doc = _doc(280, 280)
    doc.add(circle(140, 140, 128, fill=doc.rad([(0, "#9fe8ff", 0.05), (0.7, "#7fd0ff", 0.2),
                                               (0.95, "#5ab4ff", 0.6), (1, "#5ab4ff", 0.8)]),
                   stroke="#dff6ff", stroke_width=5, stroke_opacity=0.9))
    hexes = []
    for row in range(-3, 4):
        for col in range(-3, 4):
            x = 140 + col * 52 + (26 if row % 2 else 0)
            y = 140 + row * 45
            if math.hypot(x - 140, y - 140) > 100:
                continue
            pts = [(x + 24 * math.cos(math.radians(a)), y + 24 * math.sin(math.radians(a)))
                   for a in range(30, 390, 60)]
            hexes.append(polygon(pts, fill="none", stroke="#e8faff", stroke_width=2))
    doc.add(g(hexes, opacity=0.35))
    doc.add(path("M56 110A90 90 0 0 1 140 46", fill="none", stroke="#ffffff", stroke_width=12,
                 stroke_linecap="round", opacity=0.75))
    doc.add(circle(196, 72, 8, fill="#ffffff", opacity=0.8))
    return doc


def _ragged(cx, cy, r, n, jitter, rng):
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        rr = r * (1 + (jitter if i % 2 == 0 else -jitter * 0.6) * rng.uniform(0.6, 1.0))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return smooth_closed(pts, 0.9)


def explosion(frame):
    """Three frames of a blast: the white flash, the fireball, the smoke that stays."""
    rng = random.Random(90 + frame)
    doc = _doc(340, 340)
    c = 170
    if frame == 1:
        doc.add(ring_glow(doc, c, c, 150, "#fff2a0", 0.8))
        doc.add(polygon(star_points(c, c, 120, 36, 10, -90), fill="#ffe46a"))
        doc.add(circle(c, c, 56, fill=doc.rad([(0, "#ffffff"), (1, "#fff2b0")])))
    elif frame == 2:
        doc.add(ring_glow(doc, c, c, 170, "#ff9a2a", 0.6))
        doc.add(path(_ragged(c, c, 130, 18, 0.16, rng), fill="#e8401a", stroke="#8a1e0c",
                     stroke_width=4, stroke_linejoin="round"))
        doc.add(path(_ragged(c, c, 100, 16, 0.14, rng), fill="#ff8a1a"))
        doc.add(path(_ragged(c - 6, c - 6, 64, 12, 0.15, rng), fill="#ffd23a"))
        doc.add(circle(c - 10, c - 12, 30, fill="#fff6c8"))
        for k in range(8):
            a = math.radians(k * 45 + 20)
            x, y = c + 148 * math.cos(a), c + 148 * math.sin(a)
            doc.add(polygon([(x, y), (x - 10 * math.cos(a) + 6 * math.sin(a), y - 10 * math.sin(a) - 6 * math.cos(a)),
                             (x - 22 * math.cos(a), y - 22 * math.sin(a)),
                             (x - 10 * math.cos(a) - 6 * math.sin(a), y - 10 * math.sin(a) + 6 * math.cos(a))],
                            fill="#5a3020", stroke=OUTLINE, stroke_width=2))
    else:
        items = []
        for k in range(9):
            a = 2 * math.pi * k / 9 + 0.3
            items.append((112 * math.cos(a), 100 * math.sin(a), rng.uniform(34, 46)))
        doc.add(_puffs(doc, c, c, [(0, 0, 90), (-30, -40, 70), (40, 30, 70)], "#7a7484", 0.3,
                       0.3, opacity=0.8))
        doc.add(_puffs(doc, c, c, items, "#8a8494", 0.35, 0.3, opacity=0.85))
        doc.add(_puffs(doc, c, c, [(x * 0.55, y * 0.55, r * 0.8) for x, y, r in items[::2]],
                       "#6a6474", 0.3, 0.3, opacity=0.6))
        for k in range(6):
            a = rng.uniform(0, 2 * math.pi)
            x, y = c + 90 * math.cos(a), c + 90 * math.sin(a)
            doc.add(circle(x, y, 5, fill="#ffb03a"))
    return doc


def poison_cloud():
    doc = _doc(320, 240)
    items = [(-100, 20, 52), (-50, -30, 64), (20, -46, 60), (86, -10, 56), (110, 36, 42),
             (40, 44, 58), (-40, 46, 52)]
    doc.add(_puffs(doc, 160, 124, [(x, y, r + 6) for x, y, r in items], "#5a3a7a", 0.2, 0.2,
                   opacity=0.55))
    doc.add(_puffs(doc, 160, 124, items, "#8ad83a", 0.35, 0.35, opacity=0.85))
    doc.add(_puffs(doc, 160, 120, [(x * 0.5, y * 0.5 - 6, r * 0.6) for x, y, r in items],
                   "#c8f46a", 0.4, 0.2, opacity=0.7))
    for x, y, r in ((70, 60, 9), (250, 70, 7), (220, 190, 10), (100, 196, 6), (160, 40, 5)):
        doc.add(circle(x, y, r, fill="none", stroke="#e8ffb0", stroke_width=2.6, opacity=0.85))
        doc.add(circle(x - r * 0.3, y - r * 0.3, r * 0.25, fill="#ffffff", opacity=0.9))
    return doc


def poison_drop():
    doc = _doc(44, 60)
    d = "M22 4C28 18 38 28 38 40A16 16 0 0 1 6 40C6 28 16 18 22 4Z"
    doc.add(path(d, fill=doc.shade("#7ad83a", 0.45, 0.35), stroke="#2e5a14", stroke_width=3))
    doc.add(gloss(16, 36, 4, 8, deg=15, opacity=0.7))
    return doc


def purifier_ring():
    """The light ring of a poison purge, thrown outwards from the hero."""
    doc = _doc(420, 420)
    c = 210
    doc.add(circle(c, c, 196, fill=doc.rad([(0, "#ffffff", 0.0), (0.72, "#bffff0", 0.0),
                                           (0.86, "#8affd8", 0.65), (0.93, "#ffffff", 0.9),
                                           (1, "#8affd8", 0.0)])))
    for k in range(12):
        a = math.radians(k * 30 + 8)
        r = 178 + (10 if k % 2 else -8)
        doc.add(spark_star(c + r * math.cos(a), c + r * math.sin(a), 12 if k % 2 else 8,
                           "#ffffff", 4, 0.28, deg=k * 7))
    return doc


def heal_plus():
    doc = _doc(84, 84)
    d = "M30 6H54V30H78V54H54V78H30V54H6V30H30Z"
    doc.add(ring_glow(doc, 42, 42, 42, "#a8ff9a", 0.5))
    doc.add(path(d, fill=doc.shade("#4ad86a", 0.5, 0.3), stroke="#1e6a2e", stroke_width=4,
                 stroke_linejoin="round"))
    doc.add(path("M34 12H48V22", fill="none", stroke="#ffffff", stroke_width=4,
                 stroke_linecap="round", opacity=0.7))
    return doc


def spore_particle():
    doc = _doc(28, 28)
    doc.add(circle(14, 14, 14, fill=doc.rad([(0, "#ffffff", 1.0), (0.25, "#e8ffb0", 0.9),
                                            (0.6, "#b8f06a", 0.35), (1, "#b8f06a", 0.0)])))
    return doc


def mark_mote():
    """The mote of an ability's mark on a mob: a white dot with a bright core and a soft rim, for
    the game to tint in the ability's colour."""
    doc = _doc(32, 32)
    doc.add(circle(16, 16, 16, fill=doc.rad([(0, "#ffffff", 1.0), (0.35, "#ffffff", 0.85),
                                            (0.7, "#ffffff", 0.3), (1, "#ffffff", 0.0)])))
    return doc


def all_effects():
    out = [("effects/death_puff.svg", death_puff()), ("effects/hit_spark.svg", hit_spark()),
           ("effects/shield_bubble.svg", shield_bubble())]
    out += [(f"effects/explosion_{k}.svg", explosion(k)) for k in (1, 2, 3)]
    out += [("effects/poison_cloud.svg", poison_cloud()), ("effects/poison_drop.svg", poison_drop()),
            ("effects/purifier_ring.svg", purifier_ring()), ("effects/heal_plus.svg", heal_plus()),
            ("effects/spore_particle.svg", spore_particle()), ("effects/mark_mote.svg", mark_mote())]
    return out
