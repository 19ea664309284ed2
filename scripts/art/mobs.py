"""The ordinary mobs: butterflies, centipede, mosquito, snail, spiders, swamp monster, firefly
and wisp. Every mob has four pictures on one canvas: two move frames, an attack pose and a
white hit-flash pose, all facing right (the engine mirrors them for the left side).

Drawing frame of a mob: the origin is the mob's pivot (the middle of the body for fliers and
spiders, the ground under the body for crawlers), +x is the way it faces, y grows downwards.
A pose is a dict: `phase` 0/1 (the two move frames), `attack`, `hit`.
"""

import math

from svgkit import Text
from drawkit import (OUTLINE, Pal, blob, oval, gloss, ring_glow, limb, jointed_leg, eye, fangs,
                     rot_about, scale_about, circle, ellipse, g, lighten, darken, mix, outline_of,
                     path, polygon, smooth_closed, smooth_open, tr, fmt)


def _line(pal):
    return mix(OUTLINE, "#ffffff", 0.3) if pal.hit else OUTLINE


def _tilt(pose, attack=10.0, hit=-12.0):
    if pose["attack"]:
        return attack
    if pose["hit"]:
        return hit
    return 0.0


# ---------------------------------------------------------------- butterflies

def _wing(doc, pts, base, edge, pal, ow=3.2, far=False):
    """A wing: a gradient from the body outwards with a darker border band."""
    col, rim = (darken(base, 0.22), darken(edge, 0.22)) if far else (base, edge)
    fill = doc.rad([(0, lighten(col, 0.35)), (0.55, col), (1, rim)], cx=0.85, cy=0.85, r=1.0)
    line = outline_of(rim) if not pal.hit else mix(outline_of(rim), "#ffffff", 0.3)
    return path(smooth_closed(pts, 0.9), fill=fill, stroke=line, stroke_width=ow,
                stroke_linejoin="round")


