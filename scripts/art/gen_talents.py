#!/usr/bin/env python3
"""Draws the skill-tree and inventory art: one talent icon per talent into
content/sprites/talents/ (a rounded-square badge, so talents read apart from the round ability
buttons), and the tree's and inventory's interface pieces into content/sprites/ui/skill_tree/:
the branch bar's border and fill for its begin, centre and end, the level arrow, the skill's
frame (plain and taken), the information panel and the inventory slot with its hold ring.

Standard library only; it reuses the symbols of gen_abilities.py. Same SVG subset as there.

    python3 scripts/art/gen_talents.py
"""
import os

import gen_abilities as ab
from gen_abilities import INK, linear, radial, star, svg, write

ROOT = ab.ROOT
TALENTS = os.path.join(ROOT, "content", "sprites", "talents")
UI = os.path.join(ROOT, "content", "sprites", "ui", "skill_tree")


def plus(cx, cy, s, fill):
    return (f'<path d="M {cx - 8 * s} {cy - 26 * s} h {16 * s} v {18 * s} h {18 * s} v {16 * s} '
            f'h {-18 * s} v {18 * s} h {-16 * s} v {-18 * s} h {-18 * s} v {-16 * s} h {18 * s} Z" '
            f'fill="{fill}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>')


def cap(fill):
    return (f'<path d="M 44 150 Q 50 62 128 56 Q 206 62 212 150 Q 128 176 44 150 Z" fill="{fill}" '
            f'stroke="{INK}" stroke-width="7"/>'
            f'<path d="M 98 160 L 96 206 Q 128 216 160 206 L 158 160 Z" fill="#f4e6c8" stroke="{INK}" stroke-width="6"/>'
            + "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" opacity="0.85"/>'
                      for x, y, r in ((90, 104, 13), (134, 86, 10), (170, 118, 12))))


def bark():
    rings = "".join(f'<path d="M {60 + i * 22} 70 Q {70 + i * 22} 128 {60 + i * 22} 190" fill="none" '
                    f'stroke="#5a3a1e" stroke-width="6" opacity="0.7"/>' for i in range(6))
    return ab.shield_symbol("#a8743a") + rings


def coin():
    return (f'<circle cx="128" cy="128" r="70" fill="url(#gold)" stroke="{INK}" stroke-width="7"/>'
            f'<circle cx="128" cy="128" r="50" fill="none" stroke="#a8680a" stroke-width="5"/>'
            f'<path d="{star(128, 128, 30, 13, 5)}" fill="#fff4b0" stroke="#a8680a" stroke-width="3"/>')


def hourglass():
    return (f'<path d="M 80 52 L 176 52 L 176 64 Q 176 104 140 128 Q 176 152 176 192 L 176 204 L 80 204 '
            f'L 80 192 Q 80 152 116 128 Q 80 104 80 64 Z" fill="#dff2ff" stroke="{INK}" stroke-width="7"/>'
            f'<path d="M 96 188 Q 128 150 160 188 Z" fill="#ffc83a"/>'
            f'<path d="M 104 76 L 152 76 Q 146 100 128 112 Q 110 100 104 76 Z" fill="#ffc83a"/>'
            f'<rect x="70" y="44" width="116" height="14" rx="6" fill="#8a5a1a" stroke="{INK}" stroke-width="4"/>'
            f'<rect x="70" y="198" width="116" height="14" rx="6" fill="#8a5a1a" stroke="{INK}" stroke-width="4"/>')


def swift():
    lines = "".join(f'<path d="M {52 + d} {84 + d * 2} L {120 + d} {84 + d * 2}" stroke="#ffffff" '
                    f'stroke-width="9" stroke-linecap="round" opacity="0.85"/>' for d in (0, 18, 36))
    return lines + ab.sword()


def book():
    return (f'<path d="M 56 70 Q 92 56 128 76 Q 164 56 200 70 L 200 190 Q 164 176 128 196 Q 92 176 56 190 Z" '
            f'fill="#f4e6c8" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>'
            f'<path d="M 128 76 L 128 196" stroke="{INK}" stroke-width="6"/>'
            f'<path d="{star(164, 120, 22, 9, 5)}" fill="#9fd4ff" stroke="{INK}" stroke-width="3"/>'
            f'<path d="{star(92, 120, 18, 7, 5)}" fill="#c89aff" stroke="{INK}" stroke-width="3"/>')


TALENT_ICONS = {
    # name: (inner colour, outer colour, symbol)
    "ThickCap": ("#ffd0d0", "#a8243a", lambda: cap("#e8384f") + plus(190, 70, 0.9, "#7fe35a")),
    "SharpSpores": ("#fff0b0", "#8a6a1a", lambda: ab.sword() + ab.spores()),
    "Rage": ("#ff9a7a", "#8a1a10", lambda: ab.fist("#ffcf9a")),
    "BarkSkin": ("#e8d0a0", "#5a3a1e", bark),
    "WiseSpores": ("#e0d0ff", "#4a2a8a", book),
    "MagicShield": ("#c4dcff", "#3a3f9a", lambda: ab.shield_symbol("#7fb0ff")),
    "GoldenTouch": ("#fff4c0", "#a8680a", coin),
    "QuickHands": ("#d0f4ff", "#1e5a7a", swift),
    "ToxicCloud": ("#d8ffb0", "#2f6b1e", lambda: ab.cloud("#8ad14f") + ab.drop("#5ab02a", 176, 176, 0.45)),
    "LongSpells": ("#ffe8c0", "#8a4a1a", hourglass),
    "BigGuy": ("#ffd8b8", "#8a4a1a", lambda: ab.fist("#e8a070") + plus(190, 70, 0.9, "#ffe066")),
    "ShootToKill": ("#ffd8a8", "#8a2a1a", lambda: ab.crosshair("#b3263a")),
}


