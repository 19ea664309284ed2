"""The shared mushroom hero: feet, stalk with a face, little arms, a cap, the attack poses and
the strike effects. Each hero's look (cap, colours, face, outfit, weapon) comes from a style
(see heroes.py); this file knows how a hero stands and moves.

Hero drawing frame: the origin is the pivot on the ground between the feet, +x is the way the
hero faces, y grows downwards (SVG), the hero is about 205 px tall.
"""

import math

from svgkit import (circle, ellipse, g, lighten, darken, path, polar, rot, smooth_closed,
                    smooth_open, tube, polygon, tr, mix)
import weapons

OUTLINE = "#2b1a1e"
OW = 3.5  # main outline width

HIP = (0, -24)
SHOULDER_F = (31, -62)
SHOULDER_B = (-31, -62)
RIM_Y = -112  # where the cap sits on the stalk


class Ctx:
    """What a part needs while drawing one picture of one hero."""

    def __init__(self, doc, style, pose, facing, true_side):
        self.doc, self.style, self.pose = doc, style, pose
        self.facing, self.true_side = facing, true_side

    def ts(self, x):
        """x of a feature that stays on its own side of the picture in left-drawn pictures."""
        return -x if (self.true_side and self.facing < 0) else x

    @property
    def left_drawn(self):
        return self.true_side and self.facing < 0


# ---------------------------------------------------------------- poses

DIRS = {"down": -35.0, "up": 38.0}


def make_pose(kind, direction, phase):
    """Pose for a weapon kind: `direction` "down"/"up" (towards the right), `phase`
    "idle"/"start"/"end". Angles use the maths convention (counter-clockwise, 0 = forward)."""
    p = dict(lean=0.0, sy=1.0, hand_b=(-44, -42), brows="normal", mouth="smile", fx=[],
             feet=(-17, 19, 0), look=3.5, wpn=None, hand_f=(42, -44), back_on_weapon=False,
             phase=phase, direction=direction, kind=kind)
    melee = kind in ("sword", "cleaver", "balalaika", "mallet", "blade")
    if phase == "idle":
        p["wpn"] = {"sword": 72, "cleaver": 66, "balalaika": 70, "mallet": 78, "blade": -62,
                    "claws": -58, "gun": 6, "throw": 0, "flask": 0, "wand": 76}[kind]
        if kind == "gun":
            p["hand_f"], p["back_on_weapon"] = (30, -44), True
        return p
    a = DIRS[direction]
    p["brows"] = "angry"
    if melee:
        if direction == "down":
            # The end stops short of straight down so long blades stay inside the picture.
            start_a, end_a = 128.0, -26.0
            p["hand_f"] = _off(SHOULDER_F, 33, 112 if phase == "start" else -24)
        else:
            start_a, end_a = -152.0, 56.0
            p["hand_f"] = _off(SHOULDER_F, 31, -136 if phase == "start" else 48)
        if phase == "start":
            p.update(wpn=start_a, lean=-8.0 if direction == "down" else -5.0,
                     sy=1.0 if direction == "down" else 0.95, mouth="grit",
                     hand_b=(-46, -52) if direction == "down" else (-44, -70), feet=(-21, 16, 0),
                     look=1.5)
        else:
            p.update(wpn=end_a, lean=8.0 if direction == "down" else 7.0,
                     sy=0.98 if direction == "down" else 1.03, mouth="shout",
                     hand_b=(-48, -36) if direction == "down" else (-46, -46), feet=(-22, 30, 0),
                     look=5.0)
            # An upward swing's trail starts below the shoulder, not at the feet.
            p["fx"].append(("swoosh", max(start_a, -70.0) if direction == "up" else start_a, end_a))
    elif kind in ("gun", "wand"):
        p["back_on_weapon"] = kind == "gun"
        if phase == "start":
            if kind == "wand":
                p.update(wpn=118.0 if direction == "down" else -140.0,
                         hand_f=_off(SHOULDER_F, 32, 108 if direction == "down" else -130),
                         lean=-7.0, mouth="grit", hand_b=(-46, -54), look=1.5)
                p["fx"].append(("charge",))
            else:
                # Aim with the arm held out, so the gun clears the face.
                p.update(wpn=a, hand_f=_off(SHOULDER_F, 32, a - 22), lean=-3.0, mouth="grit",
                         look=4.5, feet=(-20, 20, 0))
        else:
            if kind == "wand":
                p.update(wpn=a, hand_f=_off(SHOULDER_F, 36, a), lean=9.0, mouth="shout",
                         hand_b=(-48, -40), feet=(-22, 28, 0), look=5.0)
                p["fx"].append(("magic", a))
            else:
                p.update(wpn=a + 10, hand_f=_off(SHOULDER_F, 28, a - 20), lean=-7.0,
                         mouth="shout", look=4.0, feet=(-24, 22, 0))
                p["fx"].append(("flash", a + 10))
    elif kind in ("throw", "flask"):
        if phase == "start":
            p.update(wpn=0, hand_f=_off(SHOULDER_F, 33, 140 if direction == "down" else -150),
                     lean=-9.0 if direction == "down" else -6.0,
                     sy=1.0 if direction == "down" else 0.95, mouth="grit",
                     hand_b=(-40, -62) if direction == "down" else (-44, -74), look=2.0)
        else:
            p.update(wpn=None, hand_f=_off(SHOULDER_F, 37, a), lean=12.0 if direction == "down" else 7.0,
                     mouth="shout", hand_b=(-50, -40), feet=(-22, 30, 0), look=5.0)
            p["fx"].append(("thrown", a))
    elif kind == "claws":
        if phase == "start":
            p.update(wpn=a + 10, hand_f=_off(SHOULDER_F, 12, a + 170), lean=-7.0, mouth="grit",
                     hand_b=(-20, -52), look=2.5, sy=0.97)
        else:
            p.update(wpn=a, hand_f=_off(SHOULDER_F, 42, a), lean=12.0, mouth="shout",
                     hand_b=(-48, -46), feet=(-22, 32, 0), look=5.0)
            p["fx"].append(("slash", a))
    return p