def butterfly(doc, pose, pal, kind):
    green = kind == "green"
    lean = _tilt(pose, 14.0, -14.0)
    flap = pose["phase"]
    hinge = (-2.0, -6.0)
    # Wings up in frame 1, swept down in frame 2; pushed back in the attack.
    fore_deg = 4.0 if flap == 0 else -34.0
    hind_deg = 2.0 if flap == 0 else -20.0
    sx = 1.0 if flap == 0 else 0.82
    if pose["attack"]:
        fore_deg, hind_deg, sx = -26.0, -14.0, 0.9

    if green:
        fore = [(0, 0), (-4, -40), (-30, -72), (-66, -74), (-74, -46), (-46, -14)]
        hind = [(0, 0), (-30, 6), (-56, 26), (-70, 58), (-52, 50), (-34, 52), (-10, 22)]
    else:
        fore = [(0, 0), (-8, -44), (-40, -76), (-76, -70), (-70, -36), (-34, -6)]
        hind = [(0, 0), (-30, 8), (-60, 30), (-54, 56), (-24, 48), (-6, 16)]

    def wings(far):
        dx, dy = (10.0, -8.0) if far else (0.0, 0.0)
        base, edge = pal["wing"], pal["edge"]
        tf = (f"translate({fmt(hinge[0] + dx)} {fmt(hinge[1] + dy)}) ")
        out = []
        for pts, deg in ((hind, hind_deg), (fore, fore_deg)):
            shape = _wing(doc, pts, base, edge, pal, far=far)
            deco = []
            if not far:
                inner = [(x * 0.58, y * 0.58) for x, y in pts]
                deco.append(path(smooth_closed(inner, 0.9), fill=lighten(base, 0.35),
                                 opacity=0.55))
                if pts is fore:
                    tip = pts[3]
                    if green:
                        hx, hy = tip[0] * 0.62, tip[1] * 0.62
                        deco.append(path(
                            f"M{fmt(hx)} {fmt(hy + 9)}C{fmt(hx - 15)} {fmt(hy - 2)} {fmt(hx - 7)} "
                            f"{fmt(hy - 14)} {fmt(hx)} {fmt(hy - 6)}C{fmt(hx + 7)} {fmt(hy - 14)} "
                            f"{fmt(hx + 15)} {fmt(hy - 2)} {fmt(hx)} {fmt(hy + 9)}Z",
                            fill=pal["mark"], stroke=darken(pal["mark"], 0.35), stroke_width=1.6))
                    else:
                        deco.append(path(smooth_closed([(tip[0] + 4, tip[1] + 2),
                                                        (tip[0] + 26, tip[1] - 4),
                                                        (tip[0] + 20, tip[1] + 18),
                                                        (tip[0] + 4, tip[1] + 26)], 0.9),
                                         fill=pal["mark"]))
                        for k, (mx, my) in enumerate(((-58, -64), (-68, -52), (-48, -70))):
                            deco.append(circle(mx, my, 3.2 - k * 0.5, fill="#fff6dc"))
                else:
                    ex, ey = pts[3][0] * 0.62, pts[3][1] * 0.62
                    deco.append(circle(ex, ey, 8.5, fill=pal["mark"], stroke=lighten(base, 0.5),
                                       stroke_width=3))
                    deco.append(circle(ex - 2, ey - 2, 2.6, fill="#ffffff"))
            out.append(g([shape, *deco],
                         transform=tf + rot_about(deg) + f" scale({fmt(sx)} 1)"))
        return "".join(out)

    body_col, line = pal["body"], _line(pal)
    abdomen = blob(doc, [(6, -2), (-8, 8), (-34, 24), (-48, 30), (-42, 20), (-20, 2)], body_col,
                   pal, ow=3.0)
    stripes = "".join(path(f"M{fmt(-10 - 9 * i)} {fmt(6 + 5.5 * i)}l{fmt(6)} {fmt(-8)}",
                           stroke=lighten(body_col, 0.3), stroke_width=2.2, stroke_linecap="round",
                           opacity=0.7) for i in range(3))
    thorax = oval(doc, 6, -4, 15, 12, body_col, pal, ow=3.0, deg=-20)
    fuzz = "".join(circle(6 + 12 * math.cos(a), -4 + 10 * math.sin(a), 3.2,
                          fill=lighten(body_col, 0.25)) for a in (-2.6, -1.9, -1.2))
    legs = "".join(limb([(6 + 7 * i, 4), (10 + 8 * i, 16), (6 + 9 * i, 26 - 2 * i)], 2.2,
                        darken(body_col, 0.1), pal, ow=1.6) for i in range(3))
    hx, hy = 27.0, -13.0
    head = oval(doc, hx, hy, 17, 16, pal["head"], pal, ow=3.0)
    ant_tip1, ant_tip2 = (hx + 26, hy - 42), (hx + 8, hy - 46)
    antennae = "".join(limb([(hx + 4, hy - 12), (tx - 10, ty + 14), tx_ty], 2.0, body_col, pal,
                            ow=1.4) + circle(*tx_ty, 4.2, fill=pal["edge"], stroke=line,
                                             stroke_width=2)
                       for tx, ty, tx_ty in ((ant_tip1[0], ant_tip1[1], ant_tip1),
                                             (ant_tip2[0], ant_tip2[1], ant_tip2)))
    if pose["hit"]:
        face = eye(hx + 6, hy - 1, 9, closed=True, line=line) + eye(hx + 17, hy - 2, 6, closed=True,
                                                                    line=line)
    elif green:
        face = (eye(hx + 17, hy - 3, 6.2, look=(0.35, 0.1), line=line, ow=2.2) +
                eye(hx + 6, hy - 2, 8.5, look=(0.35, 0.1), line=line) +
                ellipse(hx + 3, hy + 8, 4.5, 2.6, fill="#ff8fa8", opacity=0.7) +
                path(f"M{fmt(hx + 10)} {fmt(hy + 8)}q4 4 9 -1", fill="none", stroke=line,
                     stroke_width=2.2, stroke_linecap="round"))
    else:
        brow = 24.0 if pose["attack"] else 16.0
        face = (eye(hx + 17, hy - 3, 6.2, look=(0.4, 0.15), line=line, brow=-brow,
                    brow_colour=line, ow=2.2) +
                eye(hx + 6, hy - 2, 8.5, look=(0.4, 0.15), line=line, brow=brow,
                    brow_colour=line))
        if pose["attack"]:
            face += path(f"M{fmt(hx + 6)} {fmt(hy + 9)}q7 7 13 -1z", fill="#5a1624", stroke=line,
                         stroke_width=2) + fangs(hx + 9, hy + 9, 4.5, n=2, gap=6)
        else:
            face += path(f"M{fmt(hx + 7)} {fmt(hy + 10)}q6 -3 11 1", fill="none", stroke=line,
                         stroke_width=2.2, stroke_linecap="round") + fangs(hx + 10, hy + 10, 3.6,
                                                                           n=2, gap=5.5)
    parts = [wings(True), legs, abdomen, stripes, thorax, fuzz, wings(False), antennae, head,
             gloss(hx - 5, hy - 7, 6, 3.5), face]
    return g(parts, transform=rot_about(lean))


# ---------------------------------------------------------------- centipede

