"""The heroes' swings and projectiles (content/sprites/attacks/<Name>.svg, named like the attack
templates): swings are blurred crescents opening towards +x, the direction of the strike, with
their pivot on the inner edge; projectiles point along +x with the pivot in their middle.

The crescents' geometry is worked out in single precision and written in the shortest form that
reads back as the same single-precision number, the way the game has always drawn them, so the
pictures stay exactly as players know them.
"""

from svgkit import Text, f32, num


def crescent(w, h, inner, outer, thickness, extra=""):
    """A blurred crescent, the trail a weapon leaves: `w` x `h` pixels, its outer edge bulging
    towards +x. `inner` and `outer` are the two colours of the stroke (inner edge to tip)."""
    thickness = f32(thickness)
    top, bottom = f32(h * f32(0.05)), f32(h * f32(0.95))
    half = f32(f32(bottom - top) / 2)
    outer_r = f32(half * f32(1.05))
    inner_r = f32(outer_r * f32(1 + thickness))
    x = f32(w * f32(0.12))
    x, top, bottom, big, small = (num(v) for v in (x, top, bottom, outer_r, inner_r))
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}" '
        f'data-pivot="0.12 0.5" data-ppu="100">'
        f'<defs><linearGradient id="s" x1="0%" y1="0%" x2="100%" y2="0%">'
        f'<stop offset="0" stop-color="{inner}" stop-opacity="0.15"/>'
        f'<stop offset="0.6" stop-color="{inner}" stop-opacity="0.85"/>'
        f'<stop offset="1" stop-color="{outer}" stop-opacity="1"/></linearGradient></defs>'
        f'<path d="M {x} {top} A {big} {big} 0 0 1 {x} {bottom} A {small} {small} 0 0 0 {x} {top} Z" '
        f'fill="url(#s)"/>'
        f'<path d="M {x} {top} A {big} {big} 0 0 1 {x} {bottom}" fill="none" stroke="#ffffff" '
        f'stroke-opacity="0.8" stroke-width="3"/>'
        f"{extra}</svg>")


def svg(w, h, body, pivot="0.5 0.5"):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}" data-pivot="{pivot}" data-ppu="100">{body}</svg>')


def bullet():
    return svg(64, 22,
               '<defs><linearGradient id="b" x1="0" y1="0" x2="0" y2="1">'
               '<stop offset="0" stop-color="#ffe7a0"/><stop offset="1" stop-color="#b07a20"/>'
               '</linearGradient></defs>'
               '<rect x="0" y="8" width="30" height="6" rx="3" fill="#fff3c0" opacity="0.45"/>'
               '<path d="M 22 3 H 48 Q 62 11 48 19 H 22 Z" fill="url(#b)" stroke="#6a4a10" '
               'stroke-width="1.5"/>')


def arrow():
    return svg(120, 28,
               '<rect x="14" y="12" width="84" height="4" rx="2" fill="#8a5a2b"/>'
               '<path d="M 96 5 L 118 14 L 96 23 Z" fill="#c8d0d8" stroke="#55606a" '
               'stroke-width="1.5"/>'
               '<path d="M 2 4 L 22 12 L 22 16 L 2 24 L 10 14 Z" fill="#d23c3c"/>')


def pellets():
    return svg(60, 48,
               '<g fill="#ffd27a" stroke="#8a5a10" stroke-width="1.5">'
               '<circle cx="46" cy="24" r="7"/><circle cx="26" cy="10" r="6"/>'
               '<circle cx="24" cy="38" r="6"/></g>'
               '<path d="M 0 24 H 36" stroke="#fff3c0" stroke-opacity="0.4" stroke-width="4"/>')


def bolt(core, glow):
    return svg(96, 44,
               '<defs><radialGradient id="g" cx="60%" cy="50%" r="50%">'
               '<stop offset="0" stop-color="#ffffff"/>'
               f'<stop offset="0.35" stop-color="{core}"/>'
               f'<stop offset="1" stop-color="{glow}" stop-opacity="0"/></radialGradient></defs>'
               '<ellipse cx="52" cy="22" rx="44" ry="20" fill="url(#g)"/>'
               '<ellipse cx="60" cy="22" rx="22" ry="8" fill="#ffffff" opacity="0.9"/>')


