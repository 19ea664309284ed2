"""Full-screen backgrounds (1920 x 1080, the reference screen of 19.2 x 10.8 world units at
100 px per unit): the launch screen's dusky clearing and the forest location by day."""

import math
import random

from svgkit import Doc, glow, circle, ellipse, g, path, polygon, rect, smooth_closed, fmt, darken, lighten, mix
import scenery as sc

W, H = 1920, 1080


def _sky(doc, stops):
    return rect(0, 0, W, H, fill=doc.lin(stops))


def _stars(rng, count, y_max):
    out = []
    for _ in range(count):
        x, y = rng.uniform(0, W), rng.uniform(0, y_max) ** 1.0
        r = rng.choice((1.2, 1.6, 2.2))
        out.append(circle(x, y, r, fill="#ffffff", opacity=round(rng.uniform(0.35, 0.9), 2)))
    return "".join(out)


def launch():
    """Dusk in a forest clearing: the centre stays calm and bright enough behind the logo and
    the loading bar, the giant mushrooms frame it from both sides."""
    rng = random.Random(20240611)
    doc = Doc(W, H, pivot=(0.5, 0.5))
    doc.add(_sky(doc, [(0, "#141437"), (0.38, "#37296a"), (0.62, "#8e4a86"), (0.8, "#ee8a66"),
                       (1, "#f6b27a")]))
    doc.add(_stars(rng, 70, 380))
    # Moon with a halo, off to the right so the logo has the sky to itself.
    doc.add(circle(1540, 170, 150, fill=doc.rad([(0, "#fff2d6", 0.45), (1, "#fff2d6", 0)])))
    doc.add(circle(1540, 170, 46, fill=doc.rad([(0, "#fffaf0"), (1, "#f8dcb4")], cx=0.4, cy=0.4)))
    doc.add(circle(1522, 160, 9, fill="#e8c9a0", opacity=0.6),
            circle(1556, 188, 6, fill="#e8c9a0", opacity=0.5))
    # The warm glow of the clearing, right behind where the logo sits.
    doc.add(glow(doc, 960, 700, 1000, 520, [(0, "#ffc48a", 0.75), (0.5, "#ff9a7a", 0.2),
                                           (1, "#ff9a7a", 0)]))
    doc.add(sc.rays(960, -160, 1500, (74, 83, 92, 101, 109), 5.5, "#ffe3b8", 0.05))

    far = "#7a4f8e"
    doc.add(path(sc.ridge(rng, -20, W + 20, 780, 150, 9), fill=far))
    doc.add(path(sc.pine_path(sc.pine_row(rng, -40, W + 40, 830, 170, 300, 70)), fill="#553a7a"))
    doc.add(sc.haze(doc, 620, 860, "#f0a07a", 0, 0.35))
    mids = "".join(sc.round_tree(rng, x, 900 + rng.uniform(-10, 10), rng.uniform(260, 380))
                   for x in range(-60, W + 120, 150))
    doc.add(path(mids, fill="#4a3474"))
    doc.add(sc.haze(doc, 640, 930, "#d9809a", 0, 0.3))
    doc.add(path(sc.pine_path(sc.pine_row(rng, -60, 560, 930, 380, 520, 95)
                              + sc.pine_row(rng, 1380, W + 60, 930, 380, 520, 95)), fill="#2d2152"))

    # Giant mushrooms framing the scene, with glowing spots.
    cap = "#2a1c48"
    doc.add(sc.giant_mushroom(doc, 520, 990, 330, 250, "#33225a", rim_light="#ff9f86",
                              glow="#8ff7e4", lean=-0.05,
                              spots=((-0.5, -0.05, 0.035), (0.1, -0.16, 0.04), (0.55, -0.03, 0.03))))
    doc.add(sc.giant_mushroom(doc, 1440, 990, 380, 290, "#33225a", rim_light="#ff9f86",
                              glow="#ffe07a", lean=0.06,
                              spots=((-0.45, -0.1, 0.035), (0.25, -0.18, 0.03), (0.6, 0.0, 0.03))))
    doc.add(sc.giant_mushroom(doc, 210, 1060, 760, 620, cap, rim_light="#ffa98a", glow="#8ff7e4",
                              lean=0.07,
                              spots=((-0.62, -0.02, 0.03), (-0.25, -0.15, 0.04), (0.15, -0.19, 0.035),
                                     (0.5, -0.1, 0.03), (0.8, 0.04, 0.022))))
    doc.add(sc.giant_mushroom(doc, 1720, 1060, 680, 560, cap, rim_light="#ffa98a", glow="#c9a0ff",
                              lean=-0.06,
                              spots=((-0.7, 0.02, 0.025), (-0.35, -0.14, 0.035), (0.05, -0.19, 0.04),
                                     (0.45, -0.12, 0.03))))

    # The clearing floor with a pool of warm light in the middle.
    doc.add(path("M-10 930C300 880 700 900 960 905C1250 910 1600 880 1930 925V1090H-10Z",
                 fill=doc.lin([(0, "#3a2a5a"), (1, "#161028")])))
    doc.add(glow(doc, 960, 950, 620, 90, [(0, "#ffd49a", 0.45), (1, "#ffd49a", 0)]))
    doc.add(sc.grass_tufts(rng, 0, W, 935, 40, "#2a1e46", 60))
    # Foreground bushes and little mushrooms in the corners.
    bush = "".join(smooth_closed([(x + r * math.cos(a) * 1.2, 1090 + r * math.sin(a) * 0.8)
                                  for a in [i * math.pi / 5 for i in range(10)]])
                   for x, r in ((40, 150), (230, 110), (1700, 120), (1890, 160)))
    doc.add(path(bush, fill="#120c22"))
    for x, h, w in ((330, 90, 80), (380, 60, 54), (1580, 100, 86), (1640, 64, 56)):
        doc.add(sc.giant_mushroom(doc, x, 1030, h, w, "#160f2a", rim_light="#ff9f86"))

    doc.add(sc.spores(doc, rng, 70, (80, 260, W - 80, 1000), ["#a6ffc0", "#ffe98a", "#8ae8ff"]))
    doc.add(sc.spores(doc, rng, 16, (120, 420, W - 120, 1000), ["#ffe98a"], r_range=(7, 11)))
    # Dark corners pull the eye to the centre.
    doc.add(rect(0, 0, W, H, fill=doc.rad([(0, "#07051a", 0), (0.7, "#07051a", 0),
                                           (1, "#07051a", 0.6)], r=0.72)))
    return doc


