#!/usr/bin/env python3
"""Writes the consumable item pictures into content/sprites/items/: one corked glass bottle per
potion, each with its own shape, liquid colour and label mark, 72 x 88 px with the pivot in the
middle (the same frame as the bomb in projectiles/, so the item buttons show them alike).
Standard library only; run from anywhere:

    python3 scripts/art/gen_items.py

The shapes stay inside what the game's SVG rasteriser draws (see svgkit.py).
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from drawkit import OUTLINE, gloss, ring_glow, spark_star  # noqa: E402
from svgkit import Doc, circle, darken, ellipse, lighten, path, polygon, rect  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "content", "sprites", "items")

W, H = 72, 88
GLASS = "#dff4ff"
CORK = "#b07a43"


def bottle_path(kind):
    """Outline of the glass: a round flask, a tall vial or a squat jar, neck at the top."""
    if kind == "round":
        return ("M30 22 L42 22 L42 34 Q62 42 62 60 Q62 82 36 82 Q10 82 10 60 Q10 42 30 34 Z")
    if kind == "tall":
        return ("M30 20 L42 20 L42 30 Q52 34 52 44 L52 76 Q52 84 36 84 Q20 84 20 76 "
                "L20 44 Q20 34 30 30 Z")
    return ("M29 24 L43 24 L43 34 Q60 36 60 50 L60 72 Q60 82 36 82 Q12 82 12 72 L12 50 "
            "Q12 36 29 34 Z")


def liquid_path(kind, level):
    """The liquid inside, up to `level` (0 empty .. 1 full) of the body."""
    if kind == "round":
        top = 76 - 34 * level
        return (f"M13 {top:.1f} Q36 {top - 5:.1f} 59 {top:.1f} Q60 80 36 79 Q12 80 13 {top:.1f} Z")
    if kind == "tall":
        top = 80 - 40 * level
        return (f"M23 {top:.1f} Q36 {top - 4:.1f} 49 {top:.1f} L49 76 Q49 81 36 81 Q23 81 23 76 Z")
    top = 78 - 36 * level
    return (f"M15 {top:.1f} Q36 {top - 5:.1f} 57 {top:.1f} L57 72 Q57 79 36 79 Q15 79 15 72 Z")


def mark(kind, colour):
    """The label picture that tells the potions apart at a glance."""
    c = "#ffffff"
    if kind == "heart":
        return path("M36 66 Q24 57 26 51 Q28 46 33 47 Q35 48 36 51 Q37 48 39 47 Q44 46 46 51 "
                    "Q48 57 36 66 Z", fill=c, stroke=darken(colour, 0.45), stroke_width=1.6)
    if kind == "snail":
        return "".join([
            circle(38, 57, 7, fill=c, stroke=darken(colour, 0.45), stroke_width=1.6),
            path("M38 57 Q41 55 40 59 Q36 61 35 56", fill="none", stroke=darken(colour, 0.45),
                 stroke_width=1.4),
            path("M27 64 L47 64 Q44 61 40 62", fill="none", stroke=c, stroke_width=2.4,
                 stroke_linecap="round")])
    if kind == "bolt":
        return polygon([(39, 46), (29, 59), (35, 59), (32, 70), (43, 55), (37, 55), (40, 46)],
                       fill="#fff6b0", stroke=darken(colour, 0.5), stroke_width=1.4,
                       stroke_linejoin="round")
    if kind == "clock":
        return "".join([
            circle(36, 58, 8, fill=c, stroke=darken(colour, 0.45), stroke_width=1.6),
            path("M36 52 L36 58 L40 61", fill="none", stroke=darken(colour, 0.5), stroke_width=1.8,
                 stroke_linecap="round")])
    # wing: a feather for speed
    return path("M28 68 Q30 52 44 46 Q42 58 30 66 M31 63 L38 56 M33 60 L41 52", fill=c,
                stroke=darken(colour, 0.45), stroke_width=1.4, stroke_linecap="round")


def potion(kind, colour, label, level=0.75, sparkle=False):
    doc = Doc(W, H, pivot=(0.5, 0.5))
    body = bottle_path(kind)
    doc.add(ring_glow(doc, 36, 60, 30, colour, 0.35))
    # Glass back, the liquid, then the glass front with its shine.
    doc.add(path(body, fill=doc.lin([(0, lighten(GLASS, 0.3), 0.55), (1, GLASS, 0.35)], 0, 0, 1, 1)))
    doc.add(path(liquid_path(kind, level),
                 fill=doc.lin([(0, lighten(colour, 0.35)), (0.6, colour), (1, darken(colour, 0.3))],
                              0, 0, 0, 1)))
    doc.add(ellipse(36, 50 if kind != "tall" else 42, 11, 2.2, fill=lighten(colour, 0.55),
                    opacity=0.7) if level > 0.6 else "")
    for x, y, r in ((28, 70, 2.2), (42, 64, 1.6), (33, 58, 1.2)):
        doc.add(circle(x, y, r, fill="#ffffff", opacity=0.55))
    doc.add(mark(label, colour))
    doc.add(path(body, fill="none", stroke=OUTLINE, stroke_width=3, stroke_linejoin="round"))
    doc.add(gloss(24 if kind != "tall" else 27, 50, 4, 9, deg=10, opacity=0.55))
    # Neck ring and cork.
    top = 22 if kind == "round" else (20 if kind == "tall" else 24)
    doc.add(rect(28, top - 2, 16, 5, rx=2, fill=lighten(GLASS, 0.2), stroke=OUTLINE,
                 stroke_width=2))
    doc.add(path(f"M30 {top - 2} L31 {top - 12} Q36 {top - 15} 41 {top - 12} L42 {top - 2} Z",
                 fill=doc.shade(CORK, 0.3, 0.3), stroke=OUTLINE, stroke_width=2.2,
                 stroke_linejoin="round"))
    doc.add(path(f"M33 {top - 9} L39 {top - 9}", stroke=darken(CORK, 0.35), stroke_width=1.2))
    if sparkle:
        doc.add(spark_star(56, 30, 7, "#fff6b0"))
        doc.add(spark_star(14, 40, 4, "#ffffff"))
    return doc


POTIONS = {
    "greater_healing_potion": lambda: potion("round", "#e8364a", "heart", 0.85, sparkle=True),
    "lesser_healing_potion": lambda: potion("tall", "#f0647a", "heart", 0.6),
    "greater_slowing_potion": lambda: potion("round", "#4a9de8", "snail", 0.85, sparkle=True),
    "lesser_slowing_potion": lambda: potion("tall", "#6fb8f0", "snail", 0.6),
    "energy_potion": lambda: potion("jar", "#f2b81e", "bolt", 0.8, sparkle=True),
    "ability_cooldown_potion": lambda: potion("jar", "#9a5ae0", "clock", 0.75),
    "potion_of_speed": lambda: potion("tall", "#3fc46a", "wing", 0.8, sparkle=True),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, make in POTIONS.items():
        with open(os.path.join(OUT, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(make().text())
    print(f"wrote {len(POTIONS)} item sprites to {os.path.relpath(OUT, ROOT)}")


if __name__ == "__main__":
    main()
