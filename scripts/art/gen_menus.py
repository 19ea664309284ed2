#!/usr/bin/env python3
"""Writes the menu and screen pieces: the title screen's glade, wooden buttons, cards, panels and
white icons into content/sprites/menu/; the daily-gift window, its day cells and rewards into
content/sprites/daily/; and the tutorial's mentor, dialogue panel, pointing arrows and rings and
the no-network picture into content/sprites/ui/. Standard library only; run from anywhere:

    python3 scripts/art/gen_menus.py

Every picture keeps its pivot in the middle. The glade's scattered trees, grass, flowers and
spores come from a seeded generator, so the files are the same on every run.
"""

import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "content", "sprites")

OUTLINE = "#2b1a1e"
ICON = "#fff4dc"  # the cream of every menu icon; the buttons under them carry the colour
GOLD = "#f2b22e"
GLADE_SEED = 20261
VERTICAL = 'x1="0%" y1="0%" x2="0%" y2="100%"'


def head(w, h):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}" data-pivot="0.5 0.5" data-ppu="100">\n')


def doc(w, h, *lines, defs=None, sep="\n", tail="\n"):
    """A picture of w x h px: optional <defs>, then one element per line."""
    body = (f"<defs>{defs}</defs>\n" if defs else "") + sep.join(lines)
    return head(w, h) + body + tail + "</svg>\n"


def icon(*parts):
    """A 160 x 160 menu icon written on one line, as the buttons lay them over their face."""
    return head(160, 160) + "".join(parts) + "</svg>\n"


def stops(*pairs):
    out = ""
    for p in pairs:
        offset, colour = p[0], p[1]
        alpha = f' stop-opacity="{p[2]}"' if len(p) > 2 else ""
        out += f'<stop offset="{offset}" stop-color="{colour}"{alpha}/>'
    return out


def linear(gid, *pairs, axis=VERTICAL):
    return f'<linearGradient id="{gid}" {axis}>{stops(*pairs)}</linearGradient>'


def radial(gid, cx, cy, r, *pairs):
    return f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}">{stops(*pairs)}</radialGradient>'


# --- daily gift -------------------------------------------------------------------------------

COIN_GRADIENT = linear("gc", ("0", "#fff1a0"), ("0.55", GOLD), ("1", "#c47a16"))


def coin(cx, cy, r):
    """A gold coin of radius r with its dark rim 5 px below, an inner ring and a shine."""
    ring, a, b, c = int(r * 0.6), int(r / 3), int(r / 2), int(r * 0.8)
    return (f'<circle cx="{cx}" cy="{cy + 5}" r="{r}" fill="#7a4a10"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#gc)" stroke="{OUTLINE}" stroke-width="5"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{ring}" fill="none" stroke="#b86a14" stroke-width="4"/>'
            f'<path d="M{cx - a} {cy - b} Q{cx} {cy - c} {cx + a} {cy - b}" fill="none" '
            f'stroke="#ffffff" stroke-width="4" stroke-opacity="0.6" stroke-linecap="round"/>')


def floor_shadow(cx, cy, rx, ry, fill="#000"):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{fill}" opacity="0.25"/>'


def coins(shadow, *pile):
    return doc(200, 200, floor_shadow(100, *shadow), *(coin(*c) for c in pile), defs=COIN_GRADIENT)


def round_badge(size, r, drop, colour, stroke, shadow_alpha, *marks):
    """A round button: a dark drop shadow `drop` px under the middle, the coloured disc raised
    2 px above it and the white marks on it."""
    c = size // 2
    return doc(size, size,
               f'<circle cx="{c}" cy="{c + drop}" r="{r}" fill="{OUTLINE}" opacity="{shadow_alpha}"/>',
               f'<circle cx="{c}" cy="{c - 2}" r="{r}" fill="{colour}" stroke="{OUTLINE}" stroke-width="{stroke}"/>',
               *marks)