def _off(pt, r, deg):
    return polar(pt[0], pt[1], r, deg)


def weapon_kind(style):
    return style["weapon"][0]


def weapon_for(style, direction, facing):
    """The weapon a hero strikes with toward a direction: `weapons` in the style may name one
    per "right_up", "up", "left" and so on (most precise first), else the main `weapon`."""
    side = "right" if facing > 0 else "left"
    table = style.get("weapons", {})
    for key in (f"{side}_{direction}", direction, side):
        if key in table:
            return table[key]
    return style["weapon"]


def weapon_opts(w):
    return w[3] if len(w) > 3 else {}


# Muzzle effects by weapon: glow colours (inner, middle, outer) and whether shells fly out.
SHOTS = {
    "fire": ("#fff6c8", "#ffb43a", "#ff7a1a", True),
    "plasma": ("#ffffff", "#7af4ff", "#1aa8e0", False),
    "flux": ("#ffffff", "#9fd4ff", "#3a6aff", False),
    "pink": ("#ffffff", "#ffb0e0", "#ff4aa8", False),
    "rocket": ("#fff6c8", "#ffb43a", "#9a9a9a", False),
    "arrow": None,
}


# ---------------------------------------------------------------- body parts

STALK = [(0, -11), (30, -15), (43, -42), (42, -80), (36, -112), (0, -121), (-36, -112),
         (-42, -80), (-43, -42), (-30, -15)]


def stalk_points(style):
    wx = style.get("stalk_w", 1.0)
    return [(x * wx, y) for x, y in STALK]


