"""The thirteen heroes: each one's cap, colours, face, outfit and weapons on the shared body.

A style is a dict read by hero_body.draw_hero: colours (`skin`, `sleeve`, `boots`, `glove`),
drawing hooks (`cap`, `outfit`, `face`, `over_cap`, `back`, `front`), `weapon` (the one held in
the idle picture and used for every attack unless `weapons` names another one per direction:
"down", "up", "left", "right" or "right_up" and so on), `accent` (strike arcs and glows) and
`theme` (the portrait card)."""

from svgkit import circle, ellipse, g, lighten, darken, mix, path, rect, polygon, smooth_closed, smooth_open, tr, star_points
import hero_body as hb
from hero_body import OUTLINE, OW, RIM_Y
import outfits as of

HEROES = {}


def hero(name):
    def deco(fn):
        HEROES[name] = fn()
        return fn
    return deco


# Weapons: (attack kind, length from the hand to the tip or muzzle, drawing, options).
SWORD = ("sword", 78, "sword")
KNIFE = ("sword", 58, "knife")
MACHETE = ("sword", 92, "machete")
HAMMER = ("mallet", 94, "sledgehammer")
MALLET = ("mallet", 84, "mallet")
CLEAVER = ("cleaver", 74, "cleaver")
WRENCH = ("sword", 90, "wrench")
TAIL = ("sword", 98, "alien_tail")
BLADE = ("blade", 92, "liquid_blade")
CLAWS = ("claws", 62, "claws")
RIFLE = ("gun", 88, "rifle")
SHOTGUN = ("gun", 86, "shotgun")
TOMMY = ("gun", 74, "tommy_gun")
PLASMA = ("gun", 68, "plasma_caster", {"shot": "plasma"})
FLUX = ("gun", 78, "flux_gun", {"shot": "flux", "foregrip": 22})
BLASTER = ("gun", 66, "ray_blaster", {"shot": "pink", "foregrip": 20})
ROCKETS = ("gun", 86, "rocket_launcher", {"shot": "rocket", "foregrip": 40})
BOW = ("gun", 60, "bow", {"shot": "arrow", "foregrip": -34})
BOMB = ("throw", 0, "cartoon_bomb")


def face(c, iris="#2a1a14", brow=None, mouth_y=-66, cheeks=True, eye_kind=None, brow_thick=4.5):
    out = hb.eyes(c, colour=iris, kind=eye_kind) + hb.brows(c, colour=brow, thick=brow_thick)
    if cheeks:
        out += hb.cheeks(c)
    return out + hb.mouth(c, y=mouth_y)


# ---------------------------------------------------------------- Ashmo


@hero("Ashmo")
def _ashmo():
    def cap(c):
        out = hb.dome(c, "#e0302a")
        for x, y, rx, ry, t in ((-50, -160, 15, 11, -20), (8, -186, 17, 10, 0), (50, -152, 13, 10, 25),
                                (-12, -140, 10, 8, 0), (-74, -128, 7, 6, -40), (72, -128, 8, 6, 40)):
            out += hb.spot(c, x, y, rx, ry, tilt=t)
        return out

    def outfit(c):
        # A leaf-green neckerchief knotted on his own left, and a plain belt.
        k = c.ts(16)
        return "".join([
            path("M-38 -64Q0 -50 38 -64L36 -54Q0 -40 -36 -54Z", fill=c.doc.shade("#4caf50"),
                 stroke=OUTLINE, stroke_width=OW, stroke_linejoin="round"),
            path(f"M{k} -54L{k + c.ts(6)} -30L{k + c.ts(18)} -36L{k + c.ts(10)} -54Z",
                 fill=c.doc.shade("#3f9a45"), stroke=OUTLINE, stroke_width=OW * 0.8,
                 stroke_linejoin="round"),
            of.belt(c, "#7a4a2a", y=-30),
        ])

    def back_left(c):
        # The scabbard on his back shows when he turns to the left.
        return g([rect(-7, -10, 14, 62, rx=6, fill=c.doc.shade("#7a4a2a"), stroke=OUTLINE,
                       stroke_width=OW),
                  rect(-8, 40, 16, 10, rx=3, fill="#f2c24a", stroke=OUTLINE, stroke_width=2)],
                 transform="translate(-30 -78) rotate(48)")

    return dict(skin="#f6e6c8", sleeve="#f6e6c8", boots="#8a5a3a", glove="#ffffff",
                weapon=SWORD, cap=cap, outfit=outfit, accent="#ffe9a8", back_left=back_left,
                theme="#e0302a")


# ---------------------------------------------------------------- Mushembo