def chest():
    return doc(200, 200, floor_shadow(100, 178, 84, 12),
               f'<path d="M24 96 L176 96 L170 170 L30 170 Z" fill="#8c5230" stroke="{OUTLINE}" stroke-width="7" stroke-linejoin="round"/>',
               f'<path d="M24 96 Q24 44 100 40 Q176 44 176 96 Z" fill="#a4622e" stroke="{OUTLINE}" stroke-width="7" stroke-linejoin="round"/>',
               f'<path d="M28 100 L172 100" stroke="{OUTLINE}" stroke-width="6"/>',
               f'<rect x="86" y="86" width="28" height="34" rx="5" fill="url(#gc)" stroke="{OUTLINE}" stroke-width="5"/>',
               f'<path d="M50 46 L50 168 M150 46 L150 168" stroke="{GOLD}" stroke-width="10"/>',
               f'<path d="M50 46 L50 168 M150 46 L150 168" stroke="{OUTLINE}" stroke-width="3" stroke-opacity="0.5"/>',
               coin(70, 40, 16), coin(120, 30, 18), coin(150, 48, 13),
               '<path d="M40 84 Q46 58 74 50" fill="none" stroke="#ffffff" stroke-width="6" stroke-opacity="0.35" stroke-linecap="round"/>',
               defs=COIN_GRADIENT)


def coin_bag():
    return doc(200, 200, floor_shadow(100, 178, 74, 12),
               f'<path d="M62 62 Q100 40 138 62 L126 82 Q100 74 74 82 Z" fill="#a0683a" stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round"/>',
               f'<path d="M74 82 Q30 110 40 150 Q50 178 100 178 Q150 178 160 150 Q170 110 126 82 Z" fill="#c4884a" stroke="{OUTLINE}" stroke-width="7" stroke-linejoin="round"/>',
               '<path d="M70 86 Q100 96 130 86" fill="none" stroke="#6e3d1a" stroke-width="8" stroke-linecap="round"/>',
               '<path d="M56 120 Q60 100 78 94" fill="none" stroke="#ffffff" stroke-width="6" stroke-opacity="0.4" stroke-linecap="round"/>',
               coin(100, 136, 28), coin(58, 54, 16), coin(144, 46, 14),
               defs=COIN_GRADIENT)


def star(x, y):
    return f'<path d="M{x} {y} l10 22 24 3 -18 16 5 24 -21 -12 -21 12 5 -24 -18 -16 24 -3 z"/>'


