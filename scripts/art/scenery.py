"""Scenery pieces shared by the backgrounds: tree lines, pines, round trees, giant mushrooms,
grass tufts, glowing spores and light rays. Every random choice comes from a seeded generator
passed in by the caller, so the pictures are the same on every run."""

import math

from svgkit import circle, ellipse, g, path, polygon, smooth_closed, smooth_open, fmt, mix, darken, lighten


def ridge(rng, x0, x1, base, height, bumps, jitter=0.35, floor=1080):
    """A soft hilly silhouette from x0 to x1 closed down to `floor`."""
    pts = []
    n = max(2, bumps)
    for i in range(n + 1):
        x = x0 + (x1 - x0) * i / n
        y = base - height * (0.55 + jitter * (rng.random() - 0.5) * 2) * (0.6 + 0.4 * math.sin(i * 1.7))
        pts.append((x, y))
    d = smooth_open(pts)
    return d + f"L{fmt(float(x1))} {floor}L{fmt(float(x0))} {floor}Z"


def pine(x, base, h, w):
    """A three-tier fir silhouette as a single polygon (no trunk showing)."""
    pts = [(x, base - h)]
    tiers = 3
    right, left = [], []
    for i in range(tiers):
        t0 = (i + 1) / tiers
        y = base - h + h * t0 * 0.92
        half = w * (0.38 + 0.62 * t0) / 2
        inner = half * 0.55
        right += [(x + half, y), (x + inner, y - h * 0.04)] if i < tiers - 1 else [(x + half, y)]
        left = ([(x - inner, y - h * 0.04), (x - half, y)] if i < tiers - 1 else [(x - half, y)]) + left
    trunk = [(x + w * 0.07, base - h * 0.08), (x + w * 0.07, base), (x - w * 0.07, base),
             (x - w * 0.07, base - h * 0.08)]
    return pts + right + trunk + left


def pine_row(rng, x0, x1, base, h_min, h_max, spacing):
    out = []
    x = x0
    while x < x1:
        h = rng.uniform(h_min, h_max)
        out.append(pine(x, base + rng.uniform(-8, 8), h, h * rng.uniform(0.42, 0.55)))
        x += spacing * rng.uniform(0.6, 1.2)
    return out


def pine_path(polys):
    return "".join("M" + " L".join(f"{fmt(float(a))} {fmt(float(b))}" for a, b in p) + "Z" for p in polys)


def round_tree(rng, x, base, h):
    """A leafy broadleaf crown (a lumpy blob) on a short trunk, as path data."""
    r = h * 0.36
    cy = base - h + r
    pts = []
    n = 11
    for i in range(n):
        a = math.pi * 2 * i / n
        rr = r * rng.uniform(0.82, 1.08)
        pts.append((x + rr * math.cos(a) * 1.05, cy + rr * math.sin(a) * 0.9))
    crown = smooth_closed(pts)
    tw = h * 0.06
    # Wound the same way as the crown so the overlap stays filled under the non-zero rule.
    trunk = (f"M{fmt(x - tw)} {fmt(cy + r * 0.5)}L{fmt(x + tw)} {fmt(cy + r * 0.5)}"
             f"L{fmt(x + tw * 1.4)} {fmt(float(base))}L{fmt(x - tw * 1.4)} {fmt(float(base))}Z")
    return crown + trunk