@hero("Mushembo")
def _mushembo():
    def cap(c):
        out = hb.dome(c, "#8a5a2e", w=180)
        for x, y, r in ((-46, -165, 6), (20, -182, 5), (52, -150, 7), (-14, -150, 4)):
            out += ellipse(c.ts(x), y, r, r * 0.8, fill="#6a4220", opacity=0.6)
        return out

    def over_cap(c):
        return of.cap_band(c, "#d8262a", height=18, w=180) + of.band_tails(c, "#d8262a", x=-90)

    def outfit(c):
        # Bare chest with muscle lines, an ammo bandolier and army trousers.
        return "".join([
            path("M-26 -58Q-14 -50 -2 -56M2 -56Q14 -50 26 -58", fill="none", stroke=darken("#e2b88a", 0.35),
                 stroke_width=2.6, stroke_linecap="round"),
            path("M-8 -44V-36M8 -44V-36M-8 -28V-22M8 -28V-22", stroke=darken("#e2b88a", 0.3),
                 stroke_width=2.2, stroke_linecap="round", fill="none"),
            of.shirt(c, "#5a6a3a", top=-22, bottom=-12),
            of.strap(c, "#3a3226", c.ts(-36), -66, c.ts(34), -22, w=10, studs=("#e8b83a", 6)),
            of.belt(c, "#2e2a20", "#b8b8b8", y=-24, h=8),
        ])

    def fc(c):
        out = face(c, iris="#3a2414", brow_thick=6.5, cheeks=False)
        out += path("M-20 -58Q0 -52 20 -58", fill="none", stroke="#6a4a30", stroke_width=1.5,
                    stroke_dasharray="1.5 3", stroke_opacity=0.7)
        return out

    return dict(skin="#e2b88a", sleeve="#e2b88a", boots="#2e2a24", glove="#e2b88a", stalk_w=1.14,
                arm_w=19, weapon=MACHETE, cap=cap, over_cap=over_cap, outfit=outfit, face=fc,
                accent="#ffffff", theme="#b0402a")


# ---------------------------------------------------------------- Mushmando


@hero("Mushmando")
def _mushmando():
    def cap(c):
        out = hb.dome(c, "#6a8040")
        for x, y, rx, ry, col in ((-52, -158, 20, 12, "#3e5228"), (10, -180, 22, 10, "#8a7a4a"),
                                  (46, -150, 18, 13, "#3e5228"), (-16, -140, 14, 9, "#8a7a4a"),
                                  (-72, -130, 9, 7, "#2e3a1e"), (66, -128, 10, 7, "#8a7a4a"),
                                  (24, -160, 10, 7, "#2e3a1e")):
            out += ellipse(c.ts(x), y, rx, ry, fill=col, opacity=0.85)
        return out

    def over_cap(c):
        return of.cap_band(c, "#2e3a1e", height=16) + of.band_tails(c, "#2e3a1e", x=-86, length=32)

    def outfit(c):
        return "".join([
            of.shirt(c, "#5a6e38", top=-62, bottom=-14),
            rect(-30, -52, 20, 16, rx=3, fill="#4a5c2e", stroke=OUTLINE, stroke_width=2.2),
            rect(10, -52, 20, 16, rx=3, fill="#4a5c2e", stroke=OUTLINE, stroke_width=2.2),
            of.belt(c, "#3a3226", "#9aa3ad", y=-28, h=8),
            of.mini_bomb(c, c.ts(-22), -16, 8), of.mini_bomb(c, c.ts(24), -16, 8),
        ])

    def fc(c):
        out = face(c, cheeks=False)
        for s in (-1, 1):
            x = s * 22 + c.pose["look"]
            out += path(f"M{x - 8} -76L{x + 8} -74M{x - 8} -70L{x + 8} -68", stroke="#2e3a1e",
                        stroke_width=3, stroke_linecap="round", fill="none", stroke_opacity=0.8)
        return out

    def back(c):
        return g(hb.weapons.rifle(c, c.pose), transform="translate(-20 -70) rotate(-60) scale(0.8)") \
            if c.pose["weapon"][2] != "rifle" else ""

    return dict(skin="#f1dcb8", sleeve="#5a6e38", boots="#3a3226", glove="#3a3a2a", weapon=RIFLE,
                weapons={"down": KNIFE}, cap=cap, over_cap=over_cap, outfit=outfit, face=fc,
                back=back, accent="#ffffff", theme="#5f7a3a")


# ---------------------------------------------------------------- the two cyborgs