def daily():
    return {
        "button_close": round_badge(
            120, 52, 4, "#d8463a", 6, "0.35",
            '<path d="M40 38 L80 78 M80 38 L40 78" stroke="#ffffff" stroke-width="13" stroke-linecap="round"/>',
            '<path d="M26 46 Q34 18 62 14" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round" stroke-opacity="0.4"/>'),
        "cell": doc(300, 250,
                    '<rect x="8" y="14" width="284" height="230" rx="30" fill="#000000" opacity="0.25"/>',
                    f'<rect x="6" y="6" width="288" height="230" rx="30" fill="#ffffff" stroke="{OUTLINE}" stroke-width="7"/>',
                    '<rect x="6" y="6" width="288" height="58" rx="30" fill="#000000" opacity="0.12"/>',
                    '<path d="M36 30 Q60 18 110 18" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round" stroke-opacity="0.8"/>'),
        "chest": chest(),
        "coin_bag": coin_bag(),
        "coins_1": coins((170, 60, 10), (100, 110, 52)),
        "coins_2": coins((172, 80, 11), (70, 120, 44), (130, 100, 48)),
        "coins_3": coins((174, 86, 12), (62, 128, 40), (138, 128, 40), (100, 82, 46)),
        "glow": doc(340, 290, '<rect x="0" y="0" width="340" height="290" rx="60" fill="url(#g)"/>',
                    defs=radial("g", "50%", "50%", "50%", ("0.55", "#fff3a0", "0.9"), ("1", "#ffd84a", "0"))),
        "mark": round_badge(
            80, 32, 2, "#e8352a", 5, "0.35",
            '<path d="M40 20 L40 44" stroke="#ffffff" stroke-width="10" stroke-linecap="round"/>',
            '<circle cx="40" cy="56" r="5.5" fill="#ffffff"/>'),
        "reward_panel": doc(
            760, 560,
            '<rect x="12" y="22" width="736" height="530" rx="50" fill="#000000" opacity="0.3"/>',
            f'<rect x="8" y="8" width="744" height="530" rx="50" fill="#c47a16" stroke="{OUTLINE}" stroke-width="8"/>',
            f'<rect x="34" y="34" width="692" height="478" rx="34" fill="url(#g0)" stroke="{OUTLINE}" stroke-width="4"/>',
            f'<g fill="#ffd84a" stroke="{OUTLINE}" stroke-width="3">{star(110, 90)}{star(650, 90)}</g>',
            defs=radial("g0", "50%", "35%", "70%", ("0", "#fffbe8"), ("1", "#f3d98f"))),
        "tick": round_badge(
            120, 50, 2, "#49b83a", 6, "0.3",
            '<path d="M34 60 L53 79 L88 40" fill="none" stroke="#ffffff" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>'),
        "window_panel": doc(
            1500, 880,
            '<rect x="14" y="26" width="1472" height="846" rx="60" fill="#000000" opacity="0.3"/>',
            f'<rect x="10" y="10" width="1480" height="850" rx="60" fill="#a4572e" stroke="{OUTLINE}" stroke-width="9"/>',
            f'<rect x="40" y="40" width="1420" height="790" rx="42" fill="url(#g0)" stroke="{OUTLINE}" stroke-width="5"/>',
            f'<path d="M40 150 L1460 150 L1460 82 Q1460 40 1418 40 L82 40 Q40 40 40 82 Z" fill="url(#g1)" stroke="{OUTLINE}" stroke-width="5"/>',
            '<path d="M90 70 Q140 56 300 56" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round" stroke-opacity="0.5"/>',
            f'<circle cx="80" cy="800" r="12" fill="{GOLD}" stroke="{OUTLINE}" stroke-width="4"/>',
            f'<circle cx="1420" cy="800" r="12" fill="{GOLD}" stroke="{OUTLINE}" stroke-width="4"/>',
            defs=linear("g0", ("0", "#fff7e2"), ("1", "#efd8a6")) + linear("g1", ("0", "#7ac94a"), ("1", "#3a8a2e"))),
    }


# --- menu -------------------------------------------------------------------------------------