def centipede(doc, pose, pal):
    ph = pose["phase"]
    line = _line(pal)
    n = 7
    segs = []
    rear = 0.0
    for i in range(n):
        t = i / (n - 1)
        x = -112 + t * 178
        wave = math.sin(t * 5.2 + ph * math.pi) * 5.0
        y = -30 + wave
        if pose["attack"]:
            y -= max(0.0, t - 0.55) * 70
        if pose["hit"]:
            x = -112 + t * 165
        segs.append((x, y, 21 - 3.5 * (1 - t) ** 2))
    hx, hy = segs[-1][0] + 30, segs[-1][1] - 6
    if pose["attack"]:
        hx, hy = hx - 4, hy - 26
    if pose["hit"]:
        hx, hy = hx - 10, hy + 4
    far_legs, near_legs = [], []
    for i, (x, y, r) in enumerate(segs):
        for side, store in ((0, far_legs), (1, near_legs)):
            swing = (1 if (i + ph + side) % 2 == 0 else -1) * 8.0
            hip = (x + (4 if side else -4), y + r * 0.5)
            foot_y = -2.0 if not (pose["attack"] and i >= 5) else y + 30
            knee = (x + swing * 0.5 + (8 if side else 2), y + r + 4 - (4 if side else 8))
            foot = (x + swing + (6 if side else 0), foot_y)
            col = pal["leg"] if side else darken(pal["leg"], 0.25)
            store.append(jointed_leg(hip, knee, foot, 4.2, col, pal, ow=2.0))
    parts = ["".join(far_legs)]
    # Tail prongs behind the last segment.
    tx, ty, tr_ = segs[0]
    parts.append(limb([(tx - 4, ty), (tx - 24, ty - 10), (tx - 34, ty - 22)], 4.5, pal["leg"], pal))
    parts.append(limb([(tx - 4, ty + 4), (tx - 26, ty + 6), (tx - 38, ty)], 4.5, pal["leg"], pal))
    for i, (x, y, r) in enumerate(segs):
        col = pal["body"] if i % 2 == 0 else pal["body2"]
        parts.append(oval(doc, x, y, r + 3, r, col, pal, ow=3.2))
        parts.append(ellipse(x - 2, y - r * 0.45, r * 0.55, r * 0.22, fill=pal["spot"],
                             opacity=0.85))
    parts.append("".join(near_legs))
    # Head with long antennae and hooked pincers.
    open_ = 1.0 if pose["attack"] else 0.35
    for k, sgn in ((0, -1), (1, 1)):
        parts.append(limb([(hx + 16, hy + 8), (hx + 34, hy + 8 + sgn * 12 * open_),
                           (hx + 44, hy + 10 + sgn * 16 * open_), (hx + 38, hy + 14)], 5.0,
                          darken(pal["leg"], 0.2 * (1 - k)), pal, ow=2.0))
    parts.append(limb([(hx + 4, hy - 18), (hx + 14, hy - 46), (hx + 40, hy - 60)], 2.6,
                      pal["body2"], pal, ow=1.6))
    parts.append(limb([(hx - 6, hy - 18), (hx - 6, hy - 48), (hx + 12, hy - 70)], 2.6,
                      darken(pal["body2"], 0.2), pal, ow=1.6))
    parts.append(oval(doc, hx, hy, 26, 23, pal["head"], pal, ow=3.4))
    parts.append(gloss(hx - 8, hy - 11, 9, 4.5))
    if pose["hit"]:
        parts.append(eye(hx + 6, hy - 4, 9, closed=True, line=line))
    else:
        brow = 26.0 if pose["attack"] else 18.0
        parts.append(eye(hx + 12, hy - 5, 6.5, look=(0.45, 0.1), brow=-brow, line=line,
                         brow_colour=line, ow=2.2))
        parts.append(eye(hx + 2, hy - 4, 9, look=(0.45, 0.1), brow=brow, line=line,
                         brow_colour=line))
        if pose["attack"]:
            parts.append(path(f"M{fmt(hx + 6)} {fmt(hy + 9)}q8 9 16 0z", fill="#4a1020",
                              stroke=line, stroke_width=2))
    return "".join(parts)


# ---------------------------------------------------------------- mosquito

def mosquito(doc, pose, pal):
    ph = pose["phase"]
    lean = _tilt(pose, 16.0, -12.0)
    line = _line(pal)
    wing_deg = 6.0 if ph == 0 else -30.0
    if pose["attack"]:
        wing_deg = -18.0
    wing_fill = doc.lin([(0, "#ffffff", 0.75), (1, pal["wing"], 0.35)], 0, 0, 1, 1)

    def wing(dx, deg, far):
        return g(path(smooth_closed([(0, 0), (-18, -22), (-58, -44), (-74, -40), (-50, -16)], 0.9),
                      fill=wing_fill, stroke=mix(line, pal["wing"], 0.45), stroke_width=2.2,
                      opacity=0.75 if far else 1.0) +
                 path("M-6 -4L-56 -36", stroke=mix(line, "#ffffff", 0.3), stroke_width=1.2,
                      opacity=0.5),
                 transform=f"translate({fmt(dx)} -10) " + rot_about(deg))
    legs = []
    for i, (hip, knee, foot) in enumerate((((-2, 8), (-34, 20), (-52, 60)),
                                           ((4, 10), (-6, 36), (-18, 70)),
                                           ((10, 8), (34, 28), (40, 64)))):
        sw = 4.0 if (i + ph) % 2 else -4.0
        legs.append(jointed_leg(hip, (knee[0] + sw, knee[1]), (foot[0] + sw * 1.5, foot[1]), 2.4,
                                pal["leg"], pal, ow=1.4))
    abdomen = []
    for i in range(4):
        cx, cy = -16 - 15 * i, 8 + 5.5 * i
        col = pal["body"] if i % 2 == 0 else pal["stripe"]
        abdomen.append(oval(doc, cx, cy, 13 - i * 0.6, 11 - i * 1.2, col, pal, ow=2.8, deg=18))
    hx, hy = 24.0, -6.0
    sting_end = (80, 30) if pose["attack"] else (70, 24)
    parts = [wing(6, wing_deg - 12, True), "".join(legs[:1]), "".join(reversed(abdomen)),
             oval(doc, 2, -2, 18, 15, pal["body"], pal, ow=3.0),
             gloss(-4, -9, 7, 3.5),
             limb([(hx + 10, hy + 6), sting_end], 2.6, pal["nose"], pal, ow=1.6),
             "".join(legs[1:]),
             oval(doc, hx, hy, 14, 13, pal["head"], pal, ow=3.0),
             wing(-2, wing_deg, False)]
    parts.append(limb([(hx + 2, hy - 10), (hx + 14, hy - 30), (hx + 30, hy - 36)], 1.8,
                      pal["stripe"], pal, ow=1.2))
    if pose["hit"]:
        parts.append(eye(hx + 4, hy - 2, 8, closed=True, line=line))
    else:
        brow = 26.0 if pose["attack"] else 18.0
        parts.append(eye(hx + 4, hy - 2, 8.5, look=(0.45, 0.2), iris=pal["eye"], brow=brow,
                         line=line, brow_colour=line))
    return g(parts, transform=rot_about(lean))