@hero("MushmenatorT800")
def _t800():
    def cap(c):
        paint = c.doc.rad([(0, "#6a6468"), (0.5, "#2e2a2c"), (1, "#121012")], cx=0.36, cy=0.22, r=0.78,
                          fx=0.3, fy=0.12)
        out = hb.dome(c, "#2e2a2c", paint=paint)
        # A torn patch showing the metal skull.
        x = c.ts(40)
        out += path(smooth_closed([(x - 22, -170), (x + 4, -178), (x + 26, -160), (x + 20, -136),
                                   (x - 8, -132), (x - 26, -148)], 0.8),
                    fill=c.doc.lin([(0, "#eef2f6"), (0.5, "#9aa6b2"), (1, "#56606a")]), stroke=OUTLINE,
                    stroke_width=2.6)
        out += "".join(circle(x + dx, y, 2.2, fill="#56606a") for dx, y in ((-12, -160), (10, -164), (4, -144)))
        out += path(f"M{x - 18} -152L{x + 20} -150", stroke="#56606a", stroke_width=1.6, fill="none")
        return out

    def outfit(c):
        return "".join([
            of.shirt(c, "#2a2628", top=-64, bottom=-12),
            path("M-16 -63L0 -40L16 -63Z", fill="#4a4448", stroke=OUTLINE, stroke_width=2),
            of.lapels(c, "#3a3438", top=-64, depth=-36, width=26),
            path("M0 -38V-14", stroke="#8a8a8a", stroke_width=2, stroke_dasharray="2 2", fill="none"),
            of.belt(c, "#1a1818", "#b8b8b8", y=-26, h=7),
        ])

    def fc(c):
        look = c.pose["look"]
        lx, rx = c.ts(-13) + look, c.ts(14) + look
        out = hb.eyes(c, colour="#3a3a3a")
        # Metal plate with a glowing red eye over the hero's own right eye.
        out += path(smooth_closed([(rx - 14, -100), (rx + 10, -102), (rx + 20, -88), (rx + 16, -70),
                                   (rx - 2, -68), (rx - 14, -80)], 0.8),
                    fill=c.doc.lin([(0, "#e8eef4"), (0.45, "#9aa6b2"), (1, "#4a545e")]), stroke=OUTLINE,
                    stroke_width=2.6)
        out += circle(rx + 2, -86, 16, fill=c.doc.rad([(0, "#ff4a2a", 0.8), (1, "#ff2a1a", 0)]))
        out += circle(rx + 2, -86, 6.5, fill=c.doc.rad([(0, "#ffffff"), (0.3, "#ff6a4a"), (1, "#c0100a")]),
                      stroke=OUTLINE, stroke_width=1.6)
        out += "".join(circle(rx + dx, y, 1.6, fill="#4a545e") for dx, y in ((-9, -96), (14, -94), (12, -74)))
        out += path(f"M{lx - 9} -99L{lx + 8} -97", stroke=OUTLINE, stroke_width=5, stroke_linecap="round")
        # A flat, unimpressed mouth whatever he does.
        kind = "grit" if c.pose["phase"] != "idle" else None
        if kind:
            out += hb.mouth(c, kind="grit")
        else:
            out += path(f"M{look - 9} -64H{look + 9}", stroke=OUTLINE, stroke_width=3.5, stroke_linecap="round")
        return out

    return dict(skin="#d9c2a4", sleeve="#2a2628", boots="#1a1818", glove="#2a2628", weapon=SHOTGUN,
                weapons={"down": HAMMER}, cap=cap, outfit=outfit, face=fc, accent="#ff8a6a",
                theme="#7a2a2a", arm_w=16)


@hero("MushmenatorT1000")
def _t1000():
    chrome = [(0, "#ffffff"), (0.22, "#c8d4e0"), (0.42, "#7d8c9c"), (0.58, "#e4ecf4"), (0.8, "#94a4b4"),
              (1, "#5a6878")]

    def cap(c):
        paint = c.doc.lin(chrome, x1=0.1, y1=0, x2=0.5, y2=1)
        out = hb.dome(c, "#aab8c6", paint=paint)
        # Liquid drips running down the rim.
        for x, ln in ((-60, 14), (-20, 9), (34, 16), (70, 8)):
            out += path(f"M{c.ts(x) - 5} {RIM_Y + 4}Q{c.ts(x)} {RIM_Y + 4 + ln * 1.6} {c.ts(x) + 5} {RIM_Y + 4}Z",
                        fill="#c8d4e0", stroke=OUTLINE, stroke_width=2)
        return out

    def outfit(c):
        return "".join([
            of.shirt(c, "#27375a", top=-62, bottom=-12),
            path("M-14 -62L0 -50L14 -62", fill="none", stroke="#1a2640", stroke_width=3),
            path("M-2 -52L2 -52L4 -30L0 -26L-4 -30Z", fill="#1a2640", stroke=OUTLINE, stroke_width=1.6),
            of.badge(c, -22, -46, 7),
            rect(c.ts(10) - (0 if c.ts(1) > 0 else 16), -48, 16, 3, fill="#c8d4e0"),
            of.belt(c, "#141414", "#c8d4e0", y=-24, h=7),
        ])

    def fc(c):
        out = face(c, iris="#3a86c8", cheeks=False)
        out += path(f"M{c.pose['look'] - 30} -96Q{c.pose['look']} -104 {c.pose['look'] + 30} -96",
                    fill="none", stroke="#ffffff", stroke_width=3, stroke_opacity=0.5, stroke_linecap="round")
        return out

    def skin_paint(doc):
        return doc.lin(chrome[:1] + [(0.3, "#dbe3eb"), (0.6, "#aab8c6"), (1, "#6c7a8a")], x1=0, y1=0, x2=1, y2=1)

    style = dict(skin="#c9d4de", sleeve="#27375a", boots="#141414", glove="#c9d4de", weapon=BLADE,
                 cap=cap, outfit=outfit, face=fc, accent="#dfe9f4", theme="#4a6a8a",
                 skin_paint=skin_paint)
    return style