def stalk(c):
    s = c.style
    base = s.get("skin", "#f4e3c4")
    pts = stalk_points(s)
    paint = s.get("skin_paint")
    fill = paint(c.doc) if callable(paint) else paint or c.doc.rad(
        [(0, lighten(base, 0.5)), (0.5, base), (1, darken(base, 0.22))],
        cx=0.34, cy=0.3, r=0.85, fx=0.28, fy=0.2)
    parts = [path(smooth_closed(pts), fill=fill, stroke=OUTLINE, stroke_width=OW,
                  stroke_linejoin="round")]
    # The cap's shadow on the top of the stalk.
    parts.append(path(smooth_closed([(-37, -113), (0, -121), (37, -113), (39, -101), (0, -95),
                                     (-39, -101)]),
                      fill=c.doc.lin([(0, darken(base, 0.45), 0.55), (1, darken(base, 0.45), 0)])))
    # A rim light on the side away from the light.
    wx = s.get("stalk_w", 1.0)
    parts.append(path(smooth_open([(c.ts(30 * wx), -22), (c.ts(38 * wx), -50),
                                   (c.ts(36 * wx), -88)]),
                      fill="none", stroke=lighten(base, 0.6), stroke_width=3, stroke_opacity=0.5,
                      stroke_linecap="round"))
    return "".join(parts)


def feet(c):
    s, p = c.style, c.pose
    col = s.get("boots", "#6b4a3a")
    bx, fx, _ = p["feet"]
    out = []
    for x, scale in ((bx, 0.92), (fx, 1.0)):
        out.append(path(smooth_closed([(x - 15 * scale, -2), (x - 13 * scale, -14),
                                       (x + 4, -19 * scale), (x + 19 * scale, -10),
                                       (x + 20 * scale, -2), (x + 3, 1)]),
                        fill=c.doc.shade(col, 0.3, 0.35), stroke=OUTLINE, stroke_width=OW,
                        stroke_linejoin="round"))
        out.append(ellipse(x + 2, -13 * scale, 6, 3, fill="#ffffff", opacity=0.3))
    return "".join(out)


def arm(c, shoulder, hand, colour, width=None):
    width = width or c.style.get("arm_w", 14)
    mx, my = (shoulder[0] + hand[0]) / 2, (shoulder[1] + hand[1]) / 2
    dx, dy = hand[0] - shoulder[0], hand[1] - shoulder[1]
    ln = math.hypot(dx, dy) or 1
    bend = 5.0
    mid = (mx - dy / ln * bend, my + dx / ln * bend)
    return tube([shoulder, mid, hand], width, colour, OUTLINE, OW, highlight=lighten(colour, 0.5))


def hand(c, pos, r=9.5):
    col = c.style.get("glove", c.style.get("skin", "#f4e3c4"))
    return circle(pos[0], pos[1], r, fill=c.doc.shade(col, 0.4, 0.25), stroke=OUTLINE,
                  stroke_width=OW)


# ---------------------------------------------------------------- face


def eyes(c, y=-87, kind=None, colour="#2a1a14"):
    kind = kind or c.style.get("eyes", "round")
    p = c.pose
    fx = p["look"]
    out = []
    for ex in (-13, 14):
        x = ex + fx
        if kind == "happy" and p["phase"] == "idle":
            out.append(path(f"M{x - 7} {y + 2}Q{x} {y - 8} {x + 7} {y + 2}", fill="none",
                            stroke=OUTLINE, stroke_width=4, stroke_linecap="round"))
            continue
        out.append(ellipse(x, y, 8.5, 11, fill="#ffffff", stroke=OUTLINE, stroke_width=2.5))
        px = x + fx * 0.55
        out.append(ellipse(px, y + 1, 5.6, 7.6, fill=c.doc.rad([(0, lighten(colour, 0.35)),
                                                                (1, colour)])))
        out.append(circle(px - 2, y - 3, 2.3, fill="#ffffff"))
        if kind == "lashes":
            side = 1 if ex > 0 else -1
            out.append(path(f"M{x - 8} {y - 6}Q{x} {y - 15} {x + 8} {y - 6}", fill="none",
                            stroke=OUTLINE, stroke_width=3.2, stroke_linecap="round"))
            ox = x + side * 8
            out.append(path(f"M{ox} {y - 7}l{side * 5} -4M{ox - side * 2} {y - 10}l{side * 4} -5",
                            fill="none", stroke=OUTLINE, stroke_width=2.4, stroke_linecap="round"))
    return "".join(out)