def menu():
    return {
        "background": glade(),
        "button_wood": head(440, 140)
        + "<defs>" + linear("g0", ("0", "#ffd98a"), ("0.55", "#e09a3a"), ("1", "#a8621e")) + "</defs>"
        + f'<rect x="10" y="20" width="420" height="110" rx="30" fill="{OUTLINE}" opacity="0.45"/>'
        + f'<rect x="10" y="10" width="420" height="110" rx="30" fill="url(#g0)" stroke="{OUTLINE}" stroke-width="5"/>'
        + '<rect x="30" y="20" width="380" height="26" rx="13" fill="#ffffff" opacity="0.32"/>'
        + '<path d="M36 96Q220 110 404 96" fill="none" stroke="#7a4312" stroke-width="4" opacity="0.5" stroke-linecap="round"/></svg>\n',
        "card": head(300, 400)
        + f'<rect x="8" y="14" width="284" height="380" rx="26" fill="{OUTLINE}" opacity="0.4"/>'
        + f'<rect x="8" y="8" width="284" height="380" rx="26" fill="#fff8e8" stroke="{OUTLINE}" stroke-width="6"/>'
        + '<rect x="22" y="22" width="256" height="210" rx="18" fill="#ffffff" opacity="0.6"/></svg>\n',
        "icon_back": icon(f'<path d="M96 36 L52 80 L96 124" fill="none" stroke="{ICON}" stroke-width="16" stroke-linecap="round" stroke-linejoin="round"/>'),
        "icon_close": icon(f'<path d="M50 50 L110 110 M110 50 L50 110" stroke="{ICON}" stroke-width="16" stroke-linecap="round"/>'),
        "icon_delete": icon(f'<path d="M48 52 L112 52 L104 126 L56 126 Z" fill="{ICON}"/>',
                            f'<rect x="40" y="38" width="80" height="12" rx="5" fill="{ICON}"/>',
                            f'<rect x="66" y="28" width="28" height="12" rx="4" fill="{ICON}"/>',
                            f'<path d="M68 66 L70 114 M92 66 L90 114" stroke="{GOLD}" stroke-width="6" stroke-linecap="round"/>'),
        "icon_gift": doc(160, 160, floor_shadow(80, 146, 56, 9),
                         f'<rect x="28" y="70" width="104" height="72" rx="8" fill="#d8463a" stroke="{OUTLINE}" stroke-width="6"/>',
                         f'<rect x="20" y="50" width="120" height="28" rx="8" fill="#e8624e" stroke="{OUTLINE}" stroke-width="6"/>',
                         f'<rect x="70" y="50" width="20" height="92" fill="{GOLD}" stroke="{OUTLINE}" stroke-width="5"/>',
                         f'<path d="M80 50 Q52 14 40 34 Q34 48 80 50 Q108 14 120 34 Q126 48 80 50 Z" fill="{GOLD}" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>',
                         '<path d="M36 90 Q40 78 54 76" fill="none" stroke="#ffffff" stroke-width="5" stroke-opacity="0.45" stroke-linecap="round"/>'),
        "icon_inventory": icon(f'<rect x="30" y="62" width="100" height="62" rx="8" fill="{ICON}"/>',
                               f'<path d="M30 70 Q30 36 80 36 Q130 36 130 70 Z" fill="{ICON}"/>',
                               f'<rect x="30" y="68" width="100" height="10" fill="{GOLD}"/>',
                               f'<rect x="72" y="64" width="16" height="24" rx="3" fill="{GOLD}"/>'),
        "icon_language": icon(f'<circle cx="80" cy="80" r="46" fill="none" stroke="{ICON}" stroke-width="8"/>',
                              f'<ellipse cx="80" cy="80" rx="20" ry="46" fill="none" stroke="{ICON}" stroke-width="7"/>',
                              f'<path d="M36 66 L124 66 M36 94 L124 94" stroke="{ICON}" stroke-width="7"/>'),
        "icon_music": icon(f'<path d="M62 40 L122 28 L122 104" fill="none" stroke="{ICON}" stroke-width="10" stroke-linejoin="round"/>',
                           f'<path d="M62 40 L62 116" stroke="{ICON}" stroke-width="10"/>',
                           f'<ellipse cx="50" cy="118" rx="18" ry="14" fill="{ICON}"/>',
                           f'<ellipse cx="110" cy="106" rx="18" ry="14" fill="{ICON}"/>'),
        "icon_play": icon(f'<path d="M58 38 L124 80 L58 122 Z" fill="{ICON}" stroke="{ICON}" stroke-width="6" stroke-linejoin="round"/>'),
        "icon_shop": icon(f'<path d="M40 60 L120 60 L112 130 L48 130 Z" fill="{ICON}"/>',
                          f'<path d="M60 62 Q60 30 80 30 Q100 30 100 62" fill="none" stroke="{ICON}" stroke-width="9"/>',
                          f'<circle cx="80" cy="96" r="14" fill="{GOLD}"/>'),
        "icon_sound": icon(f'<path d="M38 64 L62 64 L92 36 L92 124 L62 96 L38 96 Z" fill="{ICON}"/>',
                           f'<path d="M106 56 Q122 80 106 104" fill="none" stroke="{ICON}" stroke-width="9" stroke-linecap="round"/>',
                           f'<path d="M118 42 Q144 80 118 118" fill="none" stroke="{ICON}" stroke-width="9" stroke-linecap="round"/>'),
        "icon_stats": icon(*(f'<rect x="{x}" y="{y}" width="22" height="{128 - y}" rx="3" fill="{ICON}"/>'
                             for x, y in ((34, 92), (69, 62), (104, 34)))),
        "icon_tree": icon(f'<path d="M80 132 L80 60 M80 92 L48 64 M80 80 L114 52" stroke="{ICON}" stroke-width="10" stroke-linecap="round"/>',
                          f'<circle cx="80" cy="44" r="16" fill="{ICON}"/>',
                          f'<circle cx="44" cy="58" r="13" fill="{ICON}"/>',
                          f'<circle cx="118" cy="46" r="13" fill="{ICON}"/>'),
        "lock": icon(f'<path d="M52 72 L52 54 Q52 26 80 26 Q108 26 108 54 L108 72" fill="none" stroke="{OUTLINE}" stroke-width="14"/>',
                     f'<rect x="36" y="70" width="88" height="70" rx="12" fill="{GOLD}" stroke="{OUTLINE}" stroke-width="7"/>',
                     f'<circle cx="80" cy="100" r="9" fill="{OUTLINE}"/>',
                     f'<rect x="76" y="102" width="8" height="20" fill="{OUTLINE}"/>'),
        "new_badge": head(120, 60)
        + f'<rect x="4" y="6" width="112" height="48" rx="24" fill="#e8384f" stroke="{OUTLINE}" stroke-width="5"/>'
        + '<rect x="16" y="12" width="88" height="14" rx="7" fill="#ffffff" opacity="0.35"/></svg>\n',
        "panel": head(600, 400)
        + '<rect x="6" y="12" width="588" height="382" rx="34" fill="#1b1410" opacity="0.45"/>'
        + '<rect x="6" y="6" width="588" height="382" rx="34" fill="#fbf1da" stroke="#3a2412" stroke-width="6"/>'
        + '<rect x="22" y="22" width="556" height="40" rx="20" fill="#ffffff" opacity="0.45"/></svg>\n',
    }


