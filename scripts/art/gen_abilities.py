#!/usr/bin/env python3
"""Draws the ability art into content/sprites/abilities/: one round icon per ability, the
button ring, the time bar, the areas, glows and shield round the hero, the screen tint,
Mushmando's grenade and Tony's golden bullet; and the T1000's liquid-metal skin (a chrome recolouring of its own hero
pictures) into content/sprites/heroes/MushmenatorT1000Liquid/.

Standard library only. The SVG keeps to what the game's rasteriser reads: paths, circles,
ellipses, rects, linear and radial gradients and groups; no text, filters or masks.

    python3 scripts/art/gen_abilities.py
"""
import colorsys
import math
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "content", "sprites", "abilities")
INK = "#24141c"


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}" data-pivot="0.5 0.5" data-ppu="100">\n'
            f'<defs>{defs}</defs>\n{body}\n</svg>\n')


def radial(gid, stops, cx="50%", cy="50%", r="50%"):
    s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}">{s}</radialGradient>'


def linear(gid, stops, vertical=True):
    x2, y2 = ("0", "1") if vertical else ("1", "0")
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}">{s}</linearGradient>'


def star(cx, cy, r_out, r_in, points, rot=-90):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / points)
        pts.append(f"{cx + r * math.cos(a):.1f} {cy + r * math.sin(a):.1f}")
    return "M " + " L ".join(pts) + " Z"


# --- the symbols drawn on the icons (a 256 x 256 badge centred on 128, 128) -------------------

def heart(cx, cy, s, fill):
    return (f'<path d="M {cx} {cy + 34 * s} C {cx - 40 * s} {cy + 6 * s} {cx - 44 * s} {cy - 26 * s} '
            f'{cx - 20 * s} {cy - 30 * s} C {cx - 8 * s} {cy - 32 * s} {cx} {cy - 22 * s} {cx} {cy - 16 * s} '
            f'C {cx} {cy - 22 * s} {cx + 8 * s} {cy - 32 * s} {cx + 20 * s} {cy - 30 * s} '
            f'C {cx + 44 * s} {cy - 26 * s} {cx + 40 * s} {cy + 6 * s} {cx} {cy + 34 * s} Z" '
            f'fill="{fill}" stroke="{INK}" stroke-width="6"/>')


def bolt(fill):
    return (f'<path d="M 142 40 L 84 140 L 124 140 L 108 216 L 176 108 L 134 108 L 158 40 Z" '
            f'fill="{fill}" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>')


def bomb(fill="#3a3d4a"):
    return (f'<circle cx="118" cy="146" r="56" fill="{fill}" stroke="{INK}" stroke-width="7"/>'
            f'<rect x="132" y="76" width="30" height="22" rx="5" fill="#6a6f7e" stroke="{INK}" stroke-width="5"/>'
            f'<path d="M 156 80 Q 170 52 196 56" fill="none" stroke="#8a6a3a" stroke-width="7" stroke-linecap="round"/>'
            f'<path d="{star(198, 54, 20, 8, 6)}" fill="#ffe066"/>'
            f'<ellipse cx="98" cy="126" rx="16" ry="9" fill="#ffffff" opacity="0.5"/>')


def sword():
    return (f'<path d="M 180 52 L 196 60 L 112 160 L 100 150 Z" fill="#dfe6ee" stroke="{INK}" stroke-width="6"/>'
            f'<rect x="70" y="148" width="56" height="14" rx="6" fill="#c08a3a" stroke="{INK}" stroke-width="5" transform="rotate(-45 98 155)"/>'
            f'<path d="M 92 170 L 70 196" stroke="#6a3a1e" stroke-width="14" stroke-linecap="round"/>')


def shield_symbol(fill):
    return (f'<path d="M 128 44 L 196 70 Q 196 170 128 214 Q 60 170 60 70 Z" fill="{fill}" '
            f'stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>'
            f'<path d="M 128 62 L 180 82 Q 178 158 128 194 Z" fill="#ffffff" opacity="0.3"/>')


def fist(fill):
    return (f'<rect x="74" y="92" width="108" height="84" rx="26" fill="{fill}" stroke="{INK}" stroke-width="7"/>'
            + "".join(f'<path d="M {x} 96 L {x} 132" stroke="{INK}" stroke-width="5"/>' for x in (102, 128, 154))
            + f'<rect x="96" y="170" width="64" height="40" rx="10" fill="{fill}" stroke="{INK}" stroke-width="7"/>')