def brows(c, y=-99, colour=None, thick=4.5):
    colour = colour or OUTLINE
    fx = c.pose["look"]
    mood = c.pose["brows"]
    out = []
    for ex in (-13, 14):
        x = ex + fx
        inner = 1 if ex < 0 else -1  # direction towards the nose
        if mood == "angry":
            d = f"M{x - inner * 8} {y - 3}L{x + inner * 7} {y + 3}"
        else:
            d = f"M{x - 7} {y + 1}Q{x} {y - 4} {x + 7} {y + 1}"
        out.append(path(d, fill="none", stroke=colour, stroke_width=thick, stroke_linecap="round"))
    return "".join(out)


def mouth(c, y=-66, kind=None):
    kind = kind or c.pose["mouth"]
    x = c.pose["look"] * 0.8
    if kind == "smile":
        return path(f"M{x - 9} {y - 2}Q{x} {y + 8} {x + 9} {y - 2}", fill="none", stroke=OUTLINE,
                    stroke_width=3.5, stroke_linecap="round")
    if kind == "grit":
        return "".join([
            path(f"M{x - 10} {y - 4}H{x + 10}Q{x + 12} {y + 4} {x + 8} {y + 5}H{x - 8}"
                 f"Q{x - 12} {y + 4} {x - 10} {y - 4}Z", fill="#ffffff", stroke=OUTLINE,
                 stroke_width=2.8, stroke_linejoin="round"),
            path(f"M{x - 10} {y + 0.5}H{x + 10}M{x - 3} {y - 4}V{y + 5}M{x + 4} {y - 4}V{y + 5}",
                 stroke=OUTLINE, stroke_width=1.6, fill="none")])
    # shout: an open mouth with a tongue
    return "".join([
        path(f"M{x - 10} {y - 5}Q{x} {y - 8} {x + 10} {y - 5}Q{x + 9} {y + 10} {x} {y + 10}"
             f"Q{x - 9} {y + 10} {x - 10} {y - 5}Z", fill="#5a1a22", stroke=OUTLINE,
             stroke_width=2.8, stroke_linejoin="round"),
        ellipse(x + 1, y + 5, 5.5, 3.2, fill="#e8707a"),
        path(f"M{x - 8} {y - 4.5}Q{x} {y - 6.5} {x + 8} {y - 4.5}V{y - 2}H{x - 8}Z",
             fill="#ffffff")])


def cheeks(c, y=-75, colour="#ff8a8a", opacity=0.45):
    fx = c.pose["look"]
    return "".join(ellipse(fx + ex, y, 7, 4.2, fill=colour, opacity=opacity) for ex in (-24, 25))


def default_face(c):
    return eyes(c) + brows(c) + cheeks(c) + mouth(c)


# ---------------------------------------------------------------- cap helpers