# ---------------------------------------------------------------- FedyaKrukov


@hero("FedyaKrukov")
def _fedya():
    def cap(c):
        out = hb.dome(c, "#b0582a", h=84)
        for x, y, r in ((-40, -160, 5), (24, -176, 4), (56, -146, 5), (-8, -140, 3.5)):
            out += ellipse(c.ts(x), y, r, r * 0.7, fill="#f0c080", opacity=0.8)
        return out

    def over_cap(c):
        # An embroidered folk band round the cap: a gold zigzag with green diamonds.
        out = of.cap_band(c, "#c83a2a", height=20)
        zig = "M-82 " + str(RIM_Y - 4) + "".join(
            f"L{x} {RIM_Y - (16 if i % 2 == 0 else 4) - 5 * (1 - (x / 84) ** 2)}" for i, x in enumerate(range(-74, 84, 10)))
        out += path(zig, fill="none", stroke="#ffd23a", stroke_width=3, stroke_linejoin="round")
        for x in range(-60, 70, 30):
            y = RIM_Y - 10 - 5 * (1 - (x / 84) ** 2)
            out += polygon([(x, y - 5), (x + 4, y), (x, y + 5), (x - 4, y)], fill="#2a8a4a")
        return out

    def outfit(c):
        # Red embroidered shirt buttoned at the side, a yellow sash with tassels.
        x = c.ts(12)
        return "".join([
            of.shirt(c, "#c83a2a", top=-62, bottom=-12),
            path("M-20 -60Q0 -52 20 -60", fill="none", stroke="#ffd23a", stroke_width=4),
            path("M-20 -60Q0 -52 20 -60", fill="none", stroke="#2a6a3a", stroke_width=1.6,
                 stroke_dasharray="3 3"),
            path(f"M{x} -58V-34", stroke="#ffd23a", stroke_width=3, fill="none"),
            of.button_row([(x, -52), (x, -44), (x, -36)], 2.2, "#ffd23a"),
            rect(-40, -30, 80, 9, rx=4, fill=c.doc.shade("#f2c230"), stroke=OUTLINE, stroke_width=2.4),
            path(f"M{c.ts(-26)} -22l{c.ts(-4)} 16M{c.ts(-20)} -22l{c.ts(2)} 17", stroke="#f2c230",
                 stroke_width=4, stroke_linecap="round", fill="none"),
        ])

    def fc(c):
        look = c.pose["look"]
        out = face(c, iris="#3a6aa8", mouth_y=-62)
        # Proud moustache.
        out += path(f"M{look} -72Q{look - 12} -76 {look - 24} -66Q{look - 12} -68 {look} -68"
                    f"Q{look + 12} -68 {look + 24} -66Q{look + 12} -76 {look} -72Z",
                    fill="#c89040", stroke=OUTLINE, stroke_width=2.2, stroke_linejoin="round")
        return out

    def back(c):
        # A quiver of arrows.
        arrows = "".join(path(f"M{x} -4V-36", stroke=OUTLINE, stroke_width=4, fill="none") +
                         polygon([(x - 5, -36), (x, -46), (x + 5, -36)], fill="#ffffff", stroke=OUTLINE,
                                 stroke_width=1.5) for x in (-6, 0, 6))
        return g(arrows + rect(-10, -6, 20, 52, rx=6, fill=c.doc.shade("#7a4a2a"), stroke=OUTLINE,
                               stroke_width=OW), transform=f"translate({c.ts(-28)} -74) rotate({c.ts(-30)})")

    return dict(skin="#f4e0c0", sleeve="#c83a2a", boots="#d9b26a", glove="#f4e0c0", weapon=BOW,
                cap=cap, over_cap=over_cap, outfit=outfit, face=fc, back=back, accent="#ffe9a8",
                theme="#c0782a")


# ---------------------------------------------------------------- Mushpredator