def crosshair(color):
    return (f'<circle cx="128" cy="128" r="62" fill="none" stroke="{color}" stroke-width="12"/>'
            f'<circle cx="128" cy="128" r="14" fill="{color}"/>'
            + "".join(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="4" fill="{color}"/>'
                      for x, y, w, h in ((122, 40, 12, 44), (122, 172, 12, 44), (40, 122, 44, 12), (172, 122, 44, 12))))


def clock():
    hands = f'<path d="M 128 128 L 128 76 M 128 128 L 166 146" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>'
    ticks = "".join(
        f'<circle cx="{128 + 62 * math.cos(math.radians(a)):.1f}" cy="{128 + 62 * math.sin(math.radians(a)):.1f}" r="6" fill="{INK}"/>'
        for a in range(0, 360, 30))
    return f'<circle cx="128" cy="128" r="76" fill="#fff4d6" stroke="{INK}" stroke-width="8"/>{ticks}{hands}'


def arrows():
    return "".join(
        f'<g transform="rotate({a} 128 128)"><path d="M 128 36 L 150 70 L 136 70 L 136 110 L 120 110 L 120 70 L 106 70 Z" '
        f'fill="#ffffff" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/></g>' for a in (0, 120, 240))


def drop(fill, cx=128, cy=128, s=1.0):
    return (f'<path d="M {cx} {cy - 70 * s} C {cx + 30 * s} {cy - 24 * s} {cx + 52 * s} {cy + 2 * s} {cx + 52 * s} {cy + 26 * s} '
            f'C {cx + 52 * s} {cy + 56 * s} {cx + 28 * s} {cy + 76 * s} {cx} {cy + 76 * s} '
            f'C {cx - 28 * s} {cy + 76 * s} {cx - 52 * s} {cy + 56 * s} {cx - 52 * s} {cy + 26 * s} '
            f'C {cx - 52 * s} {cy + 2 * s} {cx - 30 * s} {cy - 24 * s} {cx} {cy - 70 * s} Z" '
            f'fill="{fill}" stroke="{INK}" stroke-width="6"/>')


def mask_face():
    return (f'<ellipse cx="128" cy="128" rx="74" ry="84" fill="#6fd14f" stroke="{INK}" stroke-width="7"/>'
            f'<ellipse cx="100" cy="108" rx="16" ry="20" fill="#ffffff" stroke="{INK}" stroke-width="5"/>'
            f'<ellipse cx="156" cy="108" rx="16" ry="20" fill="#ffffff" stroke="{INK}" stroke-width="5"/>'
            f'<circle cx="102" cy="112" r="7" fill="{INK}"/><circle cx="154" cy="112" r="7" fill="{INK}"/>'
            f'<path d="M 78 150 Q 128 206 178 150 Z" fill="#ffffff" stroke="{INK}" stroke-width="6"/>')


def jaws():
    teeth = "".join(f'<path d="M {x} 112 L {x + 12} 136 L {x + 24} 112 Z" fill="#ffffff" stroke="{INK}" stroke-width="3"/>'
                    for x in range(68, 188, 24))
    low = "".join(f'<path d="M {x} 160 L {x + 12} 138 L {x + 24} 160 Z" fill="#ffffff" stroke="{INK}" stroke-width="3"/>'
                  for x in range(80, 176, 24))
    return (f'<path d="M 56 110 Q 128 40 200 110 Z" fill="#b3263a" stroke="{INK}" stroke-width="6"/>'
            f'<path d="M 66 160 Q 128 220 190 160 Z" fill="#b3263a" stroke="{INK}" stroke-width="6"/>' + teeth + low)


def liquid():
    return (f'<path d="M 60 150 Q 64 84 128 60 Q 192 84 196 150 Q 176 196 128 200 Q 80 196 60 150 Z" '
            f'fill="url(#chrome)" stroke="{INK}" stroke-width="7"/>'
            f'<path d="M 92 104 Q 128 84 162 100" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round" opacity="0.8"/>')