def dome(c, colour, w=172, h=90, rim=RIM_Y, bottom=9, light=0.42, shadow=0.32, paint=None):
    """The classic cap dome with its gill band underneath and a top-left highlight."""
    hw = w / 2
    pts = [(-hw, rim + 1), (-hw * 0.94, rim - h * 0.26), (-hw * 0.7, rim - h * 0.66),
           (-hw * 0.36, rim - h * 0.92), (0, rim - h), (hw * 0.36, rim - h * 0.92),
           (hw * 0.7, rim - h * 0.66), (hw * 0.94, rim - h * 0.26), (hw, rim + 1),
           (hw * 0.55, rim + bottom), (0, rim + bottom + 1.5), (-hw * 0.55, rim + bottom)]
    gill = ellipse(0, rim + bottom * 0.5, hw * 0.8, 9, fill=darken(c.style.get("skin", "#f4e3c4"), 0.25),
                   stroke=OUTLINE, stroke_width=OW)
    fill = paint or c.doc.rad([(0, lighten(colour, light)), (0.5, colour), (1, darken(colour, shadow))],
                              cx=0.36, cy=0.22, r=0.78, fx=0.3, fy=0.12)
    body = path(smooth_closed(pts, 0.9), fill=fill, stroke=OUTLINE, stroke_width=OW,
                stroke_linejoin="round")
    rimshade = path(smooth_open([(-hw * 0.92, rim - 2), (-hw * 0.5, rim + bottom - 3),
                                 (0, rim + bottom - 2), (hw * 0.5, rim + bottom - 3),
                                 (hw * 0.92, rim - 2)]),
                    fill="none", stroke=darken(colour, 0.35), stroke_width=5, stroke_opacity=0.55,
                    stroke_linecap="round")
    hi = path(smooth_closed([(-hw * 0.62, rim - h * 0.5), (-hw * 0.36, rim - h * 0.84),
                             (-hw * 0.02, rim - h * 0.93), (-hw * 0.3, rim - h * 0.74),
                             (-hw * 0.52, rim - h * 0.44)]),
              fill="#ffffff", opacity=0.38)
    return gill + body + rimshade + hi


def spot(c, x, y, rx, ry, colour="#fff8ee", tilt=0):
    return ellipse(c.ts(x), y, rx, ry, fill=c.doc.rad([(0, "#ffffff"), (0.7, colour),
                                                      (1, darken(colour, 0.12))], cx=0.4, cy=0.35),
                   stroke=darken(colour, 0.35), stroke_width=1.6,
                   transform=rot(tilt * (-1 if c.left_drawn else 1), c.ts(x), y) if tilt else None)


# ---------------------------------------------------------------- effects


def swoosh(c, a0, a1, colour):
    """A crescent trail of the weapon tip around the front shoulder, thick at the end: a
    coloured body, a white core and a fine dark edge so it reads on light and dark ground."""
    sx, sy = SHOULDER_F
    reach = 24 + c.pose["weapon"][1] * 0.86

    def crescent(r_out, thick, t0=0.0):
        n = 24
        outer, inner = [], []
        for i in range(n + 1):
            t = t0 + (1 - t0) * i / n
            a = a0 + (a1 - a0) * t
            outer.append(polar(sx, sy, r_out, a))
            inner.append(polar(sx, sy, r_out - thick * (t ** 1.3), a))
        return outer + inner[::-1]

    p0, p1 = polar(sx, sy, reach, a0), polar(sx, sy, reach, a1)
    body = c.doc.lin([(0, colour, 0), (0.6, colour, 0.6), (1, colour, 0.95)],
                     x1=p0[0], y1=p0[1], x2=p1[0], y2=p1[1], user=True)
    core = c.doc.lin([(0, "#ffffff", 0), (0.7, "#ffffff", 0.7), (1, "#ffffff", 1)],
                     x1=p0[0], y1=p0[1], x2=p1[0], y2=p1[1], user=True)
    edge = c.doc.lin([(0, OUTLINE, 0), (1, OUTLINE, 0.45)],
                     x1=p0[0], y1=p0[1], x2=p1[0], y2=p1[1], user=True)
    return "".join([
        polygon(crescent(reach + 8, 34), fill=body, stroke=edge, stroke_width=1.5),
        polygon(crescent(reach + 4, 16, 0.25), fill=core),
    ])