def _cloud(x, y, s):
    blobs = ((-60, 10, 46), (-18, -12, 58), (34, -4, 50), (74, 14, 36), (0, 18, 48))
    return "".join(circle(x + bx * s, y + by * s, r * s, fill="#ffffff") for bx, by, r in blobs)


def forest_day():
    """The forest location: far hills and tree lines, big red-capped mushrooms at the sides. The
    sky above the hills is left clear: the game scene's day and night skies, sun and moon show
    through it, so night comes with its own sky rather than a dimmed day. With the hero's feet at
    the middle of the screen the ground strip covers everything below about y = 400, so the
    scenery sits above that and the rest is plain meadow."""
    rng = random.Random(1717)
    doc = Doc(W, H, pivot=(0.5, 0.5))
    # Below the far ridge only: a soft meadow gradient behind the tree lines.
    doc.add(rect(0, 470, W, H - 470, fill=doc.lin([(0, "#9ad08a"), (1, "#5aa04a")])))

    doc.add(path(sc.ridge(rng, -20, W + 20, 370, 150, 8), fill="#a8d8c4"))
    doc.add(path(sc.pine_path(sc.pine_row(rng, -40, W + 40, 440, 120, 210, 60)), fill="#7cbf9a"))
    doc.add(sc.haze(doc, 290, 460, "#e8f8ff", 0, 0.45))
    mids = "".join(sc.round_tree(rng, x, 490 + rng.uniform(-10, 10), rng.uniform(200, 280))
                   for x in range(-80, W + 140, 130))
    doc.add(path(mids, fill="#5aa65e"))
    # Light catching the tops of the crowns.
    doc.add(path(mids, fill="#8fd07a", opacity=0.35, transform="translate(-10 -10)"))
    doc.add(path(mids, fill="#5aa65e", transform="translate(8 6)"))
    doc.add(path(sc.pine_path(sc.pine_row(rng, -80, 420, 520, 330, 460, 110)
                              + sc.pine_row(rng, 1520, W + 80, 520, 330, 460, 110)), fill="#3e8a52"))

    spots = ((-0.5, -0.05, 0.05), (0.05, -0.18, 0.06), (0.5, -0.06, 0.05), (-0.2, -0.14, 0.035))
    for x, h, w, lean in ((330, 420, 330, 0.05), (1600, 380, 300, -0.05), (560, 210, 160, -0.04),
                          (1390, 240, 180, 0.04)):
        doc.add(_red_mushroom(doc, x, 500 + h * 0.1, h, w, lean, spots))
    doc.add(path("M-10 500C400 470 800 490 960 490C1200 490 1600 468 1930 500V1090H-10Z",
                 fill=doc.lin([(0, "#7cc05a"), (1, "#4a8a3a")])))
    doc.add(sc.grass_tufts(rng, 0, W, 500, 30, "#5aa04a", 50))
    return doc