def visor():
    return (f'<path d="M 56 100 Q 128 60 200 100 L 196 156 Q 128 190 60 156 Z" fill="#39404f" stroke="{INK}" stroke-width="7"/>'
            f'<ellipse cx="100" cy="126" rx="22" ry="12" fill="#ff3b30"/><ellipse cx="156" cy="126" rx="22" ry="12" fill="#ff3b30"/>')


def thorns():
    return (f'<path d="M 64 196 Q 128 70 192 196" fill="none" stroke="#2f6b2a" stroke-width="14" stroke-linecap="round"/>'
            + "".join(f'<path d="{star(x, y, 22, 8, 5)}" fill="#9be36b" stroke="{INK}" stroke-width="3"/>'
                      for x, y in ((86, 150), (128, 104), (170, 150))))


def cloud(fill):
    return "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{fill}" stroke="{INK}" stroke-width="5"/>'
                   for x, y, r in ((92, 144, 36), (128, 116, 44), (166, 144, 36), (128, 160, 34)))


def spores():
    return "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#c6e86a" stroke="{INK}" stroke-width="4"/>'
                   for x, y, r in ((96, 96, 18), (156, 90, 14), (128, 140, 24), (84, 170, 12), (176, 156, 20)))


def bullet(fill):
    return (f'<path d="M 66 150 L 150 150 Q 200 128 150 106 L 66 106 Z" fill="{fill}" stroke="{INK}" stroke-width="7"/>'
            f'<rect x="50" y="100" width="24" height="56" rx="4" fill="#8a6a3a" stroke="{INK}" stroke-width="5"/>')


ICONS = {
    # name: (inner colour, outer colour, symbol)
    "Ashmo": ("#ffe07a", "#c77a1e", lambda: sword() + heart(170, 176, 0.5, "#e8384f")),
    "Mushembo": ("#ffb36b", "#b33a1a", lambda: bolt("#ffe066") + f'<path d="{star(128, 200, 26, 10, 8)}" fill="#ff7a1a"/>'),
    "Mushmando": ("#b9d97a", "#4f6b2a", lambda: bomb()),
    "MushmenatorT800": ("#9aa3b3", "#3a4150", lambda: visor()),
    "MushmenatorT1000": ("#dfe6ee", "#6a7587", lambda: liquid()),
    "FedyaKrukov": ("#bff07a", "#2f6b2a", lambda: thorns()),
    "Mushpredator": ("#8fd6c9", "#1e5a52", lambda: arrows()),
    "DocMushbrown": ("#9fd4ff", "#2a4f8a", lambda: clock()),
    "TonyMushmano": ("#ffe08a", "#8a5a1a", lambda: bullet("url(#gold)")),
    "Mushmask": ("#d9ff9a", "#3f8a1e", lambda: mask_face()),
    "Mushnibal": ("#ff9a9a", "#7a1020", lambda: jaws()),
    "Mushliloo": ("#ffc2ea", "#8a1e6b", lambda: f'<path d="{star(128, 128, 84, 34, 5)}" fill="#fff4b0" stroke="{INK}" stroke-width="7"/>'),
    "Mushriple": ("#d4ff6a", "#4a6b10", lambda: drop("#a8e21a")),
    "Rage": ("#ff8a6a", "#8a1a10", lambda: fist("#ffcf9a")),
    "Fart": ("#e6f0a0", "#7a7a2a", lambda: cloud("#c7d46a")),
    "MagicShield": ("#b9d4ff", "#3a3f9a", lambda: shield_symbol("#7fb0ff")),
    "ShootToKill": ("#ffd0a0", "#8a2a1a", lambda: crosshair("#b3263a")),
    "Poison": ("#c8ff9a", "#2f6b1e", lambda: drop("#6fd14f")),
    "PoisonousSpores": ("#eaffb0", "#5a7a1e", lambda: spores()),
    "BigGuy": ("#ffd0b0", "#8a4a1a", lambda: fist("#e8a070") + f'<path d="M 128 40 L 140 70 L 116 70 Z" fill="{INK}"/>'),
}

SHARED_DEFS = (linear("chrome", [("0", "#ffffff"), ("0.45", "#a9b4c2"), ("1", "#4a5566")])
               + linear("gold", [("0", "#fff4b0"), ("0.5", "#ffc83a"), ("1", "#a8680a")]))