def flash(c, tip, deg, shot="fire"):
    x, y = tip
    inner, mid, outer, _ = SHOTS[shot]
    pts = []
    for i in range(14):
        r = (24 if i % 4 == 0 else 15) if i % 2 == 0 else 7
        a = math.radians(i * 360 / 14)
        pts.append((r * math.cos(a), r * math.sin(a)))
    glow = c.doc.rad([(0, inner, 0.9), (0.5, mid, 0.5), (1, outer, 0)])
    tracer_end = polar(x, y, 80, deg)
    return "".join([
        circle(x, y, 30, fill=glow),
        path(f"M{x} {y - 2}L{tracer_end[0]} {tracer_end[1]}L{x} {y + 2}Z", fill=lighten(mid, 0.5),
             opacity=0.8, transform=None),
        g(polygon(pts, fill=lighten(mid, 0.2), stroke=outer, stroke_width=2),
          transform=f"{tr(x, y)} rotate({-deg}) scale(1.3 0.8)"),
        circle(x, y, 7, fill="#ffffff"),
    ])


def casing(x, y, deg=30):
    return g(rect_casing(), transform=f"{tr(x, y)} rotate({deg})")


def rect_casing():
    return (path("M-5 -2.5H4Q6 -2.5 6 0Q6 2.5 4 2.5H-5Z", fill="#e8b83a", stroke=OUTLINE,
                 stroke_width=1.4))


def sparkle(x, y, r, colour="#fff6a8", opacity=1.0):
    pts = [(x, y - r), (x + r * 0.22, y - r * 0.22), (x + r, y), (x + r * 0.22, y + r * 0.22),
           (x, y + r), (x - r * 0.22, y + r * 0.22), (x - r, y), (x - r * 0.22, y - r * 0.22)]
    return polygon(pts, fill=colour, opacity=opacity)


def speed_lines(c, origin, deg, colour="#ffffff"):
    out = []
    for i, off in enumerate((-10, 0, 10)):
        a = math.radians(deg)
        nx, ny = -math.sin(a) * off, -math.cos(a) * off
        p0 = polar(origin[0] + nx, origin[1] + ny, -10 - i * 6, deg)
        p1 = polar(origin[0] + nx, origin[1] + ny, -42 - i * 4, deg)
        out.append(path(f"M{p0[0]:.1f} {p0[1]:.1f}L{p1[0]:.1f} {p1[1]:.1f}", stroke=colour,
                        stroke_width=3, stroke_linecap="round", stroke_opacity=0.75, fill="none"))
    return "".join(out)


# ---------------------------------------------------------------- assembly


