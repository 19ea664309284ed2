"""Hero weapons, each drawn in its own frame: the grip at the origin, +x along the weapon.
The hero body rotates them into the hand (hero_body.draw_hero)."""

from svgkit import circle, ellipse, g, lighten, darken, path, rect, polygon, smooth_closed, tr
from svgkit import star_points

OUTLINE = "#2b1a1e"
OW = 3.0


def _metal(c, base="#c9d3dc"):
    return c.doc.lin([(0, lighten(base, 0.7)), (0.45, base), (0.55, darken(base, 0.18)),
                      (1, darken(base, 0.35))], x1=0, y1=0, x2=0, y2=1)


def _wood(c, base="#9a6437"):
    return c.doc.lin([(0, lighten(base, 0.3)), (1, darken(base, 0.3))], x1=0, y1=0, x2=0, y2=1)


def sword(c, pose):
    blade = _metal(c)
    return "".join([
        rect(-16, -4.5, 22, 9, rx=4, fill=_wood(c, "#7a4a2a"), stroke=OUTLINE, stroke_width=OW),
        circle(-18, 0, 5.5, fill="#f2c24a", stroke=OUTLINE, stroke_width=OW),
        path("M10 -5L70 -4.5L84 0L70 4.5L10 5Z", fill=blade, stroke=OUTLINE, stroke_width=OW,
             stroke_linejoin="round"),
        path("M14 0L72 0", stroke="#ffffff", stroke_width=1.6, stroke_opacity=0.8, fill="none"),
        rect(5, -13, 8, 26, rx=3.5, fill=c.doc.lin([(0, "#ffe48a"), (1, "#c8891c")]),
             stroke=OUTLINE, stroke_width=OW),
    ])


def cleaver(c, pose):
    return "".join([
        rect(-16, -4.5, 26, 9, rx=4, fill=_wood(c, "#4a3328"), stroke=OUTLINE, stroke_width=OW),
        circle(-8, 0, 1.8, fill="#d9d9d9"), circle(2, 0, 1.8, fill="#d9d9d9"),
        path("M10 -6L16 -24L70 -24Q76 -24 76 -18L74 8Q73 12 68 12L12 6Z", fill=_metal(c, "#aab4bd"),
             stroke=OUTLINE, stroke_width=OW, stroke_linejoin="round"),
        path("M18 -20L70 -20", stroke="#ffffff", stroke_width=2, stroke_opacity=0.7, fill="none"),
        circle(64, -14, 3.6, fill="#3a2a2e"),
        path("M40 10Q44 15 42 19Q39 16 40 10Z", fill="#8a1c2a", opacity=0.85),
    ])


def balalaika(c, pose):
    wood = c.doc.lin([(0, "#f0b868"), (1, "#b06a2a")], x1=0, y1=0, x2=1, y2=1)
    return "".join([
        rect(-10, -4, 56, 8, rx=3, fill=_wood(c, "#6a3f22"), stroke=OUTLINE, stroke_width=OW),
        path("M46 -6L88 -30Q96 0 88 30L46 6Z", fill=wood, stroke=OUTLINE, stroke_width=OW,
             stroke_linejoin="round"),
        circle(70, 0, 6.5, fill="#3a2314", stroke=OUTLINE, stroke_width=2),
        path("M50 -10L86 -24M50 10L86 24", stroke="#c0392b", stroke_width=3, fill="none",
             stroke_linecap="round"),
        path("M-8 -1.5H84M-8 1.5H84", stroke="#f4efe2", stroke_width=0.9, fill="none"),
        rect(-16, -6, 8, 12, rx=2, fill="#4a2b16", stroke=OUTLINE, stroke_width=2),
    ])