@hero("Mushpredator")
def _predator():
    def cap(c):
        out = hb.dome(c, "#4d5a2a")
        for x, y, rx, ry in ((-48, -160, 9, 6), (-20, -178, 7, 5), (14, -182, 8, 5), (44, -162, 9, 6),
                             (-62, -136, 6, 4), (62, -134, 6, 4), (-24, -146, 6, 4), (24, -144, 6, 4)):
            out += ellipse(c.ts(x), y, rx, ry, fill="#2e3618", opacity=0.85)
        return out

    def under_cap(c):
        return of.dreadlocks(c, "#2a2418")

    def fc(c):
        look = c.pose["look"] * 0.6
        metal = c.doc.lin([(0, "#e6dcc0"), (0.5, "#a89a70"), (1, "#5a5038")])
        out = [path(smooth_closed([(look - 36, -102), (look, -106), (look + 36, -102), (look + 38, -80),
                                   (look + 22, -58), (look, -54), (look - 22, -58), (look - 38, -80)], 0.8),
                    fill=metal, stroke=OUTLINE, stroke_width=OW)]
        for s in (-1, 1):
            ex = look + s * 15
            out.append(path(f"M{ex - s * 12} -92L{ex + s * 10} -86L{ex + s * 8} -80L{ex - s * 12} -86Z",
                            fill="#101010", stroke=OUTLINE, stroke_width=1.6))
            out.append(circle(ex - s * 2, -86, 2, fill="#ff9a2a"))
        out.append(path(f"M{look} -98V-62", stroke="#5a5038", stroke_width=2.4, fill="none"))
        out.append(path(f"M{look - 16} -66Q{look} -60 {look + 16} -66", stroke="#5a5038", stroke_width=2.4,
                        fill="none"))
        # The targeting laser's three red dots.
        for dx, dy in ((-4, -100), (4, -100), (0, -106)):
            out.append(circle(look + dx + 14, dy + 8, 1.8, fill="#ff2a1a"))
        return "".join(out)

    def outfit(c):
        # A net of diagonals kept inside the body.
        x0, x1, y0, y1 = -30, 30, -60, -14
        lines = []
        for k in range(-60, 64, 12):
            for sgn in (1, -1):
                pts = []
                for x in (x0, x1):
                    y = y0 + sgn * (x - k)
                    if y0 <= y <= y1:
                        pts.append((x, y))
                for y in (y0, y1):
                    x = k + sgn * (y - y0)
                    if x0 <= x <= x1:
                        pts.append((x, y))
                if len(pts) >= 2:
                    (ax, ay), (bx, by) = pts[0], pts[1]
                    lines.append(f"M{ax:.1f} {ay:.1f}L{bx:.1f} {by:.1f}")
        mesh = "".join(lines)
        return "".join([
            path(mesh, stroke="#2a2418", stroke_width=1.4, stroke_opacity=0.5, fill="none"),
            path("M-34 -64Q0 -56 34 -64L30 -44Q0 -38 -30 -44Z", fill=c.doc.shade("#8a8060"), stroke=OUTLINE,
                 stroke_width=OW, stroke_linejoin="round"),
            of.belt(c, "#3a3424", "#c8b070", y=-24, h=8),
            circle(c.ts(-16), -52, 3, fill="#c8b070", stroke=OUTLINE, stroke_width=1.2),
        ])

    return dict(skin="#b8b070", sleeve="#b8b070", boots="#3a3424", glove="#9a9460", weapon=CLAWS,
                weapons={"up": PLASMA}, cap=cap, back=under_cap, face=fc, outfit=outfit,
                accent="#b6fff4", theme="#5a6a2a")


# ---------------------------------------------------------------- DocMushbrown


@hero("DocMushbrown")
def _doc():
    def cap(c):
        return hb.dome(c, "#a8a4b4", h=84)

    def over_cap(c):
        out = of.hair_tufts(c, "#f4f4f4", [(4, -14), (18, -10), (8, -2), (26, 4), (10, 10),
                                           (22, 20), (4, 20), (8, 30)])
        # Welding goggles strapped round the cap.
        out += path(f"M-86 {RIM_Y - 26}Q0 {RIM_Y - 38} 86 {RIM_Y - 26}", stroke="#4a3a2a", stroke_width=7,
                    fill="none")
        for x in (-20, 20):
            out += circle(x, RIM_Y - 34, 15, fill="#6a5a3a", stroke=OUTLINE, stroke_width=OW)
            out += circle(x, RIM_Y - 34, 10, fill=c.doc.rad([(0, "#e8fbff"), (1, "#5ab8d8")], cx=0.35, cy=0.3),
                          stroke=OUTLINE, stroke_width=2)
            out += circle(x - 3, RIM_Y - 37, 3, fill="#ffffff")
        return out

    def outfit(c):
        return "".join([
            of.shirt(c, "#f4f6f8", top=-64, bottom=-10),
            path("M-14 -62L0 -40L14 -62Z", fill="#e07a2a", stroke=OUTLINE, stroke_width=2),
            of.lapels(c, "#e6eaee", top=-64, depth=-34, width=24),
            rect(c.ts(14) - 6, -42, 12, 12, rx=2, fill="#dde2e8", stroke=OUTLINE, stroke_width=1.8),
            path(f"M{c.ts(12)} -42V-50M{c.ts(16)} -42V-48", stroke="#3a7ad0", stroke_width=2.4,
                 stroke_linecap="round", fill="none"),
            of.button_row([(0, -28), (0, -18)], 2.4, "#c8cdd4"),
        ])

    def fc(c):
        look = c.pose["look"]
        out = hb.eyes(c, colour="#3a2a1a")
        out += hb.brows(c, colour="#ffffff", thick=7)
        out += hb.brows(c, colour=OUTLINE, thick=1.5)
        out += hb.cheeks(c)
        mood = c.pose["mouth"]
        out += hb.mouth(c, kind="shout" if mood == "smile" else mood)
        return out

    return dict(skin="#f6e6cc", sleeve="#f4f6f8", boots="#4a3a2a", glove="#f2c94c", weapon=WRENCH,
                weapons={"left": FLUX}, portrait_scale=1.06, cap=cap, over_cap=over_cap, outfit=outfit, face=fc,
                accent="#bfe4ff", theme="#3a7ad0")


