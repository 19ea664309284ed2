"""Shop card portraits: the hero's idle picture, large, on a rounded card in its colour."""

import math

from svgkit import Doc, g, lighten, darken, rect, circle, polygon, tr
import hero_body

SIZE = 256


def portrait(style):
    doc = Doc(SIZE, SIZE, pivot=(0.5, 0.5))
    theme = style.get("theme", "#5aa0e0")
    doc.add(rect(4, 4, SIZE - 8, SIZE - 8, rx=30,
                 fill=doc.rad([(0, lighten(theme, 0.55)), (0.6, theme), (1, darken(theme, 0.45))],
                              cx=0.5, cy=0.38, r=0.75),
                 stroke=darken(theme, 0.65), stroke_width=6))
    rays = []
    for i in range(12):
        a0, a1 = math.radians(i * 30), math.radians(i * 30 + 12)
        cx, cy, r = 128, 110, 190
        rays.append(polygon([(cx, cy), (cx + r * math.cos(a0), cy + r * math.sin(a0)),
                             (cx + r * math.cos(a1), cy + r * math.sin(a1))],
                            fill="#ffffff", opacity=0.09))
    doc.add(*rays)
    doc.add(circle(128, 120, 96, fill=doc.rad([(0, "#ffffff", 0.45), (1, "#ffffff", 0)])))
    pose = hero_body.make_pose(hero_body.weapon_kind(style), "down", "idle")
    pose["portrait"] = True
    # Wide hats and wild hair get a smaller scale so nothing sticks out of the card.
    k = style.get("portrait_scale", 1.24)
    x = 126
    if style["weapon"][0] == "gun":
        k, x = min(k, 1.12), 112  # long guns held level need the room on the right
    doc.add(g(hero_body.draw_hero(doc, style, pose),
              transform=f"{tr(x, 268 + (k - 1) * 90)} scale({k})"))
    doc.add(rect(4, 4, SIZE - 8, SIZE - 8, rx=30, fill="none", stroke=darken(theme, 0.65),
                 stroke_width=6))
    doc.add(rect(12, 12, SIZE - 24, SIZE - 24, rx=24, fill="none", stroke="#ffffff",
                 stroke_width=2.5, stroke_opacity=0.45))
    return doc