def mallet(c, pose):
    head = c.doc.lin([(0, "#ff8fd0"), (0.5, "#e0358f"), (1, "#9c1a5e")])
    return "".join([
        rect(-14, -4.5, 74, 9, rx=4, fill=_wood(c, "#c98a4a"), stroke=OUTLINE, stroke_width=OW),
        rect(56, -30, 34, 60, rx=10, fill=head, stroke=OUTLINE, stroke_width=OW),
        rect(53, -34, 40, 10, rx=4, fill="#ffd23a", stroke=OUTLINE, stroke_width=OW),
        rect(53, 24, 40, 10, rx=4, fill="#ffd23a", stroke=OUTLINE, stroke_width=OW),
        path("M62 -20V20", stroke="#ffffff", stroke_width=4, stroke_opacity=0.5,
             stroke_linecap="round", fill="none"),
    ])


def liquid_blade(c, pose):
    """The T1000's forearm poured into a long blade; drawn from the elbow outwards."""
    chrome = c.doc.lin([(0, "#ffffff"), (0.3, "#c8d4e0"), (0.5, "#7d8c9c"), (0.7, "#dfe7ef"),
                        (1, "#6c7a8a")])
    return "".join([
        path("M-6 -8Q20 -11 60 -6L92 0L60 6Q20 11 -6 8Z", fill=chrome, stroke=OUTLINE,
             stroke_width=OW, stroke_linejoin="round"),
        path("M4 -3Q40 -5 84 0", stroke="#ffffff", stroke_width=2, fill="none",
             stroke_opacity=0.9),
        ellipse(0, 0, 10, 10, fill=chrome, stroke=OUTLINE, stroke_width=OW),
    ])


def claws(c, pose):
    blade = _metal(c, "#d8dde2")
    return "".join([
        rect(-18, -11, 26, 22, rx=5, fill=c.doc.lin([(0, "#b9a26a"), (1, "#6e5a32")]),
             stroke=OUTLINE, stroke_width=OW),
        path("M-14 -4H4M-14 4H4", stroke="#3a2f1c", stroke_width=2, fill="none"),
        path("M4 -9L52 -16Q60 -17 64 -12L50 -6L6 -3Z", fill=blade, stroke=OUTLINE, stroke_width=2.6,
             stroke_linejoin="round"),
        path("M4 3L52 4Q62 5 64 10L50 10L6 9Z", fill=blade, stroke=OUTLINE, stroke_width=2.6,
             stroke_linejoin="round"),
        circle(-6, 0, 2.6, fill="#ff3b2a"),
    ])


def _gun_body(c, parts):
    return "".join(parts)


def rifle(c, pose):
    """Mushembo's heavy machine gun with its ammo belt."""
    dark = c.doc.lin([(0, "#5b6470"), (1, "#23272e")])
    return _gun_body(c, [
        path("M-30 -4L-6 -6L-4 8L-28 12Z", fill=_wood(c, "#7a5230"), stroke=OUTLINE, stroke_width=OW,
             stroke_linejoin="round"),
        rect(-8, -10, 52, 16, rx=3, fill=dark, stroke=OUTLINE, stroke_width=OW),
        rect(44, -6, 40, 7, rx=2, fill=dark, stroke=OUTLINE, stroke_width=OW),
        rect(50, -9, 20, 13, rx=3, fill="#3a4048", stroke=OUTLINE, stroke_width=2),
        path("M52 -9V4M57 -9V4M62 -9V4M67 -9V4", stroke="#1e2228", stroke_width=1.4, fill="none"),
        rect(82, -8, 6, 11, rx=1.5, fill="#23272e", stroke=OUTLINE, stroke_width=2),
        path("M8 6Q6 20 14 30Q20 36 28 34", fill="none", stroke="#c9a23a", stroke_width=7,
             stroke_linecap="round"),
        path("M8 6Q6 20 14 30Q20 36 28 34", fill="none", stroke="#7a5a14", stroke_width=7,
             stroke_dasharray="2 4"),
        path("M-2 -7H40", stroke="#ffffff", stroke_width=1.6, stroke_opacity=0.45, fill="none"),
        path("M0 6L-2 16H8L10 6Z", fill="#2a2e34", stroke=OUTLINE, stroke_width=2),
    ])