def draw_hero(doc, style, pose, facing=1, true_side=False):
    """One picture of a hero as a group at the origin (the pivot between the feet)."""
    doc.flip = facing < 0 and true_side
    c = Ctx(doc, style, pose, facing, true_side)
    wpn = pose.setdefault("weapon", style["weapon"])
    kind, length = wpn[0], wpn[1]
    opts = weapon_opts(wpn)
    sleeve = style.get("sleeve", style.get("skin", "#f4e3c4"))
    wpn_draw = getattr(weapons, wpn[2])
    accent = style.get("accent", "#ffe27a")

    upper = []
    if style.get("back"):
        upper.append(style["back"](c))
    if c.left_drawn and style.get("back_left"):
        upper.append(style["back_left"](c))
    hb = pose["hand_b"]
    hf = pose["hand_f"]
    ang = pose["wpn"]
    grip_b = None
    if pose["back_on_weapon"] and ang is not None:
        fore = opts.get("foregrip", style.get("foregrip", 34))
        grip_b = polar(hf[0], hf[1], fore, ang)
        hb = grip_b
    upper.append(arm(c, SHOULDER_B, hb, darken(sleeve, 0.12)))
    if grip_b is None:
        upper.append(hand(c, hb))
    upper.append(stalk(c))
    if style.get("outfit"):
        upper.append(style["outfit"](c))
    upper.append(style.get("face", default_face)(c))
    upper.append(style["cap"](c))
    if style.get("over_cap"):
        upper.append(style["over_cap"](c))
    for fx in pose["fx"]:
        if fx[0] == "swoosh":
            upper.append(swoosh(c, fx[1], fx[2], accent))
    if ang is not None and kind not in ("blade", "throw", "flask"):
        flip_y = math.cos(math.radians(ang)) < -0.05
        upper.append(g(wpn_draw(c, pose), transform=f"{tr(*hf)} rotate({-ang:.1f})"
                       + (" scale(1 -1)" if flip_y else "")))
    if kind == "blade" and ang is not None:
        upper.append(g(wpn_draw(c, pose), transform=f"{tr(*hf)} rotate({-ang:.1f})"))
    upper.append(arm(c, SHOULDER_F, hf, sleeve))
    if kind != "blade":
        upper.append(hand(c, hf))
    if grip_b is not None:
        upper.append(hand(c, grip_b))
    if style.get("front"):
        upper.append(style["front"](c))
    if kind in ("throw", "flask") and ang is not None:
        upper.append(g(wpn_draw(c, pose), transform=tr(hf[0], hf[1] - 8)))
    for fx in pose["fx"]:
        if fx[0] == "flash":
            tip = polar(hf[0], hf[1], length, fx[1])
            shot = opts.get("shot", "fire")
            if shot == "arrow":
                at = polar(tip[0], tip[1], 34, fx[1])
                upper.append(speed_lines(c, at, fx[1], "#ffffff"))
                upper.append(g(weapons.arrow(c, pose), transform=f"{tr(*at)} rotate({-fx[1]:.1f})"))
                continue
            if shot == "rocket":
                back = polar(hf[0], hf[1], -56, fx[1])
                upper.append(circle(back[0], back[1], 22, fill=doc.rad([(0, "#e8e8e8", 0.85),
                                                                       (1, "#9a9a9a", 0)])))
                at = polar(tip[0], tip[1], 6, fx[1])
                upper.append(g(weapons.rocket(c, pose),
                               transform=f"{tr(*at)} rotate({-fx[1]:.1f}) scale(1.25)"))
            upper.append(flash(c, tip, fx[1], shot))
            if SHOTS[shot][3]:
                upper.append(casing(hf[0] - 8, hf[1] - 30, 40))
                upper.append(casing(hf[0] - 20, hf[1] - 44, -20))
        elif fx[0] == "thrown":
            at = polar(SHOULDER_F[0], SHOULDER_F[1], 98, fx[1])
            upper.append(speed_lines(c, at, fx[1], "#ffffff"))
            upper.append(g(wpn_draw(c, pose), transform=f"{tr(*at)} rotate({-fx[1] * 0.6:.1f})"))
        elif fx[0] == "charge":
            tip = polar(hf[0], hf[1], length, pose["wpn"])
            upper.append(circle(tip[0], tip[1], 18, fill=doc.rad([(0, "#ffffff", 0.9),
                                                                 (1, accent, 0)])))
        elif fx[0] == "magic":
            tip = polar(hf[0], hf[1], length, fx[1])
            upper.append(circle(tip[0], tip[1], 26, fill=doc.rad([(0, "#ffffff", 0.95),
                                                                 (0.4, accent, 0.6),
                                                                 (1, accent, 0)])))
            for i, (r, s) in enumerate(((18, 9), (34, 7), (48, 5.5))):
                q = polar(tip[0], tip[1], r, fx[1] + (12 if i % 2 else -12))
                upper.append(sparkle(q[0], q[1], s, "#ffffff"))
        elif fx[0] == "slash":
            tip = polar(hf[0], hf[1], length, fx[1])
            upper.append(speed_lines(c, tip, fx[1], "#ffffff"))

    lean, sy = pose["lean"], pose["sy"]
    body_tf = f"{rot(lean, *HIP)} translate(0 {HIP[1]}) scale(1 {sy}) translate(0 {-HIP[1]})"
    parts = [feet(c), g(upper, transform=body_tf)]
    out = g(parts, transform="scale(-1 1)" if facing < 0 else None)
    doc.flip = False
    return out