# ---------------------------------------------------------------- TonyMushmano


@hero("TonyMushmano")
def _tony():
    def cap(c):
        brim = ellipse(0, RIM_Y + 2, 104, 13, fill=c.doc.lin([(0, "#4a464e"), (1, "#1c1a20")]), stroke=OUTLINE,
                       stroke_width=OW)
        dome = hb.dome(c, "#34313a", w=160, h=78, bottom=4)
        return brim + dome + of.cap_band(c, "#f0e6d2", height=16, w=160, stripe="#8a1a2a")

    def outfit(c):
        stripes = "".join(f"M{x} -60V-12" for x in range(-36, 40, 9))
        return "".join([
            of.shirt(c, "#34313a", top=-64, bottom=-12),
            path(stripes, stroke="#8a8494", stroke_width=1, stroke_opacity=0.6, fill="none"),
            path("M-15 -63L0 -36L15 -63Z", fill="#ffffff", stroke=OUTLINE, stroke_width=2),
            path("M-3 -60H3L5 -40L0 -34L-5 -40Z", fill="#a81a2a", stroke=OUTLINE, stroke_width=1.6),
            of.lapels(c, "#2a2830", top=-64, depth=-30, width=26),
            path(f"M{c.ts(18)} -50l{c.ts(8)} 0l{c.ts(-3)} -5Z", fill="#ffffff", stroke=OUTLINE, stroke_width=1.2),
            of.button_row([(0, -22)], 2.6, "#1a1a1a"),
        ])

    def fc(c):
        look = c.pose["look"]
        out = hb.eyes(c, colour="#3a2414")
        # Heavy lids: he has seen it all.
        for ex in (-13, 14):
            x = ex + look
            out += path(f"M{x - 9} -88Q{x} -101 {x + 9} -88Z", fill="#e3bf98", stroke=OUTLINE, stroke_width=2.4)
        out += hb.brows(c, thick=5.5)
        out += path(f"M{look - 22} -72Q{look} -54 {look + 22} -72", fill="#7a6a5a", opacity=0.18)
        sx = c.ts(-24) + look
        out += path(f"M{sx - 4} -84L{sx + 4} -70", stroke="#b06a5a", stroke_width=2.2, stroke_linecap="round")
        if c.pose["phase"] == "idle":
            out += path(f"M{look - 8} -64Q{look} -61 {look + 8} -65", fill="none", stroke=OUTLINE,
                        stroke_width=3.2, stroke_linecap="round")
            cx = look + c.ts(8)
            out += rect(cx - (0 if c.ts(1) > 0 else 22), -68, 22, 6, rx=3, fill="#7a4a2a", stroke=OUTLINE,
                        stroke_width=1.8)
            tip = cx + c.ts(22)
            out += circle(tip, -65, 3, fill="#ff7a2a")
            out += path(f"M{tip} -70q{c.ts(4)} -8 0 -14q{c.ts(-4)} -6 {c.ts(2)} -12", fill="none", stroke="#ffffff",
                        stroke_width=2.4, stroke_opacity=0.55, stroke_linecap="round")
        else:
            out += hb.mouth(c)
        return out

    return dict(skin="#efcfa8", sleeve="#34313a", boots="#1d1b20", glove="#efcfa8", weapon=TOMMY, portrait_scale=1.1,
                cap=cap, outfit=outfit, face=fc, accent="#ffe9a8", theme="#7a1a2a")


# ---------------------------------------------------------------- Mushmask