def shotgun(c, pose):
    metal = c.doc.lin([(0, "#8b96a3"), (1, "#3b424b")])
    return _gun_body(c, [
        path("M-34 -6Q-20 -8 -4 -5L-2 6Q-18 10 -32 14Z", fill=_wood(c, "#6b4226"), stroke=OUTLINE,
             stroke_width=OW, stroke_linejoin="round"),
        rect(-6, -9, 30, 14, rx=3, fill=metal, stroke=OUTLINE, stroke_width=OW),
        rect(22, -8, 64, 6, rx=2, fill=metal, stroke=OUTLINE, stroke_width=2.4),
        rect(22, -2, 56, 6, rx=2, fill="#2e343b", stroke=OUTLINE, stroke_width=2.4),
        rect(30, -4, 22, 11, rx=4, fill=_wood(c, "#7d4e2c"), stroke=OUTLINE, stroke_width=2.4),
        path("M34 -1V6M39 -1V6M44 -1V6", stroke="#4a2b16", stroke_width=1.5, fill="none"),
        path("M0 -7H80", stroke="#ffffff", stroke_width=1.4, stroke_opacity=0.5, fill="none"),
    ])


def tommy_gun(c, pose):
    metal = c.doc.lin([(0, "#6e7680"), (1, "#272b31")])
    return _gun_body(c, [
        path("M-36 -3Q-22 -6 -6 -5L-4 6Q-20 12 -34 16Z", fill=_wood(c, "#8a4e24"), stroke=OUTLINE,
             stroke_width=OW, stroke_linejoin="round"),
        rect(-6, -9, 40, 14, rx=3, fill=metal, stroke=OUTLINE, stroke_width=OW),
        rect(32, -6, 40, 8, rx=2, fill=metal, stroke=OUTLINE, stroke_width=2.4),
        path("M36 -6V2M41 -6V2M46 -6V2M51 -6V2M56 -6V2", stroke="#1f2328", stroke_width=1.4,
             fill="none"),
        circle(14, 15, 13, fill=c.doc.rad([(0, "#8f98a2"), (1, "#30353c")], cx=0.35, cy=0.3),
               stroke=OUTLINE, stroke_width=OW),
        circle(14, 15, 4, fill="#23272c"),
        path("M40 4Q42 18 36 22L30 20Q34 14 32 4Z", fill=_wood(c, "#8a4e24"), stroke=OUTLINE,
             stroke_width=2.2),
        path("M-2 -7H30", stroke="#ffffff", stroke_width=1.4, stroke_opacity=0.5, fill="none"),
    ])


def pulse_rifle(c, pose):
    shell = c.doc.lin([(0, "#8e9a86"), (1, "#3c4537")])
    return _gun_body(c, [
        path("M-32 -6H-6V8H-24Q-32 8 -32 0Z", fill="#3a3f44", stroke=OUTLINE, stroke_width=OW),
        path("M-8 -12H56L64 -4V8H-8Z", fill=shell, stroke=OUTLINE, stroke_width=OW,
             stroke_linejoin="round"),
        rect(62, -6, 24, 7, rx=2, fill="#2a2f33", stroke=OUTLINE, stroke_width=2.4),
        rect(40, 6, 22, 8, rx=2, fill="#2a2f33", stroke=OUTLINE, stroke_width=2.2),
        rect(6, -9, 16, 7, rx=1.5, fill="#ff8a2a", stroke=OUTLINE, stroke_width=1.6),
        rect(8, -7.5, 5, 4, fill="#ffe0a0"),
        path("M26 -8H54", stroke="#ffffff", stroke_width=1.6, stroke_opacity=0.4, fill="none"),
        rect(0, 6, 10, 14, rx=2, fill="#2a2f33", stroke=OUTLINE, stroke_width=2.2),
    ])