# ---------------------------------------------------------------- snail

def _spiral(cx, cy, r, turns=2.2, step=14):
    pts = []
    total = int(turns * step)
    for i in range(total + 1):
        t = i / total
        a = t * turns * 2 * math.pi
        rr = r * (1 - t * 0.92)
        pts.append((cx + rr * math.cos(a + math.pi), cy + rr * math.sin(a + math.pi)))
    return smooth_open(pts)


def snail(doc, pose, pal):
    ph = pose["phase"]
    line = _line(pal)
    stretch = 10.0 if ph == 1 else 0.0
    lunge = 14.0 if pose["attack"] else (-8.0 if pose["hit"] else 0.0)
    front = 86 + stretch + lunge
    neck_x = 52 + stretch * 0.6 + lunge
    body = [(-84, -2), (-60, -20), (-10, -22), (neck_x - 14, -30), (neck_x - 6, -70),
            (neck_x + 18, -84), (front - 8, -70), (front, -30), (front + 2, -8), (front - 14, -1)]
    parts = []
    # Eye stalks: the far one behind the body, the near one in front of it.
    stalks = []
    for k, (bx, tx, ty) in enumerate(((neck_x + 14, neck_x + 22, -128),
                                      (neck_x + 28, neck_x + 48, -122))):
        if pose["hit"]:
            ty += 18
            tx -= 8
        stalks.append((limb([(bx, -76), (tx - 2, ty + 20), (tx, ty)], 6.5,
                            pal["body"] if k else darken(pal["body"], 0.12), pal, ow=2.2),
                       (tx, ty)))
    parts.append(stalks[0][0])
    parts.append(blob(doc, body, pal["body"], pal, ow=3.4, tension=0.9))
    parts.append(path(smooth_open([(-70, -6), (0, -8), (front - 20, -8)]), fill="none",
                      stroke=lighten(pal["body"], 0.35), stroke_width=4, stroke_linecap="round",
                      opacity=0.6))
    # Shell.
    sx, sy, sr = -14.0 - stretch * 0.3, -64.0 - (3 if ph else 0), 52.0
    parts.append(circle(sx, sy, sr, fill=doc.shade(pal["shell"], 0.4, 0.35),
                        stroke=outline_of(pal["shell"]) if not pal.hit else line,
                        stroke_width=3.6))
    parts.append(path(_spiral(sx + 4, sy + 2, sr * 0.88), fill="none", stroke=pal["spiral"],
                      stroke_width=7, stroke_linecap="round"))
    parts.append(path(_spiral(sx + 4, sy + 2, sr * 0.88), fill="none",
                      stroke=darken(pal["shell"], 0.35), stroke_width=2.2, stroke_linecap="round",
                      transform=tr(2.5, 3)))
    parts.append(gloss(sx - 20, sy - 26, 16, 7, opacity=0.55))
    parts.append(stalks[1][0])
    for k, (ex, ey) in enumerate(s[1] for s in stalks):
        r = 8.0 if k else 6.5
        if pose["hit"]:
            parts.append(circle(ex, ey, r, fill=pal["body"], stroke=line, stroke_width=2.2))
            parts.append(eye(ex, ey, r * 0.8, closed=True, line=line))
        else:
            brow = 24.0 if pose["attack"] else 14.0
            parts.append(eye(ex, ey, r, look=(0.45, 0.25), brow=brow if k else -brow, line=line,
                             brow_colour=line, ow=2.2))
    mx, my = front - 8, -44
    if pose["attack"]:
        parts.append(path(f"M{fmt(mx - 14)} {fmt(my)}q8 12 16 0z", fill="#4a1424", stroke=line,
                          stroke_width=2.2))
    else:
        parts.append(path(f"M{fmt(mx - 14)} {fmt(my + 2)}q7 -5 13 0", fill="none", stroke=line,
                          stroke_width=2.4, stroke_linecap="round"))
    parts.append(ellipse(mx - 18, my - 8, 5, 3, fill="#ff8fb0", opacity=0.5))
    return "".join(parts)


# ---------------------------------------------------------------- spiders