def flux_bolt():
    zigzag = "6,24 26,10 42,34 60,12 76,32 92,16 106,24"
    return svg(110, 48,
               '<defs><radialGradient id="g" cx="50%" cy="50%" r="50%">'
               '<stop offset="0" stop-color="#e8c8ff"/>'
               '<stop offset="1" stop-color="#8a3cff" stop-opacity="0"/></radialGradient></defs>'
               '<ellipse cx="60" cy="24" rx="50" ry="22" fill="url(#g)"/>'
               f'<polyline points="{zigzag}" fill="none" stroke="#ffffff" stroke-width="4" '
               'stroke-linejoin="round"/>'
               f'<polyline points="{zigzag}" fill="none" stroke="#b46cff" stroke-width="2"/>')


def rocket():
    return svg(130, 40,
               '<path d="M 0 20 L 26 8 L 26 32 Z" fill="#ffb030" opacity="0.9"/>'
               '<path d="M 8 20 L 26 13 L 26 27 Z" fill="#fff2a0"/>'
               '<rect x="24" y="11" width="78" height="18" rx="4" fill="#d8dde2" stroke="#5a6068" '
               'stroke-width="2"/>'
               '<path d="M 100 11 Q 128 20 100 29 Z" fill="#d23c3c" stroke="#7a1a1a" '
               'stroke-width="2"/>'
               '<path d="M 30 11 L 22 2 L 44 11 Z M 30 29 L 22 38 L 44 29 Z" fill="#d23c3c"/>')


def cartoon_bomb():
    return svg(80, 72,
               '<circle cx="38" cy="40" r="28" fill="#22252a" stroke="#0a0b0d" stroke-width="2"/>'
               '<ellipse cx="28" cy="30" rx="9" ry="6" fill="#ffffff" opacity="0.35"/>'
               '<rect x="50" y="10" width="12" height="10" rx="2" fill="#55585e" '
               'transform="rotate(35 56 15)"/>'
               '<path d="M 60 10 Q 68 2 74 6" fill="none" stroke="#a08050" stroke-width="3"/>'
               '<circle cx="75" cy="6" r="5" fill="#ffd040"/>'
               '<circle cx="75" cy="6" r="2.5" fill="#ffffff"/>',
               "0.45 0.45")


def teeth():
    """Four teeth along the swing's front make a bite out of a crescent."""
    return ('<g fill="#fffaf0" stroke="#9a8a70" stroke-width="1">'
            '<path d="M 40 30 l 14 8 l -14 6 Z"/><path d="M 56 62 l 14 8 l -14 6 Z"/>'
            '<path d="M 56 102 l 14 8 l -14 6 Z"/><path d="M 40 134 l 14 8 l -14 6 Z"/></g>')


def claws():
    """Three parallel claws for the wrist blades."""
    out = ""
    for i in range(3):
        y = 30 + i * 40
        out += (f'<path d="M 10 {y} Q 60 {y - 14} 110 {y + 4}" fill="none" stroke="#e8f4ff" '
                'stroke-width="5" stroke-linecap="round"/>')
    return svg(120, 140, out, "0.1 0.5")


ATTACKS = {
    "Swing": lambda: crescent(110, 200, "#cfe6ff", "#ffffff", 0.45),
    "HeavySwing": lambda: crescent(150, 260, "#ffb060", "#fff0c0", 0.25),
    "KnifeSlash": lambda: crescent(90, 160, "#e0e8f0", "#ffffff", 0.7),
    "BladeArm": lambda: crescent(110, 190, "#b8f0ff", "#ffffff", 0.8),
    "WristBlades": claws,
    "WrenchSwing": lambda: crescent(110, 190, "#b0b8c0", "#f0f4f8", 0.35),
    "MalletSwing": lambda: crescent(140, 220, "#e0a060", "#fff0d0", 0.2),
    "Bite": lambda: crescent(100, 170, "#ff9090", "#ffe0e0", 0.4, teeth()),
    "TailSwipe": lambda: crescent(150, 250, "#90e070", "#e8ffd8", 0.3),
    "Bullet": bullet,
    "Arrow": arrow,
    "Pellets": pellets,
    "PlasmaBolt": lambda: bolt("#7af8ff", "#00a0ff"),
    "FluxBolt": flux_bolt,
    "Rocket": rocket,
    "CartoonBomb": cartoon_bomb,
}


def all_attacks():
    return [(f"attacks/{name}.svg", Text(paint())) for name, paint in ATTACKS.items()]