def bomb(c, pose):
    """A round bomb with a lit fuse (drawn centred on the hand)."""
    shell = c.doc.rad([(0, "#6b7a9a"), (0.5, "#2a3044"), (1, "#11131c")], cx=0.35, cy=0.3)
    spark = polygon(star_points(16, -24, 9, 3.5, 6), fill="#ffdd44", stroke="#ff7a1a",
                    stroke_width=1.5)
    return "".join([
        circle(0, 0, 15, fill=shell, stroke=OUTLINE, stroke_width=OW),
        rect(-5, -19, 10, 6, rx=2, fill="#9aa3ad", stroke=OUTLINE, stroke_width=2),
        path("M0 -19Q4 -28 14 -24", fill="none", stroke="#c8a060", stroke_width=3,
             stroke_linecap="round"),
        spark, circle(16, -24, 3, fill="#ffffff"),
        ellipse(-5, -6, 5, 3, fill="#ffffff", opacity=0.5),
    ])


def flask(c, pose):
    liquid = c.doc.rad([(0, "#e8ffb0"), (0.5, "#6be34a"), (1, "#2a8a2a")], cx=0.4, cy=0.6)
    return "".join([
        circle(0, 0, 24, fill=c.doc.rad([(0, "#9bff6a", 0.5), (1, "#6be34a", 0)])),
        path("M-4 -22H4V-10Q15 -6 15 4Q15 16 0 16Q-15 16 -15 4Q-15 -6 -4 -10Z",
             fill="#dff4ff", fill_opacity=0.55, stroke=OUTLINE, stroke_width=OW,
             stroke_linejoin="round"),
        path("M-13 2Q0 -2 13 2Q13 14 0 14Q-13 14 -13 2Z", fill=liquid),
        circle(-4, 7, 2.5, fill="#ffffff", opacity=0.8), circle(4, 4, 1.6, fill="#ffffff",
                                                                 opacity=0.8),
        rect(-5, -27, 10, 7, rx=2, fill="#a8743f", stroke=OUTLINE, stroke_width=2),
        path("M-8 -4Q-10 2 -8 8", stroke="#ffffff", stroke_width=2.4, fill="none",
             stroke_opacity=0.8, stroke_linecap="round"),
    ])


def wand(c, pose):
    star = polygon(star_points(62, 0, 15, 6.5, 5, -90), fill=c.doc.rad([(0, "#fffbd0"),
                                                                      (1, "#ffb8e0")]),
                   stroke=OUTLINE, stroke_width=2.6, stroke_linejoin="round")
    return "".join([
        rect(-10, -3.5, 62, 7, rx=3.5, fill=c.doc.lin([(0, "#ffffff"), (1, "#f3a6cf")]),
             stroke=OUTLINE, stroke_width=2.6),
        path("M8 -3.5L14 3.5M22 -3.5L28 3.5M36 -3.5L42 3.5", stroke="#e05a9e", stroke_width=2,
             fill="none"),
        g(star, transform=f"rotate(18 62 0)"),
        circle(58, -4, 2.5, fill="#ffffff"),
    ])


def knife(c, pose):
    """A commando's combat knife with a serrated back."""
    blade = _metal(c, "#cfd6dd")
    teeth = "".join(f"L{x} -6L{x + 3} -8.5" for x in range(14, 36, 6))
    return "".join([
        rect(-14, -5, 20, 10, rx=4, fill=c.doc.lin([(0, "#4a4f38"), (1, "#23261a")]), stroke=OUTLINE,
             stroke_width=OW),
        path("M-10 -5V5M-4 -5V5M2 -5V5", stroke="#14160e", stroke_width=1.5, fill="none"),
        path(f"M8 -6{teeth}L40 -6L58 0Q46 7 8 6Z", fill=blade, stroke=OUTLINE, stroke_width=OW,
             stroke_linejoin="round"),
        path("M12 1.5L50 1.5", stroke="#ffffff", stroke_width=1.6, stroke_opacity=0.8, fill="none"),
        rect(4, -11, 6, 22, rx=2.5, fill="#3a3f44", stroke=OUTLINE, stroke_width=2.4),
    ])