def spider(doc, pose, pal, kind):
    ph = pose["phase"]
    line = _line(pal)
    green = kind == "green"
    lean = _tilt(pose, -6.0, 8.0)
    hx, hy = 26.0, 6.0
    # Eight arched legs, four each side, from the back pair to the front pair. All of them hang
    # behind the head so the face stays clear; the far side is darker and tucked in.
    legs_far, legs_near = [], []
    spans = ((-80, 52), (-46, 60), (44, 60), (86, 50)) if not green else \
        ((-92, 56), (-54, 64), (50, 64), (98, 52))
    for side, store in ((0, legs_far), (1, legs_near)):
        for i, (fx, fy) in enumerate(spans):
            up = (i + side + ph) % 2 == 0
            hip = (hx - 14 + i * 9, hy + 2)
            fx = fx if side else fx * 0.78 + 12
            fx += (6 if up else -6) * (1 if fx > hip[0] else -1)
            knee = (hip[0] + (fx - hip[0]) * 0.42, hy - 46 - (8 if i in (1, 2) else 0)
                    - (8 if up else 0) + (0 if side else 6))
            ankle = (hip[0] + (fx - hip[0]) * 0.86, hy + 6 - (6 if up else 0))
            foot = (fx, fy - (10 if up else 0) - (0 if side else 6))
            if pose["attack"] and i == 3:
                knee, ankle, foot = (hip[0] + 24, hy - 64), (hip[0] + 54, hy - 76), \
                    (hip[0] + 66, hy - 62)
            if pose["hit"]:
                knee = (knee[0] * 0.9, knee[1] + 14)
                foot = (foot[0] * 0.85, foot[1] - 8)
            col = pal["leg"] if side else darken(pal["leg"], 0.3)
            width = (6.5 if not green else 5.5) * (1.0 if side else 0.85)
            leg = limb([hip, knee, ankle, foot], width, col, pal, ow=2.2)
            if green:
                leg += circle(*knee, 4.2, fill=pal["mark"], stroke=line, stroke_width=1.6)
            store.append(leg)
    parts = ["".join(legs_far)]
    # Abdomen: gray is round and fuzzy, green is a spiky teardrop.
    ax, ay = -34.0, -10.0
    if green:
        pts = [(ax + 34, ay + 20), (ax + 12, ay - 30), (ax - 22, ay - 38), (ax - 50, ay - 22),
               (ax - 58, ay + 6), (ax - 40, ay + 30), (ax - 6, ay + 34)]
        parts.append(blob(doc, pts, pal["body"], pal, ow=3.6))
        for sx_, sy_, deg in ((ax - 8, ay - 36, -70), (ax - 34, ay - 36, -110),
                              (ax - 56, ay - 14, -160)):
            a = math.radians(deg)
            tip = (sx_ + 14 * math.cos(a), sy_ + 14 * math.sin(a))
            parts.append(polygon([(sx_ - 6 * math.sin(a), sy_ + 6 * math.cos(a)), tip,
                                  (sx_ + 6 * math.sin(a), sy_ - 6 * math.cos(a))],
                                 fill=pal["mark"], stroke=line, stroke_width=2,
                                 stroke_linejoin="round"))
        for k in range(3):
            parts.append(path(smooth_open([(ax - 40 + k * 16, ay - 24 + k * 4),
                                           (ax - 34 + k * 16, ay + 2),
                                           (ax - 40 + k * 16, ay + 26 - k * 4)]),
                              fill="none", stroke=pal["mark"], stroke_width=5,
                              stroke_linecap="round"))
        parts.append(gloss(ax - 22, ay - 22, 14, 6))
    else:
        bumps = []
        for i in range(22):
            a = 2 * math.pi * i / 22
            rr = 46 + (4 if i % 2 else -1)
            bumps.append((ax + rr * math.cos(a), ay + rr * 0.88 * math.sin(a)))
        parts.append(blob(doc, bumps, pal["body"], pal, ow=3.6, tension=0.8))
        parts.append(ellipse(ax - 4, ay - 2, 24, 18, fill=pal["mark"], opacity=0.55))
        for k in range(3):
            parts.append(circle(ax - 16 + k * 12, ay - 4 + (k % 2) * 8, 4, fill=darken(pal["body"], 0.3),
                                opacity=0.7))
        parts.append(gloss(ax - 18, ay - 24, 15, 7))
    parts.append("".join(legs_near))
    # Head (cephalothorax) with fangs and a cluster of eyes.
    parts.append(oval(doc, hx, hy, 30, 26, pal["head"], pal, ow=3.6))
    parts.append(gloss(hx - 10, hy - 12, 10, 5))
    open_ = 6.0 if pose["attack"] else 0.0
    for k, dx in enumerate((10, 22)):
        parts.append(path(f"M{fmt(hx + dx - 6)} {fmt(hy + 18)}q{fmt(8 - open_ * (1 - 2 * k))} 4 "
                          f"{fmt(4 + open_ * (2 * k - 1))} 18q-6 -6 -12 -14z",
                          fill=pal["fang"], stroke=line, stroke_width=2.2, stroke_linejoin="round"))
    if pose["hit"]:
        parts.append(eye(hx + 6, hy - 4, 10, closed=True, line=line))
        parts.append(eye(hx + 22, hy - 4, 7, closed=True, line=line))
    else:
        brow = 26.0 if pose["attack"] else 18.0
        iris = pal.get("iris")
        parts.append(eye(hx + 21, hy - 6, 7.5, look=(0.45, 0.2), iris=iris, brow=-brow, line=line,
                         brow_colour=line, ow=2.2))
        parts.append(eye(hx + 5, hy - 5, 10, look=(0.45, 0.2), iris=iris, brow=brow, line=line,
                         brow_colour=line))
        for ex, ey in ((hx - 6, hy - 16), (hx + 14, hy - 19), (hx + 28, hy - 14)):
            parts.append(circle(ex, ey, 3.2, fill=pal.get("small_eye", "#1b1020")))
    return g(parts, transform=rot_about(lean))


