"""The forest boss: a giant horned beetle whose old shell has gone to moss, with mushrooms
sprouting from the rot. Same frames and drawing frame as the ordinary mobs (see mobs.py): the
origin is the ground under the body, +x is the way it faces.

In the attack pose the beetle lowers its head and a fire charge burns at the horn's tip, the
moment before it spits its fire bolt.
"""

import math

from drawkit import (OUTLINE, Pal, oval, gloss, ring_glow, jointed_leg, eye, rot_about, circle,
                     ellipse, g, lighten, darken, mix, outline_of, path, polygon, smooth_closed,
                     smooth_open, fmt)

PALETTE = Pal(shell="#4b3c92", shell_hi="#46c4c0", thorax="#3a2f78", head="#33295e",
              leg="#40357a", horn="#5a4aa8", moss="#6fae3a", cap="#e4403a", stalk="#f6ead0",
              eye="#ffb02a", fire="#ff7a1a", mandible="#d8c08a")


def _line(pal):
    return mix(OUTLINE, "#ffffff", 0.3) if pal.hit else OUTLINE


def _mushroom(doc, x, y, h, r, pal, line, deg=0.0):
    stalk = path(f"M{fmt(x - r * 0.28)} {fmt(y)}Q{fmt(x - r * 0.2)} {fmt(y - h * 0.6)} "
                 f"{fmt(x - r * 0.22)} {fmt(y - h)}L{fmt(x + r * 0.22)} {fmt(y - h)}Q"
                 f"{fmt(x + r * 0.2)} {fmt(y - h * 0.6)} {fmt(x + r * 0.28)} {fmt(y)}Z",
                 fill=pal["stalk"], stroke=line, stroke_width=2.6)
    cap = path(f"M{fmt(x - r)} {fmt(y - h + 2)}Q{fmt(x - r)} {fmt(y - h - r * 1.05)} {fmt(x)} "
               f"{fmt(y - h - r * 1.05)}Q{fmt(x + r)} {fmt(y - h - r * 1.05)} {fmt(x + r)} "
               f"{fmt(y - h + 2)}Q{fmt(x)} {fmt(y - h + r * 0.3)} {fmt(x - r)} {fmt(y - h + 2)}Z",
               fill=doc.shade(pal["cap"], 0.4, 0.3), stroke=outline_of(pal["cap"]),
               stroke_width=3)
    dots = "".join(circle(x + dx * r, y - h - dy * r, r * rr, fill="#fff6e6")
                   for dx, dy, rr in ((-0.45, 0.45, 0.16), (0.2, 0.75, 0.14), (0.55, 0.32, 0.12)))
    return g([stalk, cap, dots], transform=rot_about(deg, x, y) if deg else None)