def machete(c, pose):
    """Mushembo's huge survival blade."""
    blade = _metal(c, "#c3ccd4")
    return "".join([
        rect(-20, -6, 28, 12, rx=5, fill=_wood(c, "#3b2a20"), stroke=OUTLINE, stroke_width=OW),
        path("M-16 -6V6M-9 -6V6M-2 -6V6", stroke="#1c130e", stroke_width=1.6, fill="none"),
        path("M10 -7L74 -12Q94 -12 96 -2Q90 10 70 11L10 7Z", fill=blade, stroke=OUTLINE,
             stroke_width=OW, stroke_linejoin="round"),
        path("M14 -4L78 -8", stroke="#ffffff", stroke_width=2, stroke_opacity=0.8, fill="none"),
        path("M30 5L70 7", stroke="#6f7a84", stroke_width=1.6, fill="none"),
        rect(5, -14, 8, 28, rx=3, fill="#5a6068", stroke=OUTLINE, stroke_width=OW),
    ])


def sledgehammer(c, pose):
    """The T800's heavy steel hammer."""
    head = c.doc.lin([(0, "#aab3bc"), (0.5, "#59626c"), (1, "#2c3238")])
    return "".join([
        rect(-16, -4.5, 88, 9, rx=4, fill=_wood(c, "#6a4a2a"), stroke=OUTLINE, stroke_width=OW),
        rect(-16, -6, 18, 12, rx=4, fill="#2c2c2c", stroke=OUTLINE, stroke_width=2.4),
        rect(66, -26, 30, 52, rx=5, fill=head, stroke=OUTLINE, stroke_width=OW),
        rect(62, -28, 38, 8, rx=3, fill="#3b4148", stroke=OUTLINE, stroke_width=2.4),
        rect(62, 20, 38, 8, rx=3, fill="#3b4148", stroke=OUTLINE, stroke_width=2.4),
        path("M72 -16V16", stroke="#ffffff", stroke_width=3, stroke_opacity=0.45,
             stroke_linecap="round", fill="none"),
    ])


def wrench(c, pose):
    """Doc's giant adjustable wrench."""
    steel = _metal(c, "#b8c2cc")
    return "".join([
        rect(-14, -6, 70, 12, rx=6, fill=steel, stroke=OUTLINE, stroke_width=OW),
        rect(-14, -6, 30, 12, rx=6, fill="#c0392b", stroke=OUTLINE, stroke_width=OW),
        path("M54 -10H70L86 -22L92 -14L80 -4H92V6H80L92 16L86 24L70 12H54Z", fill=steel,
             stroke=OUTLINE, stroke_width=OW, stroke_linejoin="round"),
        circle(62, 1, 4, fill="#7a848e", stroke=OUTLINE, stroke_width=1.8),
        path("M20 -2.5H50", stroke="#ffffff", stroke_width=2, stroke_opacity=0.7, fill="none"),
    ])


def bow(c, pose):
    """A carved folk bow held at the grip; the string is drawn back in the start picture."""
    drawn = pose["phase"] == "start"
    sx = -34 if drawn else 6
    limbs = c.doc.lin([(0, "#e0a060"), (1, "#8a4f22")], x1=0, y1=0, x2=1, y2=0)
    parts = [
        path(f"M10 -58L{sx} 0L10 58", fill="none", stroke="#f4efe2", stroke_width=1.8),
        path("M10 -58Q-16 -30 -2 0Q-16 30 10 58", fill="none", stroke=OUTLINE, stroke_width=12,
             stroke_linecap="round"),
        path("M10 -58Q-16 -30 -2 0Q-16 30 10 58", fill="none", stroke=limbs, stroke_width=6,
             stroke_linecap="round"),
        path("M6 -44Q-6 -30 -4 -16M6 44Q-6 30 -4 16", fill="none", stroke="#c0392b", stroke_width=2.4),
        rect(-7, -9, 10, 18, rx=3, fill="#c0392b", stroke=OUTLINE, stroke_width=2.2),
    ]
    if drawn:
        parts += [
            path(f"M{sx} 0H62", stroke=OUTLINE, stroke_width=5, stroke_linecap="round", fill="none"),
            path(f"M{sx} 0H62", stroke="#c98a4a", stroke_width=2.4, stroke_linecap="round", fill="none"),
            polygon([(60, -6), (74, 0), (60, 6)], fill="#c9d3dc", stroke=OUTLINE, stroke_width=2),
            polygon([(sx + 2, 0), (sx - 8, -7), (sx + 6, -7), (sx + 14, 0), (sx + 6, 7), (sx - 8, 7)],
                    fill="#ffffff", stroke=OUTLINE, stroke_width=1.6),
        ]
    return "".join(parts)