# ---------------------------------------------------------------- swamp monster

def swamp_monster(doc, pose, pal):
    ph = pose["phase"]
    line = _line(pal)
    sway = (-3.0 if ph == 0 else 3.0) if not pose["attack"] else 6.0
    if pose["hit"]:
        sway = -8.0
    squash = 1.0 if ph == 0 else 0.96
    top = -196 * squash
    body = [(-98, -4), (-106, -60), (-92, -126), (-58, top + 14), (-6, top), (48, top + 10),
            (88, -132), (104, -64), (98, -4)]
    parts = []
    # Back arm.
    arm_up = pose["attack"]
    parts.append(limb([(-70, -100), (-108, -80 if not arm_up else -140),
                       (-114, -44 if not arm_up else -170)],
                      22, darken(pal["body"], 0.18), pal, ow=3.0))
    parts.append(blob(doc, body, pal["body"], pal, ow=4.0, tension=0.95, light=0.28, dark=0.4))
    # Belly, then a moss hood over the crown whose lower edge runs out in slime drips.
    parts.append(ellipse(8, -58, 64, 42, fill=pal["belly"], opacity=0.55))
    hood = [(-96, -118), (-88, -146), (-58, top + 12), (-6, top - 2), (48, top + 8), (84, -148),
            (96, -120)]
    drips = []
    for i, x in enumerate((84, 62, 36, 6, -24, -52, -80)):
        ln = 10 + (i * 11) % 22 + (5 if (i + ph) % 2 else 0)
        y = -150 + abs(x) * 0.18
        drips += [(x + 7, y), (x, y + ln), (x - 7, y)]
    hood_d = smooth_open(hood) + "".join(
        f"L{fmt(float(a))} {fmt(float(b))}" for a, b in drips) + "Z"
    parts.append(path(hood_d, fill=doc.lin([(0, lighten(pal["moss"], 0.2)), (1, pal["moss"])]),
                      stroke=outline_of(pal["moss"]) if not pal.hit else line, stroke_width=2.6,
                      stroke_linejoin="round"))
    for x, y in ((-50, -166), (-12, -176), (30, -168), (64, -158)):
        parts.append(ellipse(x, y, 9, 4, fill=lighten(pal["moss"], 0.45), opacity=0.7))
    # Lily pad hat with a flower.
    px, py = -4, top + 8
    parts.append(path(f"M{fmt(px - 58)} {fmt(py)}q58 -26 116 0q-58 18 -116 0z", fill=pal["pad"],
                      stroke=outline_of(pal["pad"]) if not pal.hit else line, stroke_width=2.6))
    for k in range(5):
        a = math.radians(-90 + (k - 2) * 34)
        parts.append(ellipse(px + 12 + 12 * math.cos(a), py - 14 + 10 * math.sin(a), 8, 13,
                             fill=pal["flower"], stroke=darken(pal["flower"], 0.3), stroke_width=1.6,
                             transform=rot_about(math.degrees(a) + 90, px + 12 + 12 * math.cos(a),
                                                 py - 14 + 10 * math.sin(a))))
    parts.append(circle(px + 12, py - 12, 6, fill="#ffe07a", stroke=line, stroke_width=1.6))
    # Face.
    ey = -116
    if pose["hit"]:
        parts.append(eye(8, ey, 18, closed=True, line=line))
        parts.append(eye(56, ey + 2, 14, closed=True, line=line))
    else:
        brow = 26.0 if pose["attack"] else 18.0
        for ex, r, b in ((8, 19, brow), (58, 15, -brow)):
            parts.append(circle(ex, ey, r, fill=pal["eye"], stroke=line, stroke_width=3))
            parts.append(ellipse(ex + r * 0.35, ey + r * 0.1, r * 0.2, r * 0.62, fill="#1b1020"))
            parts.append(circle(ex - r * 0.3, ey - r * 0.35, r * 0.2, fill="#ffffff"))
            a = math.radians(b)
            dx, dy = math.cos(a) * r * 1.05, math.sin(a) * r * 1.05
            parts.append(path(f"M{fmt(ex - dx)} {fmt(ey - r * 1.1 - dy)}L{fmt(ex + dx)} "
                              f"{fmt(ey - r * 1.1 + dy)}", stroke=line, stroke_width=6,
                              stroke_linecap="round"))
    my = -74
    if pose["attack"]:
        parts.append(path(f"M-8 {my - 6}q46 -8 84 -2q-6 46 -42 46q-34 0 -42 -44z", fill="#3a0f1c",
                          stroke=line, stroke_width=3.2, stroke_linejoin="round"))
        parts.append(ellipse(34, my + 22, 18, 9, fill="#c43c5a"))
        parts.append(circle(36, my + 8, 12, fill=doc.shade(pal["spit"], 0.4, 0.2), stroke=line,
                            stroke_width=2))
        parts.append(fangs(2, my - 5, 11, n=4, gap=20))
    else:
        parts.append(path(f"M-4 {my}q40 16 76 -4q-4 18 -38 22q-32 0 -38 -18z", fill="#3a0f1c",
                          stroke=line, stroke_width=3, stroke_linejoin="round"))
        parts.append(fangs(6, my + 3, 9, n=3, gap=24))
    # Front arm.
    fa = [(80, -70), (112, -52), (122, -22)] if not arm_up else [(84, -90), (116, -126), (122, -166)]
    parts.append(limb(fa, 24, pal["body"], pal, ow=3.2))
    for k in range(3):
        a = math.radians(-40 + k * 40 + (180 if arm_up else 60))
        cx_, cy_ = fa[-1]
        parts.append(limb([(cx_, cy_), (cx_ + 16 * math.cos(a), cy_ + 16 * math.sin(a))], 9,
                          pal["body"], pal, ow=2.4))
    parts.append(gloss(-52, -150, 18, 9, opacity=0.35))
    return g(parts, transform=rot_about(sway, 0, 0) + " " + scale_about(1, squash, 0, 0))