@hero("Mushmask")
def _mushmask():
    def cap(c):
        brim = ellipse(0, RIM_Y + 2, 100, 12, fill=c.doc.lin([(0, "#ffe25a"), (1, "#c89a10")]), stroke=OUTLINE,
                       stroke_width=OW)
        return brim + hb.dome(c, "#f5c518", w=156, h=80, bottom=4) + of.cap_band(c, "#e0601a", height=14, w=156)

    def outfit(c):
        return "".join([
            of.shirt(c, "#f5c518", top=-64, bottom=-12),
            path("M-15 -63L0 -36L15 -63Z", fill="#e0601a", stroke=OUTLINE, stroke_width=2),
            path("M-3 -60H3L6 -38L0 -32L-6 -38Z", fill="#2a9a4a", stroke=OUTLINE, stroke_width=1.6),
            of.lapels(c, "#ffd83a", top=-64, depth=-30, width=26),
            circle(c.ts(-22), -48, 5, fill="#e0302a", stroke=OUTLINE, stroke_width=1.6),
            of.button_row([(0, -24)], 2.8, "#e0601a"),
        ])

    def fc(c):
        look = c.pose["look"]
        out = hb.eyes(c, colour="#2a1a14")
        out += hb.brows(c, thick=5)
        # The huge toothy grin is always there, attack or not.
        x = look * 0.8
        out += path(f"M{x - 30} -74Q{x} -50 {x + 30} -74Q{x + 34} -76 {x + 32} -70Q{x} -40 {x - 32} -70"
                    f"Q{x - 34} -76 {x - 30} -74Z", fill="#ffffff", stroke=OUTLINE, stroke_width=2.8,
                    stroke_linejoin="round")
        out += path("".join(f"M{x + dx} {-72 + abs(dx) * 0.12}V{-56 + abs(dx) * 0.25}" for dx in (-20, -10, 0, 10, 20)),
                    stroke=OUTLINE, stroke_width=1.4, fill="none")
        out += path(f"M{x - 31} -71Q{x} -48 {x + 31} -71", stroke=OUTLINE, stroke_width=1.4, fill="none")
        out += hb.cheeks(c, y=-80, colour="#2a8a2a", opacity=0.35)
        return out

    return dict(skin="#8fd14f", sleeve="#f5c518", boots="#3a2a1a", glove="#ffffff", weapon=MALLET,
                weapons={"up": BOMB}, portrait_scale=1.12, cap=cap, outfit=outfit, face=fc, accent="#fff3a0", theme="#2aa84a")


# ---------------------------------------------------------------- Mushnibal


@hero("Mushnibal")
def _mushnibal():
    def cap(c):
        out = hb.dome(c, "#6a1e2a", light=0.3)
        for x, y, rx, ry in ((-48, -158, 11, 7), (12, -182, 12, 6), (50, -150, 9, 7), (-14, -140, 7, 5),
                             (70, -128, 5, 4), (-72, -128, 5, 4)):
            out += hb.spot(c, x, y, rx, ry, colour="#e8dcc8")
        return out

    def outfit(c):
        # A strapped white jacket with buckles.
        return "".join([
            of.shirt(c, "#ece6da", top=-64, bottom=-12),
            path("M-36 -44H36M-38 -28H38", stroke="#8a7a64", stroke_width=6, fill="none"),
            rect(c.ts(12) - 5, -48, 10, 8, rx=1.5, fill="#c8c8c8", stroke=OUTLINE, stroke_width=1.5),
            rect(c.ts(-14) - 5, -32, 10, 8, rx=1.5, fill="#c8c8c8", stroke=OUTLINE, stroke_width=1.5),
        ])

    def fc(c):
        look = c.pose["look"]
        out = hb.eyes(c, colour="#7a1a1a")
        out += hb.brows(c, thick=5)
        # Shadows under the eyes.
        out += "".join(path(f"M{ex + look - 8} -76Q{ex + look} -72 {ex + look + 8} -76", fill="none",
                            stroke="#8a6a7a", stroke_width=2.2, stroke_opacity=0.6) for ex in (-13, 14))
        # The muzzle: a metal frame with a grille over the mouth.
        x = look * 0.8
        frame = c.doc.lin([(0, "#e8eef4"), (0.5, "#9aa6b2"), (1, "#56606a")])
        out += path(f"M{x - 40} -78L{x - 22} -72M{x + 40} -78L{x + 22} -72", stroke="#4a3a2a", stroke_width=4,
                    fill="none")
        out += path(f"M{x - 22} -76H{x + 22}Q{x + 24} -56 {x} -52Q{x - 24} -56 {x - 22} -76Z", fill="#1a1414",
                    stroke=OUTLINE, stroke_width=2.6)
        out += path(f"M{x - 22} -76H{x + 22}Q{x + 24} -56 {x} -52Q{x - 24} -56 {x - 22} -76Z", fill="none",
                    stroke=frame, stroke_width=5)
        out += path("".join(f"M{x + dx} -75V{-55 + abs(dx) * 0.15}" for dx in (-12, -4, 4, 12)) +
                    f"M{x - 21} -66H{x + 21}", stroke=frame, stroke_width=3, fill="none")
        return out

    return dict(skin="#efe6da", sleeve="#ece6da", boots="#3a2a2a", glove="#ece6da", weapon=CLEAVER,
                cap=cap, outfit=outfit, face=fc, accent="#ffd0d0", theme="#5a1a2a")


# ---------------------------------------------------------------- Mushliloo