def arrow(c, pose):
    """A flying arrow, drawn centred."""
    return "".join([
        path("M-34 0H26", stroke=OUTLINE, stroke_width=5, stroke_linecap="round", fill="none"),
        path("M-34 0H26", stroke="#c98a4a", stroke_width=2.4, stroke_linecap="round", fill="none"),
        polygon([(24, -6), (38, 0), (24, 6)], fill="#c9d3dc", stroke=OUTLINE, stroke_width=2),
        polygon([(-32, 0), (-42, -7), (-28, -7), (-20, 0), (-28, 7), (-42, 7)], fill="#ffffff",
                stroke=OUTLINE, stroke_width=1.6),
    ])


def flux_gun(c, pose):
    """Doc's flux blaster: a brass ray gun with glowing coils."""
    brass = c.doc.lin([(0, "#ffe08a"), (0.5, "#d39a2a"), (1, "#7a5012")])
    return "".join([
        path("M-8 -4L-16 20Q-12 26 -4 24L6 6Z", fill=_wood(c, "#7a3f1c"), stroke=OUTLINE,
             stroke_width=OW, stroke_linejoin="round"),
        path("M-14 -12H34Q44 -12 44 0Q44 10 34 10H-14Z", fill=brass, stroke=OUTLINE, stroke_width=OW),
        rect(10, -18, 6, 34, rx=3, fill="#5aa8ff", stroke=OUTLINE, stroke_width=2.2),
        rect(20, -16, 6, 30, rx=3, fill="#5aa8ff", stroke=OUTLINE, stroke_width=2.2),
        path("M44 -6L70 -4V4L44 6Z", fill="#c9d3dc", stroke=OUTLINE, stroke_width=2.4),
        circle(72, 0, 7, fill=c.doc.rad([(0, "#ffffff"), (0.5, "#9fe0ff"), (1, "#2a7adf")]),
               stroke=OUTLINE, stroke_width=2.2),
        path("M-10 -8H32", stroke="#ffffff", stroke_width=1.8, stroke_opacity=0.55, fill="none"),
    ])


def plasma_caster(c, pose):
    """The hunter's plasma gun: a ridged bone-and-metal casing with a cyan core."""
    shell = c.doc.lin([(0, "#9a8f6a"), (1, "#4a432e")])
    return "".join([
        path("M-26 -8H-4V10H-20Q-26 10 -26 2Z", fill="#4a432e", stroke=OUTLINE, stroke_width=OW),
        path("M-6 -14H50L66 -6V8L50 14H-6Z", fill=shell, stroke=OUTLINE, stroke_width=OW,
             stroke_linejoin="round"),
        path("M6 -14L12 -20H40L46 -14", fill="#6a6142", stroke=OUTLINE, stroke_width=2.4),
        rect(10, -6, 34, 10, rx=4, fill=c.doc.lin([(0, "#d8ffff"), (1, "#22c8e8")]), stroke=OUTLINE,
             stroke_width=2),
        circle(66, 1, 6, fill="#8af4ff", stroke=OUTLINE, stroke_width=2),
        path("M0 10L-4 22H6L10 10Z", fill="#3a3424", stroke=OUTLINE, stroke_width=2),
    ])