def giant_mushroom(doc, x, base, h, cap_w, colour, rim_light=None, glow=None, lean=0.0, spots=(),
                   stalk=None):
    """A big mushroom silhouette: curved stalk, broad cap, optional glowing spots and rim light
    on the cap's top edge."""
    top = base - h
    sw = cap_w * 0.16
    lean_x = lean * h
    stalk_col = stalk or colour
    stalk = (f"M{fmt(x - sw)} {fmt(float(base))}"
             f"C{fmt(x - sw * 0.7)} {fmt(base - h * 0.4)} {fmt(x - sw * 0.6 + lean_x)} {fmt(top + h * 0.3)}"
             f" {fmt(x - sw * 0.55 + lean_x)} {fmt(top + cap_w * 0.18)}"
             f"L{fmt(x + sw * 0.55 + lean_x)} {fmt(top + cap_w * 0.18)}"
             f"C{fmt(x + sw * 0.6 + lean_x)} {fmt(top + h * 0.3)} {fmt(x + sw * 0.7)} {fmt(base - h * 0.4)}"
             f" {fmt(x + sw * 1.3)} {fmt(float(base))}Z")
    cx = x + lean_x
    hw = cap_w / 2
    cap_pts = [(cx - hw, top + cap_w * 0.2), (cx - hw * 0.86, top - cap_w * 0.06),
               (cx - hw * 0.5, top - cap_w * 0.22), (cx, top - cap_w * 0.27),
               (cx + hw * 0.5, top - cap_w * 0.22), (cx + hw * 0.86, top - cap_w * 0.06),
               (cx + hw, top + cap_w * 0.2), (cx + hw * 0.5, top + cap_w * 0.13),
               (cx, top + cap_w * 0.15), (cx - hw * 0.5, top + cap_w * 0.13)]
    stalk_paint = doc.lin([(0, darken(stalk_col, 0.25)), (0.35, lighten(stalk_col, 0.1)),
                           (1, darken(stalk_col, 0.3))], x1=0, y1=0, x2=1, y2=0)
    gill = ellipse(cx, top + cap_w * 0.16, hw * 0.82, cap_w * 0.05,
                   fill=darken(stalk_col, 0.15) if stalk else lighten(colour, 0.12))
    cap_paint = colour if not stalk else doc.rad(
        [(0, lighten(colour, 0.35)), (0.55, colour), (1, darken(colour, 0.3))], cx=0.35, cy=0.2, r=0.8)
    parts = [path(stalk, fill=stalk_paint), gill, path(smooth_closed(cap_pts, 0.9), fill=cap_paint)]
    if rim_light:
        parts.append(path(smooth_open([(cx - hw * 0.9, top - cap_w * 0.02), (cx - hw * 0.5, top - cap_w * 0.2),
                                       (cx, top - cap_w * 0.25), (cx + hw * 0.5, top - cap_w * 0.2)]),
                          fill="none", stroke=rim_light, stroke_width=max(3, cap_w * 0.012),
                          stroke_opacity=0.7, stroke_linecap="round"))
    if glow:
        halo = doc.rad([(0, glow, 0.55), (1, glow, 0)])
        core = doc.rad([(0, "#ffffff"), (0.5, glow), (1, darken(glow, 0.2))], cx=0.4, cy=0.35)
        for sx, sy, sr in spots:
            px, py = cx + sx * hw, top + sy * cap_w
            parts.append(circle(px, py, sr * cap_w * 2.4, fill=halo))
            parts.append(ellipse(px, py, sr * cap_w, sr * cap_w * 0.75, fill=core))
    return "".join(parts)


def grass_tufts(rng, x0, x1, base, h, colour, count):
    """Spiky grass blades along a line as one path."""
    d = []
    for _ in range(count):
        x = rng.uniform(x0, x1)
        y = base + rng.uniform(-6, 6)
        for _b in range(rng.randint(3, 5)):
            bx = x + rng.uniform(-10, 10)
            bh = h * rng.uniform(0.5, 1.0)
            tip = bx + rng.uniform(-12, 12)
            d.append(f"M{fmt(bx - 4)} {fmt(y)}Q{fmt(bx - 1)} {fmt(y - bh * 0.6)} {fmt(tip)} {fmt(y - bh)}"
                     f"Q{fmt(bx + 2)} {fmt(y - bh * 0.5)} {fmt(bx + 4)} {fmt(y)}Z")
    return path("".join(d), fill=colour)


def spores(doc, rng, count, area, colours, r_range=(3, 9)):
    """Glowing spores: a soft halo and a bright core per spore."""
    x0, y0, x1, y1 = area
    halos = {c: doc.rad([(0, c, 0.7), (0.35, c, 0.25), (1, c, 0)]) for c in colours}
    out = []
    for _ in range(count):
        c = colours[rng.randrange(len(colours))]
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        r = rng.uniform(*r_range)
        out.append(circle(x, y, r * 4, fill=halos[c]))
        out.append(circle(x, y, r * 0.8, fill=lighten(c, 0.7)))
    return "".join(out)


def rays(cx, cy, length, angles, width_deg, colour, opacity):
    """Light shafts fanning from a point."""
    out = []
    for a in angles:
        a0, a1 = math.radians(a - width_deg / 2), math.radians(a + width_deg / 2)
        out.append(polygon([(cx, cy), (cx + length * math.cos(a0), cy + length * math.sin(a0)),
                            (cx + length * math.cos(a1), cy + length * math.sin(a1))],
                           fill=colour, opacity=opacity))
    return "".join(out)


def haze(doc, y0, y1, colour, op_top, op_bottom, width=1920):
    return path(f"M0 {fmt(float(y0))}H{width}V{fmt(float(y1))}H0Z",
                fill=doc.lin([(0, colour, op_top), (1, colour, op_bottom)]))


def tint(c, towards, t):
    return mix(c, towards, t)