CLOUD = ('<ellipse cx="0" cy="0" rx="120" ry="42"/><ellipse cx="-70" cy="10" rx="70" ry="34"/>'
         '<ellipse cx="60" cy="-20" rx="80" ry="48"/><ellipse cx="100" cy="12" rx="70" ry="30"/>')

# The glade's four giant mushrooms: (stem path, cap path, cap gradient, rim, spots (cx cy rx ry)).
MUSHROOMS = [
    ("M112 1000 C123 740 128 584 133 480 L206 480 C211 584 216 740 227 1000 Z",
     "M-90 490 C-64 233 404 233 430 490 Z", "cap", (170, 492, 239, 26),
     [(40, 363, 33, 27), (196, 318, 28, 22), (313, 389, 31, 24), (131, 415, 20, 16),
      (261, 448, 18, 14), (-12, 441, 18, 14)]),
    ("M389 1040 C394 910 397 832 400 780 L439 780 C442 832 445 910 450 1040 Z",
     "M280 790 C294 647 546 647 560 790 Z", "cap2", (420, 792, 128, 14),
     [(350, 717, 18, 14), (434, 693, 15, 12), (497, 731, 16, 13), (399, 745, 11, 8),
      (469, 763, 9, 7), (322, 759, 9, 7)]),
    ("M1729 1010 C1738 775 1743 634 1747 540 L1812 540 C1816 634 1821 775 1830 1010 Z",
     "M1550 550 C1573 321 1987 321 2010 550 Z", "cap2", (1780, 552, 211, 23),
     [(1665, 436, 29, 23), (1803, 397, 25, 20), (1906, 459, 27, 22), (1745, 482, 18, 14),
      (1860, 512, 16, 12), (1619, 505, 16, 12)]),
    ("M1535 1060 C1540 960 1542 900 1544 860 L1575 860 C1577 900 1579 960 1584 1060 Z",
     "M1450 870 C1461 755 1659 755 1670 870 Z", "cap", (1560, 872, 101, 11),
     [(1505, 810, 14, 11), (1571, 791, 12, 9), (1620, 821, 13, 10), (1543, 832, 8, 7),
      (1598, 846, 7, 6), (1483, 843, 7, 6)]),
]