def rocket_launcher(c, pose):
    """A shoulder tube with the warhead poking out of its mouth."""
    tube = c.doc.lin([(0, "#8a9a6a"), (0.5, "#5a6a3e"), (1, "#2e3820")])
    parts = [
        rect(-46, -13, 118, 26, rx=6, fill=tube, stroke=OUTLINE, stroke_width=OW),
        rect(-50, -15, 12, 30, rx=3, fill="#3a3f2c", stroke=OUTLINE, stroke_width=2.4),
        rect(64, -15, 12, 30, rx=3, fill="#3a3f2c", stroke=OUTLINE, stroke_width=2.4),
        rect(6, -22, 18, 10, rx=2, fill="#2a2e22", stroke=OUTLINE, stroke_width=2.2),
        circle(11, -17, 3, fill="#ff5a3a"),
        path("M-4 12L-8 26H4L8 12Z", fill="#2a2e22", stroke=OUTLINE, stroke_width=2.2),
        path("M-40 -8H60", stroke="#ffffff", stroke_width=2, stroke_opacity=0.4, fill="none"),
        path("M30 -13V13", stroke="#ffd23a", stroke_width=4, fill="none"),
    ]
    if pose["phase"] != "end":
        parts.append(path("M76 -9H84Q96 0 84 9H76Z", fill="#e0302a", stroke=OUTLINE, stroke_width=2.4))
    return "".join(parts)


def rocket(c, pose):
    """A rocket in flight, drawn centred, pointing along +x."""
    flame = c.doc.rad([(0, "#ffffff"), (0.4, "#ffd23a"), (1, "#ff5a1a", 0)])
    return "".join([
        ellipse(-30, 0, 22, 11, fill=flame),
        path("M-18 -8H14Q30 -6 34 0Q30 6 14 8H-18Z", fill=c.doc.lin([(0, "#f4f4f4"), (1, "#9aa3ad")]),
             stroke=OUTLINE, stroke_width=2.4),
        path("M14 -8Q30 -6 34 0Q30 6 14 8Z", fill="#e0302a", stroke=OUTLINE, stroke_width=2.4),
        polygon([(-18, -8), (-26, -16), (-10, -8)], fill="#e0302a", stroke=OUTLINE, stroke_width=2),
        polygon([(-18, 8), (-26, 16), (-10, 8)], fill="#e0302a", stroke=OUTLINE, stroke_width=2),
    ])


def alien_tail(c, pose):
    """A trophy tail used as a whip: glossy black segments ending in a blade."""
    shell = c.doc.lin([(0, "#6a7288"), (0.5, "#23262f"), (1, "#0c0d12")])
    segs = []
    for i, x in enumerate(range(6, 78, 12)):
        w = 9 - i * 0.8
        segs.append(ellipse(x, 0, 8, w, fill=shell, stroke=OUTLINE, stroke_width=2.2))
    return "".join([
        rect(-14, -6, 24, 12, rx=5, fill="#3a3428", stroke=OUTLINE, stroke_width=OW),
        *segs,
        path("M76 -3L100 -14L92 0L100 14L76 3Z", fill=shell, stroke=OUTLINE, stroke_width=2.4,
             stroke_linejoin="round"),
        path("M8 -4H72", stroke="#9aa6c8", stroke_width=1.6, stroke_opacity=0.6, fill="none"),
    ])


def ray_blaster(c, pose):
    """Mushliloo's toy plasma blaster: pink, round and shiny."""
    shell = c.doc.lin([(0, "#ffd0ea"), (0.5, "#ff6fb8"), (1, "#c2287a")])
    return "".join([
        path("M-6 -2L-12 18Q-8 24 0 22L8 4Z", fill="#ff9fd0", stroke=OUTLINE, stroke_width=OW,
             stroke_linejoin="round"),
        path("M-14 -12H26Q40 -12 40 0Q40 10 26 10H-14Q-20 10 -20 0Q-20 -12 -14 -12Z", fill=shell,
             stroke=OUTLINE, stroke_width=OW),
        path("M40 -4H56V4H40Z", fill="#fff2a8", stroke=OUTLINE, stroke_width=2.4),
        circle(60, 0, 8, fill=c.doc.rad([(0, "#ffffff"), (0.5, "#b6fff0"), (1, "#2ad8c0")]),
               stroke=OUTLINE, stroke_width=2.4),
        circle(6, -1, 5, fill="#ffe14a", stroke=OUTLINE, stroke_width=2),
        path("M-12 -7H28", stroke="#ffffff", stroke_width=2.4, stroke_opacity=0.7, fill="none",
             stroke_linecap="round"),
    ])


def cartoon_bomb(c, pose):
    return bomb(c, pose)