def _red_mushroom(doc, x, base, h, cap_w, lean, spots):
    """A giant red-capped mushroom in daylight: shaded stalk, spotted cap, a soft shadow."""
    out = [glow(doc, x, base, cap_w * 0.55, 18, [(0, "#1a3a1a", 0.35), (1, "#1a3a1a", 0)])]
    out.append(sc.giant_mushroom(doc, x, base, h, cap_w, "#d8362c", rim_light="#ffb0a0",
                                 stalk="#f2e2c4", lean=lean))
    top = base - h
    cx, hw = x + lean * h, cap_w / 2
    for sx, sy, sr in spots:
        out.append(ellipse(cx + sx * hw, top + sy * cap_w, sr * cap_w, sr * cap_w * 0.7, fill="#fff6ea"))
    return "".join(out)


def forest_ground():
    """The clearing the hero stands on: a grassy strip whose pivot is the middle of the trodden
    patch, so placing the sprite at the hero's feet lines them up. 1920 x 700 px; the strip
    reaches 560 px (5.6 units) below the hero's feet, enough for the bottom of the screen."""
    rng = random.Random(424242)
    w, h, spot_y = W, 700, 140
    doc = Doc(w, h, pivot=(0.5, (h - spot_y) / h))
    edge = "M-10 40" + "".join(f"Q{x - 40} {rng.uniform(10, 30):.0f} {x} {rng.uniform(30, 50):.0f}"
                                for x in range(80, w + 90, 80)) + f"V{h + 10}H-10Z"
    doc.add(path(edge, fill="#3f8a3a"))
    doc.add(path(edge, fill=doc.lin([(0, "#8ad060"), (0.35, "#6cb84a"), (1, "#3f7a34")]),
                 transform="translate(0 14)"))
    doc.add(glow(doc, 960, spot_y + 10, 520, 110, [(0, "#d9b77a"), (0.55, "#c9a262", 0.85),
                                                     (1, "#c9a262", 0)]))
    doc.add(glow(doc, 960, spot_y, 300, 60, [(0, "#ead2a0", 0.9), (1, "#ead2a0", 0)]))
    stones = []
    for _ in range(14):
        a = rng.uniform(0, math.tau)
        r = rng.uniform(0.55, 0.95)
        x, y = 960 + math.cos(a) * 470 * r, spot_y + 10 + math.sin(a) * 95 * r
        s = rng.uniform(5, 11)
        stones.append(ellipse(x, y, s, s * 0.62, fill="#a89a88", stroke="#5a4a3a", stroke_width=2))
        stones.append(ellipse(x - s * 0.3, y - s * 0.2, s * 0.35, s * 0.2, fill="#ffffff", opacity=0.5))
    doc.add(*stones)
    for band_y, col, n in ((90, "#4f9a3e", 40), (300, "#3f8a34", 55), (520, "#2f7028", 60)):
        doc.add(sc.grass_tufts(rng, 0, w, band_y + rng.uniform(-10, 10), 34, col, n))
    flowers = []
    for _ in range(40):
        x, y = rng.uniform(20, w - 20), rng.uniform(230, h - 20)
        if abs(x - 960) < 560 and y < 280:
            continue
        col = rng.choice(("#ffffff", "#ffe14a", "#ff8ac4", "#8ac8ff"))
        for i in range(5):
            a = math.tau * i / 5
            flowers.append(circle(x + 5 * math.cos(a), y + 5 * math.sin(a), 4, fill=col))
        flowers.append(circle(x, y, 3, fill="#ffb43a"))
    doc.add(*flowers)
    for x, y, s in ((180, 330, 1.0), (1760, 360, 1.1), (420, 560, 0.8), (1500, 600, 0.9), (80, 620, 1.2),
                    (1860, 640, 0.9)):
        doc.add(_tiny_mushroom(doc, x, y, s))
    return doc