def icon(name, inner, outer, symbol):
    defs = radial("bg", [("0", inner, 1), ("1", outer, 1)], cy="40%", r="60%") + SHARED_DEFS
    body = (f'<circle cx="128" cy="128" r="120" fill="url(#bg)"/>'
            f'<ellipse cx="128" cy="70" rx="80" ry="36" fill="#ffffff" opacity="0.18"/>'
            f'<g>{symbol()}</g>')
    return svg(256, 256, body, defs)


def ring_area(inner, outer, alpha=0.45, rim="#ffffff"):
    defs = radial("a", [("0", inner, 0), ("0.7", inner, alpha * 0.5), ("0.96", outer, alpha), ("1", outer, 0)])
    return svg(400, 400, f'<circle cx="200" cy="200" r="198" fill="url(#a)"/>'
                         f'<circle cx="200" cy="200" r="186" fill="none" stroke="{rim}" stroke-width="4" opacity="0.5"/>', defs)


def thorn_area():
    defs = radial("a", [("0", "#6fd14f", 0), ("0.8", "#2f6b2a", 0.25), ("1", "#2f6b2a", 0)])
    spikes = "".join(
        f'<path d="{star(200 + 170 * math.cos(math.radians(a)), 200 + 170 * math.sin(math.radians(a)), 16, 6, 5)}" fill="#9be36b" opacity="0.7"/>'
        for a in range(0, 360, 20))
    return svg(400, 400, f'<circle cx="200" cy="200" r="198" fill="url(#a)"/>{spikes}', defs)


def time_area():
    defs = radial("a", [("0", "#9fd4ff", 0.05), ("0.85", "#5a8aff", 0.3), ("1", "#2a4f8a", 0)])
    ticks = "".join(
        f'<rect x="196" y="18" width="8" height="26" rx="3" fill="#ffffff" opacity="0.6" transform="rotate({a} 200 200)"/>'
        for a in range(0, 360, 30))
    return svg(400, 400, f'<circle cx="200" cy="200" r="198" fill="url(#a)"/>{ticks}', defs)


def fart_area():
    defs = radial("a", [("0", "#d9e07a", 0.55), ("1", "#a8a83a", 0)])
    puffs = "".join(f'<circle cx="{200 + 110 * math.cos(math.radians(a)):.0f}" cy="{200 + 110 * math.sin(math.radians(a)):.0f}" r="80" fill="url(#a)"/>'
                    for a in range(0, 360, 60))
    return svg(400, 400, f'<circle cx="200" cy="200" r="120" fill="url(#a)"/>{puffs}', defs)


def shield_area():
    defs = radial("a", [("0", "#b9d4ff", 0.05), ("0.82", "#7fb0ff", 0.3), ("0.97", "#dfeaff", 0.85), ("1", "#dfeaff", 0)])
    return svg(400, 400, f'<circle cx="200" cy="200" r="198" fill="url(#a)"/>'
                         f'<ellipse cx="140" cy="110" rx="60" ry="30" fill="#ffffff" opacity="0.35" transform="rotate(-30 140 110)"/>', defs)


def glow(color, alpha=0.6):
    defs = radial("a", [("0", color, alpha), ("0.6", color, alpha * 0.5), ("1", color, 0)])
    return svg(400, 400, f'<circle cx="200" cy="200" r="198" fill="url(#a)"/>', defs)


def grenade():
    defs = radial("g", [("0", "#a8c27a", 1), ("0.6", "#4f6b2a", 1), ("1", "#2a3a14", 1)], cx="35%", cy="30%", r="80%")
    body = (f'<ellipse cx="36" cy="46" rx="24" ry="28" fill="url(#g)" stroke="{INK}" stroke-width="3"/>'
            + "".join(f'<path d="M 14 {y} L 58 {y}" stroke="{INK}" stroke-width="2" opacity="0.6"/>' for y in (36, 48, 60))
            + f'<rect x="28" y="10" width="16" height="10" rx="2" fill="#8a8f9e" stroke="{INK}" stroke-width="2"/>'
            f'<path d="M 44 14 Q 60 6 62 22" fill="none" stroke="#8a8f9e" stroke-width="4"/>')
    return svg(72, 80, body, defs)