# ---------------------------------------------------------------- firefly

def firefly(doc, pose, pal):
    ph = pose["phase"]
    lean = _tilt(pose, 14.0, -12.0)
    line = _line(pal)
    glow_r = 58 if ph == 0 else 50
    if pose["attack"]:
        glow_r = 68
    wing_deg = 8.0 if ph == 0 else -26.0
    wing_fill = doc.lin([(0, "#ffffff", 0.8), (1, "#bfe6ff", 0.4)], 0, 0, 1, 1)

    def wing(dx, deg, op):
        return g(path(smooth_closed([(0, 0), (-16, -34), (-46, -56), (-62, -44), (-40, -12)], 0.9),
                      fill=wing_fill, stroke=mix(line, "#9cc8ff", 0.5), stroke_width=2.2,
                      opacity=op), transform=f"translate({fmt(dx)} -12) " + rot_about(deg))
    lx, ly = -34.0, 14.0
    parts = [ring_glow(doc, lx, ly, glow_r, pal["glow"], 0.7 if not pal.hit else 0.9),
             wing(4, wing_deg - 14, 0.7)]
    for i in range(3):
        parts.append(jointed_leg((4 + 8 * i, 12), (8 + 8 * i, 26), (2 + 10 * i, 34), 2.8,
                                 pal["body"], pal, ow=1.6))
    parts.append(oval(doc, lx, ly, 24, 19, pal["lamp"], pal, ow=3.0, deg=20, light=0.6, dark=0.05))
    parts.append(ellipse(lx - 2, ly - 2, 13, 9, fill="#ffffff", opacity=0.6,
                         transform=rot_about(20, lx, ly)))
    # Shell (elytra) over the back, head shield in front.
    parts.append(blob(doc, [(-20, -14), (8, -20), (16, 4), (-6, 16), (-24, 8)], pal["shell"], pal,
                      ow=3.2))
    parts.append(path("M-6 -18Q0 0 -10 14", fill="none", stroke=outline_of(pal["shell"]),
                      stroke_width=2, opacity=0.8))
    parts.append(gloss(-8, -12, 8, 3.5))
    hx, hy = 24.0, -4.0
    parts.append(oval(doc, 12, -10, 14, 10, pal["hood"], pal, ow=3.0, deg=-15))
    parts.append(oval(doc, hx, hy, 13, 12, pal["body"], pal, ow=3.0))
    parts.append(limb([(hx + 2, hy - 10), (hx + 12, hy - 30), (hx + 28, hy - 34)], 2.2,
                      pal["body"], pal, ow=1.4))
    parts.append(wing(-4, wing_deg, 0.9))
    if pose["hit"]:
        parts.append(eye(hx + 5, hy - 1, 8, closed=True, line=line))
    else:
        brow = 26.0 if pose["attack"] else 18.0
        parts.append(eye(hx + 5, hy - 1, 8, look=(0.45, 0.2), brow=brow, line=line,
                         brow_colour=line, iris=pal["iris"]))
        parts.append(fangs(hx + 8, hy + 9, 3.6, n=2, gap=5))
    return g(parts, transform=rot_about(lean))


# ---------------------------------------------------------------- wisp