def glade():
    """The title screen: a sunny sky with rays and clouds, two rows of hills, a line of far fir
    trees, a meadow with grass tufts and flowers, four giant mushrooms and floating spores. The
    middle is kept calm for the logo and the hero."""
    rng = random.Random(GLADE_SEED)
    defs = (linear("sky", ("0", "#6fc3e8"), ("0.55", "#bfe8f0"), ("1", "#f7efc6"))
            + radial("sun", "50%", "50%", "50%", ("0", "#fff8d8"), ("0.45", "#ffe9a0", "0.9"),
                     ("1", "#ffe9a0", "0"))
            + linear("ground", ("0", "#7cc24a"), ("1", "#3d8a2f"))
            + linear("cap", ("0", "#f0584a"), ("1", "#b8302c"))
            + linear("cap2", ("0", "#f4a83a"), ("1", "#c0701c"))
            + linear("stem", ("0", "#efe2c4"), ("1", "#cdb88e"), axis='x1="0%" y1="0%" x2="100%" y2="0%"'))
    out = ['<rect width="1920" height="1080" fill="url(#sky)"/>',
           '<circle cx="1460" cy="250" r="260" fill="url(#sun)"/><circle cx="1460" cy="250" r="80" fill="#fff6cf"/>']
    for foot in (-44, 166, 475, 861, 1293, 1738, 2161, 2531, 2817):  # rays fanning from the sun
        out.append(f'<path d="M1460 250 L{foot} 1280 L{foot + 220} 1280 Z" fill="#fffbe6" opacity="0.10"/>')
    for x, y, s in ((300, 170, "1.20"), (820, 110, "0.90"), (1750, 420, "0.80"), (1120, 300, "0.70")):
        out.append(f'<g transform="translate({x} {y}) scale({s})" fill="#ffffff" opacity="0.92">{CLOUD}</g>')
    out.append('<path d="M0 640 C220 560 420 600 640 560 C880 515 1100 590 1320 540 C1560 488 1760 560 1920 520 L1920 1080 L0 1080 Z" fill="#9fd6a0"/>')
    out.append('<path d="M0 700 C260 640 520 690 760 650 C1000 610 1240 680 1480 640 C1680 610 1820 650 1920 630 L1920 1080 L0 1080 Z" fill="#7fc07e"/>')
    x = -33
    while x < 1960:  # far firs along the back hill, about 50 px apart
        base, top = rng.randint(680, 729), rng.randint(488, 602)
        out.append(f'<path d="M{x} {base} L{x + 34} {top} L{x + 68} {base} Z" fill="#4f9a5a"/>')
        x += rng.randint(31, 69)
    out.append('<path d="M0 820 C300 780 640 800 960 790 C1280 780 1620 800 1920 780 L1920 1080 L0 1080 Z" fill="url(#ground)"/>')
    for _ in range(70):
        out.append(f'<path d="M{rng.randint(0, 1920)} {rng.randint(839, 1060)} q6 -26 10 0 q4 -30 10 0 q6 -22 10 0 Z" fill="#2f7a2a" opacity="0.7"/>')
    for _ in range(28):
        fx, fy, petal = rng.randint(100, 1860), rng.randint(850, 1045), rng.choice(("#ffffff", "#ffd84a", "#ff8fb3"))
        petals = "".join(f'<circle r="7" {a}="{d}" fill="{petal}"/>' for a, d in (("cx", -7), ("cx", 7), ("cy", -7), ("cy", 7)))
        out.append(f'<g transform="translate({fx} {fy})">{petals}<circle r="5" fill="#f2a81c"/></g>')
    for stem, cap, grad, (rx, ry, rw, rh), spots in MUSHROOMS:
        dots = "".join(f'<ellipse cx="{a}" cy="{b}" rx="{c}" ry="{d}" fill="#fff6e6"/>' for a, b, c, d in spots)
        out.append(f'<g><path d="{stem}" fill="url(#stem)" stroke="#6b4a2a" stroke-width="6"/>'
                   f'<path d="{cap}" fill="url(#{grad})" stroke="#5a1e18" stroke-width="7"/>'
                   f'<ellipse cx="{rx}" cy="{ry}" rx="{rw}" ry="{rh}" fill="#fff2d6" opacity="0.55"/>{dots}</g>')
    for _ in range(40):
        out.append(f'<circle cx="{rng.randint(0, 1920)}" cy="{rng.randint(320, 880)}" r="{rng.randint(3, 8)}" '
                   f'fill="#fffbe0" opacity="{rng.uniform(0.38, 0.8):.2f}"/>')
    out.append('<ellipse cx="700" cy="930" rx="300" ry="52" fill="#2a5e22" opacity="0.35"/>')  # the hero's patch
    return doc(1920, 1080, *out, defs=defs)