def golden_bullet():
    defs = linear("gold", [("0", "#fff4b0"), ("0.5", "#ffc83a"), ("1", "#a8680a")])
    body = (f'<path d="M 6 14 L 44 14 Q 62 20 44 26 L 6 26 Z" fill="url(#gold)" stroke="{INK}" stroke-width="2"/>'
            f'<ellipse cx="20" cy="20" rx="28" ry="12" fill="#ffe066" opacity="0.3"/>')
    return svg(64, 40, body, defs)


def button_border():
    defs = linear("r", [("0", "#ffffff"), ("1", "#c9cbd6")])
    return svg(256, 256, f'<circle cx="128" cy="128" r="122" fill="#2b1a1e"/>'
                         f'<circle cx="128" cy="128" r="116" fill="none" stroke="url(#r)" stroke-width="10"/>', defs)


def time_frame():
    return svg(520, 44, f'<rect x="2" y="2" width="516" height="40" rx="20" fill="#2b1a1e" opacity="0.75" '
                        f'stroke="#ffffff" stroke-width="3"/>')


def time_fill():
    defs = linear("f", [("0", "#fff4b0"), ("1", "#ff9a1a")], vertical=False)
    return svg(500, 28, f'<rect x="0" y="0" width="500" height="28" rx="14" fill="url(#f)"/>', defs)


def chrome(svg_text):
    """The picture in liquid metal: every colour keeps its lightness and loses most of its hue."""
    def repl(match):
        h = match.group(1)
        if len(h) == 3:
            h = "".join(c * 2 for c in h)
        r, g, b = (int(h[i:i + 2], 16) / 255 for i in (0, 2, 4))
        hue, light, sat = colorsys.rgb_to_hls(r, g, b)
        light = 0.25 + 0.7 * light
        r, g, b = colorsys.hls_to_rgb(0.6, light, min(sat, 0.12))
        return "#%02x%02x%02x" % (round(r * 255), round(g * 255), round(b * 255))
    return re.sub(r"#([0-9a-fA-F]{6}|[0-9a-fA-F]{3})\b", repl, svg_text)


def screen_tint():
    """The screen tint while an ability runs is a vignette: clear round the hero, white towards
    the edges (the game tints it the ability's colour), so the field stays readable while the
    whole screen takes the colour."""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="480" height="270" '
            'viewBox="0 0 480 270"><defs><radialGradient id="v" cx="50%" cy="55%" r="75%">'
            '<stop offset="0.3" stop-color="#ffffff" stop-opacity="0"/>'
            '<stop offset="0.75" stop-color="#ffffff" stop-opacity="0.45"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="1"/>'
            '</radialGradient></defs><rect width="480" height="270" fill="url(#v)"/></svg>')


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    for name, (inner, outer, symbol) in ICONS.items():
        write(os.path.join(OUT, f"icon_{name}.svg"), icon(name, inner, outer, symbol))
    pictures = {
        "button_border": button_border(),
        "time_frame": time_frame(),
        "time_fill": time_fill(),
        "area_thorns": thorn_area(),
        "area_shockwave": ring_area("#8fd6c9", "#1e5a52", 0.4),
        "area_time": time_area(),
        "area_acid": ring_area("#d4ff6a", "#6b9a10", 0.55, "#eaff9a"),
        "area_poison": ring_area("#9be36b", "#2f6b1e", 0.55, "#c8ff9a"),
        "area_fart": fart_area(),
        "shield": shield_area(),
        "glow_ashmo_gold": glow("#ffd23f"),
        "glow_ashmo_green": glow("#7fe35a"),
        "glow_hunger": glow("#ff3b4f", 0.7),
        "grenade": grenade(),
        "golden_bullet": golden_bullet(),
        "screen_tint": screen_tint(),
    }
    for name, text in pictures.items():
        write(os.path.join(OUT, f"{name}.svg"), text)

    own = os.path.join(ROOT, "content", "sprites", "heroes", "MushmenatorT1000")
    liquid_dir = os.path.join(ROOT, "content", "sprites", "heroes", "MushmenatorT1000Liquid")
    if os.path.isdir(own):
        for file in sorted(os.listdir(own)):
            if file.endswith(".svg") and file != "portrait.svg":
                with open(os.path.join(own, file), encoding="utf-8") as f:
                    write(os.path.join(liquid_dir, file), chrome(f.read()))


if __name__ == "__main__":
    main()