MEADOW_H = 1200


def forest_meadow():
    """The meadow below the clearing, seen on tall screens: it goes on from the bottom edge of
    the ground strip (its top is the strip's bottom colour) in grass, flowers, clover, small
    mushrooms, stones and fern clumps, darkening a little towards the bottom. 1920 x 1200 px
    (12 units), pivot in the middle as the game's full-width pictures have; the game mirrors it
    at its sides on wide screens."""
    rng = random.Random(5151)
    w, h = W, MEADOW_H
    doc = Doc(w, h, pivot=(0.5, 0.5))
    doc.add(rect(-2, 0, w + 4, h, fill=doc.lin([(0, "#3f7a34"), (0.45, "#3a7230"), (1, "#2f6228")])))
    # Soft light and shade patches so the meadow is not one flat colour.
    for _ in range(14):
        x, y = rng.uniform(0, w), rng.uniform(80, h - 60)
        light = rng.random() < 0.5
        doc.add(glow(doc, x, y, rng.uniform(160, 320), rng.uniform(50, 90),
                     [(0, "#5a9a44" if light else "#2a5a24", 0.45), (1, "#4a8a3a", 0)]))
    # A worn footpath wandering down from the clearing.
    doc.add(path("M900 -4C860 160 1010 300 960 470C910 640 760 760 820 960C850 1060 900 1140 880 1204"
                 "L960 1204C990 1140 940 1060 910 960C860 780 1000 650 1040 470C1090 300 960 150 1000 -4Z",
                 fill=doc.lin([(0, "#6a8a44", 0), (0.2, "#6a8a44", 0.5), (1, "#6a8a44", 0.5)])))
    for band_y, col, n in ((120, "#34702c", 70), (230, "#33702c", 50), (330, "#2f6a28", 80),
                           (450, "#2f6a28", 50), (560, "#2c6426", 80), (680, "#2c6426", 50),
                           (800, "#285c22", 85), (920, "#285c22", 50), (1050, "#24541f", 85),
                           (1160, "#24541f", 50)):
        doc.add(sc.grass_tufts(rng, 0, w, band_y + rng.uniform(-20, 20), 38, col, n))
        doc.add(sc.grass_tufts(rng, 0, w, band_y + 90 + rng.uniform(-20, 20), 30,
                               lighten(col, 0.12), n // 2))
    # Clover patches.
    for _ in range(22):
        cx, cy = rng.uniform(30, w - 30), rng.uniform(60, h - 40)
        for k in range(rng.randint(3, 6)):
            x, y = cx + rng.uniform(-40, 40), cy + rng.uniform(-16, 16)
            for i in range(3):
                a = math.tau * i / 3 + 0.4
                doc.add(circle(x + 6 * math.cos(a), y + 6 * math.sin(a), 6, fill="#4f9a3e"))
    stones = []
    for _ in range(18):
        x, y = rng.uniform(20, w - 20), rng.uniform(60, h - 30)
        st = rng.uniform(6, 14)
        stones.append(ellipse(x, y, st, st * 0.62, fill="#9a8e7c", stroke="#4a3e30", stroke_width=2))
        stones.append(ellipse(x - st * 0.3, y - st * 0.2, st * 0.35, st * 0.2, fill="#ffffff", opacity=0.45))
    doc.add(*stones)
    flowers = []
    for _ in range(130):
        x, y = rng.uniform(20, w - 20), rng.uniform(30, h - 20)
        col = rng.choice(("#ffffff", "#ffe14a", "#ff8ac4", "#8ac8ff", "#ffffff"))
        r = rng.uniform(3.2, 4.6)
        for i in range(5):
            a = math.tau * i / 5
            flowers.append(circle(x + r * 1.2 * math.cos(a), y + r * 1.2 * math.sin(a), r, fill=col))
        flowers.append(circle(x, y, r * 0.75, fill="#ffb43a"))
    doc.add(*flowers)
    # Fern clumps towards the sides, where the thumbs rest less.
    for x, y, s in ((90, 420, 1.1), (1830, 380, 1.0), (170, 900, 1.2), (1760, 980, 1.1), (60, 1150, 0.9),
                    (1880, 700, 0.9)):
        fronds = []
        for k in range(7):
            a = math.radians(-160 + k * 23)
            ln = 70 * s * rng.uniform(0.8, 1.1)
            ex, ey = x + ln * math.cos(a), y + ln * math.sin(a)
            mx, my = x + ln * 0.5 * math.cos(a - 0.3), y + ln * 0.5 * math.sin(a - 0.3)
            fronds.append(f"M{fmt(x)} {fmt(y)}Q{fmt(mx)} {fmt(my)} {fmt(ex)} {fmt(ey)}"
                          f"Q{fmt(mx + 8 * s)} {fmt(my + 6 * s)} {fmt(x + 6 * s)} {fmt(y)}Z")
        doc.add(path("".join(fronds), fill="#2f7a34", stroke="#1f4a20", stroke_width=2))
    for x, y, s in ((320, 260, 1.0), (1620, 300, 1.1), (520, 700, 0.9), (1420, 760, 1.0), (260, 1080, 1.1),
                    (1680, 1120, 0.9), (760, 520, 0.7), (1180, 980, 0.8)):
        doc.add(_tiny_mushroom(doc, x, y, s))
    return doc


def _tiny_mushroom(doc, x, y, s):
    ink = "#2b1a1e"
    return "".join([
        glow(doc, x, y, 24 * s, 6 * s, [(0, "#1a3a1a", 0.35), (1, "#1a3a1a", 0)]),
        path(f"M{fmt(x - 7 * s)} {fmt(y)}Q{fmt(x - 8 * s)} {fmt(y - 18 * s)} {fmt(x - 5 * s)} {fmt(y - 26 * s)}"
             f"H{fmt(x + 5 * s)}Q{fmt(x + 8 * s)} {fmt(y - 18 * s)} {fmt(x + 7 * s)} {fmt(y)}Z",
             fill="#f6ead0", stroke=ink, stroke_width=2.5),
        path(f"M{fmt(x - 24 * s)} {fmt(y - 22 * s)}Q{fmt(x - 22 * s)} {fmt(y - 46 * s)} {fmt(x)} {fmt(y - 48 * s)}"
             f"Q{fmt(x + 22 * s)} {fmt(y - 46 * s)} {fmt(x + 24 * s)} {fmt(y - 22 * s)}Z",
             fill=doc.shade("#e0302a"), stroke=ink, stroke_width=2.5),
        circle(x - 8 * s, y - 36 * s, 4 * s, fill="#ffffff"), circle(x + 9 * s, y - 32 * s, 3 * s, fill="#ffffff"),
    ])


def all_scenes():
    return [("backgrounds/launch.svg", launch()),
            ("backgrounds/forest_day.svg", forest_day()),
            ("backgrounds/forest_ground.svg", forest_ground()),
            ("backgrounds/forest_meadow.svg", forest_meadow())]