def forest_boss(doc, pose, pal):
    ph = pose["phase"]
    line = _line(pal)
    # `bob` also sinks the whole body low over its short legs.
    bob = (-6.0 if ph == 1 else 0.0) + 56.0
    head_deg = 10.0 if pose["attack"] else (-10.0 if pose["hit"] else 0.0)
    parts = []

    # Legs: three far ones behind the body, three near ones in front; they step in pairs.
    def leg(i, near):
        hip_x = (-150, -20, 100)[i]
        step = (18 if (i + ph + (0 if near else 1)) % 2 == 0 else -18)
        hip = (hip_x + (0 if near else 26), -150 + bob)
        knee = (hip_x + (-64, -24, 62)[i] + step * 0.5 + (0 if near else 20), -176 + bob)
        foot = (hip_x + (-104, -14, 112)[i] + step + (0 if near else 30), -4)
        col = pal["leg"] if near else darken(pal["leg"], 0.35)
        w = 22 if near else 18
        out = jointed_leg(hip, knee, foot, w, col, pal, ow=3.2)
        # Spikes along the shin and a hooked claw.
        for t in (0.35, 0.65):
            sx, sy = knee[0] + (foot[0] - knee[0]) * t, knee[1] + (foot[1] - knee[1]) * t
            side = 1 if foot[0] > knee[0] else -1
            out += polygon([(sx - 7, sy - 6), (sx + side * 26, sy - 18), (sx + 7, sy + 6)],
                           fill=col, stroke=line, stroke_width=2.4, stroke_linejoin="round")
        out += circle(knee[0], knee[1], w * 0.55, fill=lighten(col, 0.15), stroke=line,
                      stroke_width=2.6)
        return out

    parts += [leg(i, False) for i in range(3)]

    # Shell: a high dome with an iridescent sheen, moss, a crack and sprouting mushrooms.
    shell_pts = [(-258, -150), (-250, -240), (-190, -330), (-80, -378), (40, -360), (118, -300),
                 (140, -210), (110, -140), (-60, -118), (-200, -122)]
    shell_pts = [(x, y + bob) for x, y in shell_pts]
    shell_fill = doc.rad([(0, lighten(pal["shell_hi"], 0.25)), (0.3, mix(pal["shell"], pal["shell_hi"], 0.45)),
                          (0.7, pal["shell"]), (1, darken(pal["shell"], 0.45))],
                         cx=0.4, cy=0.25, r=0.85, fx=0.35, fy=0.15)
    parts.append(path(smooth_closed(shell_pts, 0.95), fill=shell_fill,
                      stroke=outline_of(pal["shell"]) if not pal.hit else line, stroke_width=6,
                      stroke_linejoin="round"))
    parts.append(path(smooth_open([(-236, -170 + bob), (-120, -150 + bob), (40, -150 + bob),
                                   (124, -176 + bob)]), fill="none",
                      stroke=darken(pal["shell"], 0.35), stroke_width=4, stroke_linecap="round"))
    parts.append(path(smooth_open([(-60, -372 + bob), (-90, -300 + bob), (-110, -220 + bob),
                                   (-120, -150 + bob)]), fill="none",
                      stroke=darken(pal["shell"], 0.4), stroke_width=4, stroke_linecap="round"))
    parts.append(gloss(-150, -300 + bob, 60, 20, deg=-28, opacity=0.35))
    parts.append(gloss(-20, -340 + bob, 28, 10, deg=-10, opacity=0.4))
    # Crack with a faint ember glow inside.
    crack = [(-210, -200), (-186, -226), (-196, -250), (-168, -270), (-176, -296)]
    parts.append(path("M" + "L".join(f"{fmt(float(x))} {fmt(float(y + bob))}" for x, y in crack),
                      fill="none", stroke="#1a0f24", stroke_width=7, stroke_linejoin="round",
                      stroke_linecap="round"))
    parts.append(path("M" + "L".join(f"{fmt(float(x))} {fmt(float(y + bob))}" for x, y in crack),
                      fill="none", stroke=pal["fire"], stroke_width=2.2, stroke_linejoin="round",
                      opacity=0.8))
    # Moss patches draping over the top.
    for cx, cy, rx, ry in ((-120, -352, 70, 24), (10, -362, 46, 18)):
        pts = []
        for k in range(12):
            a = 2 * math.pi * k / 12
            wob = 1 + 0.18 * math.sin(k * 2.7 + cx)
            pts.append((cx + rx * wob * math.cos(a), cy + bob + ry * wob * math.sin(a)))
        parts.append(path(smooth_closed(pts), fill=doc.shade(pal["moss"], 0.3, 0.3),
                          stroke=outline_of(pal["moss"]), stroke_width=2.6))
        for k in range(3):
            parts.append(path(f"M{fmt(cx - rx * 0.5 + k * rx * 0.5)} {fmt(cy + bob + ry * 0.7)}"
                              f"q3 {fmt(14 + 6 * k)} -2 {fmt(24 + 4 * k)}",
                              stroke=pal["moss"], stroke_width=5, stroke_linecap="round",
                              fill="none"))
    parts.append(_mushroom(doc, -140, -366 + bob, 34, 30, pal, line, -12))
    parts.append(_mushroom(doc, -96, -372 + bob, 22, 20, pal, line, 10))
    parts.append(_mushroom(doc, 18, -370 + bob, 26, 22, pal, line, 18))
    for sx, sy in ((-176, -420), (-60, -430), (60, -410)):
        parts.append(ring_glow(doc, sx, sy + bob + (8 if ph else 0), 14, "#d6ff8a", 0.8))
        parts.append(circle(sx, sy + bob + (8 if ph else 0), 3.5, fill="#f4ffd0"))

    # Thorax shield with a short horn of its own.
    thorax = [(96, -318), (170, -332), (232, -290), (246, -210), (214, -150), (120, -140),
              (84, -200)]
    thorax = [(x, y + bob) for x, y in thorax]
    parts.append(path(smooth_closed(thorax, 0.95), fill=doc.shade(pal["thorax"], 0.3, 0.35),
                      stroke=outline_of(pal["thorax"]) if not pal.hit else line, stroke_width=5,
                      stroke_linejoin="round"))
    parts.append(path(f"M180 {fmt(-326 + bob)}Q230 {fmt(-356 + bob)} 262 {fmt(-334 + bob)}"
                      f"Q236 {fmt(-318 + bob)} 214 {fmt(-304 + bob)}Z",
                      fill=doc.shade(pal["horn"], 0.35, 0.3), stroke=line, stroke_width=3.4,
                      stroke_linejoin="round"))
    parts.append(gloss(150, -300 + bob, 34, 12, deg=-12, opacity=0.35))
    parts += [leg(i, True) for i in range(3)]

    # Head, lowered in the attack; the great horn sweeps up and forward from the snout.
    nx, ny = 236, -206 + bob
    head = []
    hx, hy = 286, -196 + bob
    horn = (f"M{fmt(hx - 22)} {fmt(hy - 40)}C{fmt(hx - 6)} {fmt(hy - 150)} {fmt(hx + 40)} "
            f"{fmt(hy - 214)} {fmt(hx + 92)} {fmt(hy - 246)}L{fmt(hx + 82)} {fmt(hy - 216)}"
            f"L{fmt(hx + 112)} {fmt(hy - 222)}C{fmt(hx + 70)} {fmt(hy - 180)} {fmt(hx + 50)} "
            f"{fmt(hy - 110)} {fmt(hx + 44)} {fmt(hy - 22)}Z")
    head.append(path(horn, fill=doc.lin([(0, lighten(pal["horn"], 0.3)), (1, darken(pal["horn"], 0.3))],
                                        0, 0, 1, 0),
                     stroke=outline_of(pal["horn"]) if not pal.hit else line, stroke_width=4.4,
                     stroke_linejoin="round"))
    head.append(path(smooth_open([(hx - 4, hy - 50), (hx + 14, hy - 130), (hx + 60, hy - 206)]),
                     fill="none", stroke="#ffffff", stroke_width=5, opacity=0.3,
                     stroke_linecap="round"))
    # Mandibles.
    jaw = 26 if pose["attack"] else 8
    for k, (dy, col) in enumerate(((-jaw * 0.3, darken(pal["mandible"], 0.2)), (jaw, pal["mandible"]))):
        head.append(path(f"M{fmt(hx + 20)} {fmt(hy + 20)}Q{fmt(hx + 80)} {fmt(hy + 12 + dy)} "
                         f"{fmt(hx + 96)} {fmt(hy + 44 + dy)}Q{fmt(hx + 66)} {fmt(hy + 38 + dy)} "
                         f"{fmt(hx + 20)} {fmt(hy + 48)}Z", fill=col, stroke=line,
                         stroke_width=3, stroke_linejoin="round"))
    head.append(oval(doc, hx, hy, 64, 56, pal["head"], pal, ow=5))
    head.append(gloss(hx - 18, hy - 26, 20, 8, opacity=0.35))
    if pose["hit"]:
        head.append(eye(hx + 22, hy - 8, 18, closed=True, line=line))
    else:
        ex, ey = hx + 22, hy - 10
        head.append(ring_glow(doc, ex, ey, 40, pal["fire"], 0.5))
        head.append(circle(ex, ey, 17, fill=doc.rad([(0, "#fff6c8"), (0.5, pal["eye"]),
                                                     (1, pal["fire"])]),
                           stroke=line, stroke_width=3.4))
        head.append(ellipse(ex + 5, ey + 1, 4.5, 11, fill="#2a0a10"))
        head.append(circle(ex - 6, ey - 6, 3.6, fill="#ffffff"))
        b = math.radians(24 if pose["attack"] else 18)
        head.append(path(f"M{fmt(ex - 24)} {fmt(ey - 26 - 10 * math.sin(b))}L{fmt(ex + 22)} "
                         f"{fmt(ey - 16 + 10 * math.sin(b))}", stroke=line, stroke_width=9,
                         stroke_linecap="round"))
    if pose["attack"]:
        tx, ty = hx + 96, hy - 240
        head.append(ring_glow(doc, tx, ty, 62, pal["fire"], 0.75))
        head.append(circle(tx, ty, 22, fill=doc.rad([(0, "#fffbe0"), (0.45, "#ffd23a"),
                                                     (1, pal["fire"])]),
                           stroke="#c0341a", stroke_width=3))
    parts.append(g(head, transform=rot_about(head_deg, nx, ny)))
    return "".join(parts)