# --- tutorial and no-network screens ----------------------------------------------------------

def tutorial_arrow(down):
    axis = VERTICAL if down else 'x1="0%" y1="100%" x2="0%" y2="0%"'
    if down:
        shape, shine = "M46 10 L94 10 L94 86 L130 86 L70 160 L10 86 L46 86 Z", "M58 24 L58 92"
    else:
        shape, shine = "M46 160 L94 160 L94 84 L130 84 L70 10 L10 84 L46 84 Z", "M58 146 L58 80"
    return doc(140, 170,
               f'<path d="{shape}" fill="url(#g0)" stroke="{OUTLINE}" stroke-width="8" stroke-linejoin="round"/>',
               f'<path d="{shine}" stroke="#ffffff" stroke-width="7" stroke-linecap="round" stroke-opacity="0.6"/>',
               defs=linear("g0", ("0", "#fff1a0"), ("1", "#f2a21e"), axis=axis))


def tutorial_ring(w, h):
    """The dashed gold frame round the control a tutorial step explains, on a dark halo."""
    frame = f'x="12" y="12" width="{w - 24}" height="{h - 24}" rx="46" fill="none"'
    return doc(w, h, f'<rect {frame} stroke="{OUTLINE}" stroke-width="16" stroke-opacity="0.55"/>',
               f'<rect {frame} stroke="#ffd84a" stroke-width="9" stroke-dasharray="26 12"/>')


def dialogue_panel():
    bolts = [f'<circle cx="{x}" cy="{y}" r="10" fill="{GOLD}" stroke="{OUTLINE}" stroke-width="3"/>'
             for y in (60, 490) for x in (60, 1060)]
    return doc(1120, 560,
               '<rect x="14" y="22" width="1092" height="530" rx="46" fill="#000000" opacity="0.3"/>',
               f'<rect x="10" y="10" width="1100" height="530" rx="46" fill="url(#g1)" stroke="{OUTLINE}" stroke-width="8"/>',
               f'<rect x="34" y="34" width="1052" height="482" rx="30" fill="url(#g0)" stroke="{OUTLINE}" stroke-width="4"/>',
               '<path d="M70 70 Q90 52 140 50 L980 50 Q1030 52 1050 70" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round" stroke-opacity="0.7"/>',
               *bolts,
               '<path d="M120 150 L1000 150" stroke="#c9a46a" stroke-width="4" stroke-linecap="round" stroke-dasharray="2 14"/>',
               defs=linear("g0", ("0", "#fff7e2"), ("1", "#f0dcb0")) + linear("g1", ("0", "#a4572e"), ("1", "#6e3418")))


def no_network():
    """A red toadstool with a crossed-out signal on it."""
    spots = [f'<circle cx="{x}" cy="{y}" r="{r}" fill="#fff4d6" opacity="0.9"/>' for x, y, r in ((95, 150, 18), (225, 140, 14), (160, 95, 12))]
    return doc(320, 320,
               '<ellipse cx="160" cy="300" rx="110" ry="14" fill="#000000" opacity="0.3"/>',
               f'<path d="M120 300 L130 200 L190 200 L200 300 Z" fill="url(#g1)" stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round"/>',
               f'<path d="M30 200 Q30 60 160 50 Q290 60 290 200 Z" fill="url(#g0)" stroke="{OUTLINE}" stroke-width="7" stroke-linejoin="round"/>',
               *spots,
               '<path d="M70 95 Q90 62 128 56" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round" stroke-opacity="0.4"/>',
               f'<circle cx="160" cy="186" r="11" fill="{OUTLINE}"/>',
               f'<path d="M132 166 Q160 140 188 166" fill="none" stroke="{OUTLINE}" stroke-width="10" stroke-linecap="round"/>',
               f'<path d="M110 146 Q160 102 210 146" fill="none" stroke="{OUTLINE}" stroke-width="10" stroke-linecap="round" stroke-opacity="0.55"/>',
               f'<path d="M40 40 L280 280" stroke="{OUTLINE}" stroke-width="26" stroke-linecap="round"/>',
               '<path d="M40 40 L280 280" stroke="#f2f2f2" stroke-width="14" stroke-linecap="round"/>',
               defs=radial("g0", "40%", "30%", "60%", ("0", "#e46a4e"), ("0.6", "#c0392b"), ("1", "#7a1f1a"))
               + linear("g1", ("0", "#fff4d6"), ("1", "#e8cf9a")))