def talent_icon(inner, outer, symbol):
    defs = radial("bg", [("0", inner, 1), ("1", outer, 1)], cy="40%", r="70%") + ab.SHARED_DEFS
    body = (f'<rect x="10" y="10" width="236" height="236" rx="48" fill="url(#bg)" stroke="{INK}" stroke-width="8"/>'
            f'<rect x="30" y="22" width="196" height="70" rx="34" fill="#ffffff" opacity="0.16"/>'
            f'<g>{symbol()}</g>')
    return svg(256, 256, body, defs)


# --- interface ----------------------------------------------------------------------------------
BAR_W, BAR_H = 440, 56


def bar_shape(position, inset=0):
    """The branch bar: rounded at the tree's start (begin) and end (end), square where branches
    meet, so the branches read as one long bar."""
    r = BAR_H / 2 - inset
    x0, x1 = inset, BAR_W - inset
    y0, y1 = inset, BAR_H - inset
    left = position == "begin"
    right = position == "end"
    d = f"M {x0 + (r if left else 0)} {y0} L {x1 - (r if right else 0)} {y0} "
    d += f"A {r} {r} 0 0 1 {x1 - r} {y1} " if right else f"L {x1} {y1} "
    d += f"L {x0 + (r if left else 0)} {y1} "
    d += f"A {r} {r} 0 0 1 {x0 + r} {y0} Z" if left else f"L {x0} {y0} Z"
    return d


def branch_border(position):
    return svg(BAR_W, BAR_H, f'<path d="{bar_shape(position, 3)}" fill="none" stroke="#2b1a1e" stroke-width="6"/>'
                             f'<path d="{bar_shape(position, 8)}" fill="none" stroke="#f4e6c8" stroke-width="3" opacity="0.6"/>')


def branch_fill(position):
    defs = linear("f", [("0", "#c6f06a"), ("0.5", "#6fd14f"), ("1", "#2f8a2a")])
    return svg(BAR_W, BAR_H, f'<path d="{bar_shape(position, 5)}" fill="url(#f)"/>'
                             f'<rect x="12" y="10" width="{BAR_W - 24}" height="10" rx="5" fill="#ffffff" opacity="0.3"/>', defs)


def arrow():
    return svg(64, 72, f'<path d="M 32 70 L 4 30 L 20 30 L 20 2 L 44 2 L 44 30 L 60 30 Z" fill="#ffffff" '
                       f'stroke="#2b1a1e" stroke-width="4" stroke-linejoin="round"/>')


def skill_frame(selected):
    rim = "#ffc23a" if selected else "#f4e6c8"
    glow = (f'<rect x="2" y="2" width="196" height="196" rx="44" fill="none" stroke="#fff4b0" stroke-width="6" opacity="0.8"/>'
            if selected else "")
    return svg(200, 200, f'{glow}<rect x="10" y="10" width="180" height="180" rx="38" fill="none" stroke="#2b1a1e" stroke-width="10"/>'
                         f'<rect x="16" y="16" width="168" height="168" rx="34" fill="none" stroke="{rim}" stroke-width="6"/>')


def skill_block():
    return svg(200, 200, '<rect x="14" y="14" width="172" height="172" rx="36" fill="#ffffff"/>')


def panel():
    defs = linear("p", [("0", "#4a3040"), ("1", "#2b1a1e")])
    return svg(600, 360, f'<rect x="4" y="4" width="592" height="352" rx="28" fill="url(#p)" stroke="#f4e6c8" stroke-width="6"/>'
                         f'<rect x="20" y="16" width="560" height="40" rx="20" fill="#ffffff" opacity="0.08"/>', defs)


def button():
    defs = linear("b", [("0", "#9be36b"), ("1", "#3f8a2a")])
    return svg(300, 96, f'<rect x="4" y="4" width="292" height="88" rx="44" fill="url(#b)" stroke="#2b1a1e" stroke-width="6"/>'
                        f'<rect x="24" y="12" width="252" height="24" rx="12" fill="#ffffff" opacity="0.3"/>', defs)


def slot():
    defs = radial("s", [("0", "#5a4a56", 1), ("1", "#2b1a1e", 1)])
    return svg(220, 220, f'<rect x="6" y="6" width="208" height="208" rx="40" fill="url(#s)" stroke="#f4e6c8" stroke-width="6" '
                         f'stroke-dasharray="18 10"/>', defs)


def hold_ring():
    return svg(240, 240, '<circle cx="120" cy="120" r="108" fill="none" stroke="#ffe066" stroke-width="16"/>')


def main():
    for name, (inner, outer, symbol) in TALENT_ICONS.items():
        write(os.path.join(TALENTS, f"{name}.svg"), talent_icon(inner, outer, symbol))
    pictures = {"arrow": arrow(), "skill_frame": skill_frame(False), "skill_frame_taken": skill_frame(True),
                "skill_block": skill_block(), "panel": panel(), "button": button(), "slot": slot(),
                "hold_ring": hold_ring()}
    for position in ("begin", "center", "end"):
        pictures[f"branch_border_{position}"] = branch_border(position)
        pictures[f"branch_fill_{position}"] = branch_fill(position)
    for name, text in pictures.items():
        write(os.path.join(UI, f"{name}.svg"), text)


if __name__ == "__main__":
    main()