@hero("Mushliloo")
def _mushliloo():
    def cap(c):
        out = hb.dome(c, "#ff7ab8", light=0.5)
        for x, y, s in ((-48, -160, 24), (12, -182, 22), (50, -150, 20), (-14, -140, 16), (-74, -128, 11),
                        (72, -128, 11)):
            out += path(of.heart_d(c.ts(x), y, s), fill="#fff0f6", stroke="#c2487a", stroke_width=1.6)
        return out

    def over_cap(c):
        # A flower tucked on one side of the cap.
        x, y = c.ts(-62), -150
        petals = "".join(ellipse(x + 10 * dx, y + 10 * dy, 9, 9, fill="#fff6a8", stroke=OUTLINE, stroke_width=2)
                         for dx, dy in ((0, -1), (0.95, -0.31), (0.59, 0.81), (-0.59, 0.81), (-0.95, -0.31)))
        return petals + circle(x, y, 7, fill="#ff9a3a", stroke=OUTLINE, stroke_width=2)

    def outfit(c):
        skirt = smooth_closed([(-34, -40), (0, -44), (34, -40), (48, -14), (0, -8), (-48, -14)], 0.6)
        return "".join([
            of.shirt(c, "#ffd0e6", top=-62, bottom=-36),
            path(skirt, fill=c.doc.shade("#ff8ac4", 0.3, 0.3), stroke=OUTLINE, stroke_width=OW),
            path("M-38 -18Q0 -10 38 -18", fill="none", stroke="#ffffff", stroke_width=3, stroke_dasharray="4 4"),
            path("M0 -56L-14 -64V-48ZM0 -56L14 -64V-48Z", fill="#ff4a9a", stroke=OUTLINE, stroke_width=2,
                 stroke_linejoin="round"),
            circle(0, -56, 4, fill="#ff4a9a", stroke=OUTLINE, stroke_width=1.8),
        ])

    def fc(c):
        return (hb.eyes(c, colour="#6a3a8a", kind="lashes") + hb.brows(c, thick=3.5)
                + hb.cheeks(c, colour="#ff5a9a", opacity=0.55) + hb.mouth(c))

    return dict(skin="#fff0f0", sleeve="#fff0f0", boots="#e0508f", glove="#ffffff", weapon=BLASTER,
                cap=cap, over_cap=over_cap, outfit=outfit, face=fc, accent="#ffb8e0", theme="#ff6aa8",
                eyes="lashes")


# ---------------------------------------------------------------- Mushriple


@hero("Mushriple")
def _mushriple():
    def cap(c):
        out = hb.dome(c, "#3f7f8c", h=84)
        return out + path(f"M-80 {RIM_Y - 20}Q0 {RIM_Y - 34} 80 {RIM_Y - 20}", stroke="#26505a", stroke_width=5,
                          fill="none")

    def over_cap(c):
        # A head lamp on the cap band.
        x = c.ts(30)
        return "".join([
            rect(x - 14, RIM_Y - 40, 28, 18, rx=5, fill="#3a4048", stroke=OUTLINE, stroke_width=2.6),
            circle(x, RIM_Y - 31, 7, fill=c.doc.rad([(0, "#ffffff"), (1, "#ffe08a")]), stroke=OUTLINE,
                   stroke_width=2),
            circle(x, RIM_Y - 31, 18, fill=c.doc.rad([(0, "#fff6c8", 0.6), (1, "#fff6c8", 0)])),
        ])

    def outfit(c):
        return "".join([
            of.shirt(c, "#7a7a5a", top=-62, bottom=-12),
            path("M-24 -60V-14M24 -60V-14", stroke="#3a3a2a", stroke_width=7, fill="none"),
            path("M-24 -60V-14M24 -60V-14", stroke="#5a5a42", stroke_width=4, fill="none"),
            rect(-14, -54, 28, 18, rx=3, fill="#4a5058", stroke=OUTLINE, stroke_width=2.2),
            rect(-10, -50, 9, 5, fill="#7af48a"), circle(6, -45, 3, fill="#ff5a3a"),
            of.belt(c, "#3a3a2a", "#9aa3ad", y=-28, h=8),
            rect(c.ts(22) - 6, -24, 12, 12, rx=2, fill="#5a5a42", stroke=OUTLINE, stroke_width=1.8),
        ])

    def fc(c):
        return face(c, iris="#4a6a3a", brow_thick=4) + path(
            f"M{c.pose['look'] + 20} -78l6 -2", stroke=OUTLINE, stroke_width=1.5, fill="none", stroke_opacity=0.5)

    return dict(skin="#f2dcc0", sleeve="#7a7a5a", boots="#2e2e26", glove="#3a3a32", weapon=ROCKETS,
                weapons={"up": TAIL}, cap=cap, over_cap=over_cap, outfit=outfit, face=fc, accent="#d8e6ff",
                theme="#3a4a5a")