def wisp(doc, pose, pal):
    ph = pose["phase"]
    line = _line(pal)
    lean = _tilt(pose, 12.0, -10.0)
    big = 1.12 if pose["attack"] else 1.0
    # The flame licks backwards and up in three tongues; the two frames flicker between shapes.
    if ph == 0:
        tail = [(-38, 12), (-48, -14), (-76, -40), (-44, -34), (-50, -76), (-24, -42),
                (-8, -62), (0, -26)]
    else:
        tail = [(-40, 10), (-56, -8), (-80, -26), (-48, -30), (-40, -82), (-18, -44),
                (4, -56), (4, -24)]
    body = [(32, 18), (26, 42), (2, 52), (-24, 40)] + tail + [(20, -6)]
    inner = [(x * 0.62 + 6, y * 0.62 + 10) for x, y in body]
    core = [(x * 0.34 + 10, y * 0.34 + 16) for x, y in body]
    parts = [ring_glow(doc, 4, 14, 78, pal["glow"], 0.5),
             path(smooth_closed(body, 0.95), fill=doc.rad([(0, pal["mid"]), (1, pal["outer"])],
                                                          cx=0.6, cy=0.65, r=0.7),
                  stroke=outline_of(pal["outer"]) if not pal.hit else line, stroke_width=3.4,
                  stroke_linejoin="round"),
             path(smooth_closed(inner, 0.95), fill=pal["mid"], opacity=0.85),
             path(smooth_closed(core, 0.95), fill=pal["core"], opacity=0.9)]
    for k, (sx, sy, r) in enumerate(((-58, -20, 5), (-44, 44, 4), (40, -28, 3.5))):
        parts.append(circle(sx + (6 if ph else 0), sy - (6 if ph else 0), r, fill=pal["mid"],
                            opacity=0.8))
    ey = 18
    if pose["hit"]:
        parts.append(eye(2, ey, 8, closed=True, line=pal["face"]))
        parts.append(eye(22, ey, 7, closed=True, line=pal["face"]))
    else:
        for ex, rx, deg in ((0, 7.5, 20), (22, 6.5, -20)):
            parts.append(ellipse(ex, ey, rx, 10, fill=pal["face"],
                                 transform=rot_about(deg, ex, ey)))
            parts.append(circle(ex + 2, ey - 3, 2.4, fill="#ffffff"))
        parts.append(path("M-6 5L8 10M28 4L16 10", stroke=pal["face"], stroke_width=3.5,
                          stroke_linecap="round"))
        if pose["attack"]:
            parts.append(ellipse(12, 38, 8, 6, fill=pal["face"]))
        else:
            parts.append(path("M4 36q8 5 15 -1", fill="none", stroke=pal["face"], stroke_width=3,
                              stroke_linecap="round"))
    return g(parts, transform=rot_about(lean, 0, 10) + f" scale({fmt(big)})")


# ---------------------------------------------------------------- catalogue

PALETTES = {
    "YellowButterfly": Pal(wing="#ffd23a", edge="#f0781c", mark="#3b2034", body="#4b2e3e",
                           head="#5b3a4a"),
    "GreenButterfly": Pal(wing="#8ff0b8", edge="#1fa390", mark="#ffd6e6", body="#2f8a6a",
                          head="#49a884"),
    "Centipedes": Pal(body="#ff7a32", body2="#e0482a", head="#ff8f3a", leg="#ffcf4a",
                      spot="#ffd98a"),
    "GreenMosquito": Pal(body="#a6e04a", stripe="#2f4a2a", head="#b8ea5a", leg="#3f5a34",
                         nose="#5a3a2a", wing="#a8e4ff", eye="#ff4a3a"),
    "Snail": Pal(body="#a9b7f0", shell="#e8963a", spiral="#ffe2a6"),
    "GraySpider": Pal(body="#8b90a2", head="#9aa0b4", leg="#6c7184", mark="#c9cdd8",
                      fang="#f4efe6"),
    "GreenSpider": Pal(body="#5cc54a", head="#6fd25a", leg="#3d8a34", mark="#ffd23a",
                       fang="#fff6c8", iris="#ff3a3a", small_eye="#c8102e"),
    "SwampMonster": Pal(body="#5f7f3a", belly="#9bb05a", moss="#8fcf4a", pad="#4fa83a",
                        flower="#ff9ac8", eye="#ffe45a", spit="#b6e04a"),
    "FireFly": Pal(body="#2e2a4a", shell="#3b3566", hood="#e2562a", lamp="#fff27a",
                   glow="#ffd23a", iris="#ff9a2a"),
    "Wisp": Pal(outer="#5a4cf0", mid="#6fe6ff", core="#f2fdff", glow="#7fd8ff", face="#1d1650"),
}

# name -> (canvas w, h, pivot x, pivot y in px from the top left, draw function)
def spider_silk():
    """The silk thread a spider hangs from, stretched to its length by the game."""
    return Text('<svg xmlns="http://www.w3.org/2000/svg" width="6" height="400" '
                'viewBox="0 0 6 400"><rect x="2" width="2" height="400" fill="#e8e8e8" '
                'opacity="0.8"/></svg>')


MOBS = {
    "YellowButterfly": (190, 180, 100, 100, lambda d, p, c: butterfly(d, p, c, "yellow")),
    "GreenButterfly": (190, 180, 100, 100, lambda d, p, c: butterfly(d, p, c, "green")),
    "Centipedes": (320, 170, 150, 162, centipede),
    "GreenMosquito": (200, 170, 100, 84, mosquito),
    "Snail": (220, 170, 100, 162, snail),
    "GraySpider": (230, 190, 114, 104, lambda d, p, c: spider(d, p, c, "gray")),
    "GreenSpider": (250, 200, 124, 110, lambda d, p, c: spider(d, p, c, "green")),
    "SwampMonster": (300, 260, 146, 252, swamp_monster),
    "FireFly": (210, 180, 118, 92, firefly),
    "Wisp": (200, 220, 104, 112, wisp),
}