def tutorial_mentor():
    """The old mushroom who explains the game: brown cap, bushy brows, white beard, a staff."""
    return doc(260, 300,
               '<ellipse cx="130" cy="288" rx="90" ry="10" fill="#000000" opacity="0.25"/>',
               f'<path d="M78 284 Q70 190 86 150 L174 150 Q190 190 182 284 Z" fill="url(#stem)" stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round"/>',
               f'<path d="M98 212 Q130 236 162 212 Q160 268 130 276 Q100 268 98 212 Z" fill="#f4f0e6" stroke="{OUTLINE}" stroke-width="4"/>',
               f'<circle cx="108" cy="188" r="9" fill="{OUTLINE}"/><circle cx="152" cy="188" r="9" fill="{OUTLINE}"/>',
               '<circle cx="111" cy="185" r="3" fill="#ffffff"/><circle cx="155" cy="185" r="3" fill="#ffffff"/>',
               f'<path d="M94 172 Q108 164 120 172" fill="none" stroke="{OUTLINE}" stroke-width="5" stroke-linecap="round"/>',
               f'<path d="M140 172 Q152 164 166 172" fill="none" stroke="{OUTLINE}" stroke-width="5" stroke-linecap="round"/>',
               f'<path d="M14 156 Q20 40 130 20 Q240 40 246 156 Q130 178 14 156 Z" fill="url(#cap)" stroke="{OUTLINE}" stroke-width="7" stroke-linejoin="round"/>',
               '<path d="M60 70 Q70 96 92 92 M130 44 Q124 74 146 82 M196 76 Q176 100 200 120 M88 124 Q104 140 124 128" fill="none" stroke="#3e2212" stroke-width="6" stroke-linecap="round" stroke-opacity="0.6"/>',
               '<path d="M44 96 Q60 50 108 36" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round" stroke-opacity="0.35"/>',
               f'<path d="M186 210 L224 150 L236 160 L198 220 Z" fill="#7a4a22" stroke="{OUTLINE}" stroke-width="4"/>',
               f'<circle cx="232" cy="150" r="12" fill="#6fd84a" stroke="{OUTLINE}" stroke-width="4"/>',
               defs=radial("cap", "40%", "30%", "70%", ("0", "#c98a4e"), ("0.6", "#8c5230"), ("1", "#55301a"))
               + linear("stem", ("0", "#fff4d6"), ("1", "#e0c592"), axis='x1="0%" y1="0%" x2="100%" y2="0%"'))


def screens():
    return {
        "dialogue_panel": dialogue_panel(),
        "no_network": no_network(),
        "tutorial_arrow_down": tutorial_arrow(True),
        "tutorial_arrow_up": tutorial_arrow(False),
        "tutorial_mentor": tutorial_mentor(),
        "tutorial_ring": tutorial_ring(240, 240),
        "tutorial_ring_wide": tutorial_ring(800, 200),
    }


def main():
    count = 0
    for folder, pictures in (("menu", menu()), ("daily", daily()), ("ui", screens())):
        os.makedirs(os.path.join(OUT, folder), exist_ok=True)
        for name, text in pictures.items():
            with open(os.path.join(OUT, folder, f"{name}.svg"), "w", encoding="utf-8") as f:
                f.write(text)
            count += 1
    print(f"wrote {count} menu and screen sprites to {os.path.relpath(OUT, ROOT)}")


if __name__ == "__main__":
    main()
