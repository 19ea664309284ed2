"""Game-scene HUD pictures: the score panel, the lose window with its wide button, the
announcement banner, the boss warning emblem, the coin, the experience star and the round
badges of the lose window's achievement (trophy) and best-score (podium) buttons.

Panels are in the same carved-wood-and-moss look as the loading bar; every text is drawn by
the game on top, so the pictures leave calm, dark-enough areas where the words go.
"""

import math

from drawkit import gloss, ring_glow, spark_star, circle, ellipse, path, polygon, smooth_open, fmt
from svgkit import Doc, rect, star_points

INK = "#2b1a1e"
WOOD = [(0, "#d89a56"), (0.5, "#9a6230"), (1, "#5e3618")]


def _wood_panel(doc, x, y, w, h, r, inset=16, inner=None):
    """A rounded wooden board with a drop shadow, a top shine and an inset face."""
    out = [rect(x, y + 8, w, h, rx=r, fill=INK, opacity=0.45),
           rect(x, y, w, h, rx=r, fill=doc.lin(WOOD), stroke=INK, stroke_width=5),
           rect(x + 12, y + 7, w - 24, min(18, h * 0.12), rx=9, fill="#ffffff", opacity=0.22)]
    for k in range(3):
        gy = y + h * (0.3 + 0.25 * k)
        out.append(path(f"M{fmt(x + 20)} {fmt(gy)}Q{fmt(x + w * 0.5)} {fmt(gy + 8)} "
                        f"{fmt(x + w - 20)} {fmt(gy - 4)}", fill="none", stroke="#5e3618",
                        stroke_width=2, opacity=0.35))
    if inner:
        out.append(rect(x + inset, y + inset, w - 2 * inset, h - 2 * inset, rx=max(4, r - inset),
                        fill=doc.lin(inner), stroke=INK, stroke_width=3))
    return "".join(out)


def _moss(doc, x0, x1, y, seed=0):
    """A strip of moss with drips along a panel's top edge."""
    pts = [(x0, y + 6)]
    n = int((x1 - x0) / 40)
    for i in range(n + 1):
        x = x0 + (x1 - x0) * i / n
        pts.append((x, y - 10 - 6 * math.sin(i * 1.9 + seed)))
    d = smooth_open(pts)
    for i in range(n, -1, -1):
        x = x0 + (x1 - x0) * i / n
        drop = 10 + 14 * (0.5 + 0.5 * math.sin(i * 2.3 + seed))
        d += f"L{fmt(x + 8)} {fmt(y + 6)}L{fmt(x)} {fmt(y + drop)}L{fmt(x - 8)} {fmt(y + 6)}"
    d += "Z"
    return path(d, fill=doc.lin([(0, "#9ad85a"), (1, "#4f9a34")]), stroke="#2a5a1c",
                stroke_width=3, stroke_linejoin="round")


def _bug_icon(doc, cx, cy, s):
    """The kill counter's little beetle head with crossed-out eyes."""
    out = [circle(cx, cy, 26 * s, fill=doc.shade("#6a5ab8", 0.4, 0.3), stroke=INK,
                  stroke_width=3.5),
           path(f"M{fmt(cx - 10 * s)} {fmt(cy - 22 * s)}Q{fmt(cx - 20 * s)} {fmt(cy - 44 * s)} "
                f"{fmt(cx - 30 * s)} {fmt(cy - 42 * s)}M{fmt(cx + 10 * s)} {fmt(cy - 22 * s)}Q"
                f"{fmt(cx + 20 * s)} {fmt(cy - 44 * s)} {fmt(cx + 30 * s)} {fmt(cy - 42 * s)}",
                fill="none", stroke=INK, stroke_width=4, stroke_linecap="round")]
    for ex in (-10, 10):
        x, y = cx + ex * s, cy - 2 * s
        out.append(path(f"M{fmt(x - 6 * s)} {fmt(y - 6 * s)}L{fmt(x + 6 * s)} {fmt(y + 6 * s)}"
                        f"M{fmt(x + 6 * s)} {fmt(y - 6 * s)}L{fmt(x - 6 * s)} {fmt(y + 6 * s)}",
                        stroke="#ffffff", stroke_width=4, stroke_linecap="round"))
    out.append(gloss(cx - 9 * s, cy - 13 * s, 8 * s, 4 * s, opacity=0.45))
    return "".join(out)


def score_panel():
    doc = Doc(440, 130, pivot=(0.5, 0.5))
    doc.add(_wood_panel(doc, 8, 10, 424, 106, 40))
    doc.add(rect(112, 28, 300, 70, rx=35, fill=doc.lin([(0, "#1a1020"), (1, "#3a2a36")]),
                 stroke=INK, stroke_width=3))
    doc.add(rect(126, 34, 272, 12, rx=6, fill="#ffffff", opacity=0.08))
    doc.add(_bug_icon(doc, 62, 66, 1.2))
    doc.add(_moss(doc, 40, 400, 14, 1.3))
    return doc


def lose_window():
    """The end-of-run window: a mossy wooden frame around a parchment face, a wilted
    mushroom on a small grave at the top, and a dark ribbon across for the title."""
    w, h = 900, 700
    doc = Doc(w, h, pivot=(0.5, 0.5))
    doc.add(_wood_panel(doc, 20, 70, w - 40, h - 100, 48, inset=34,
                        inner=[(0, "#f6ead0"), (1, "#e0c89a")]))
    for x, y in ((44, 94), (w - 44, 94), (44, h - 54), (w - 44, h - 54)):
        doc.add(circle(x, y, 10, fill=doc.shade("#c8ccd8", 0.5, 0.4), stroke=INK, stroke_width=2.5))
    doc.add(_moss(doc, 60, w - 60, 74, 0.4))
    # Title ribbon.
    rib_y = 118
    for side in (-1, 1):
        x = w / 2 + side * 330
        doc.add(polygon([(x, rib_y + 14), (x + side * 70, rib_y + 14), (x + side * 48, rib_y + 52),
                         (x + side * 70, rib_y + 90), (x, rib_y + 90)], fill="#7a2230", stroke=INK,
                        stroke_width=4, stroke_linejoin="round"))
    doc.add(rect(w / 2 - 340, rib_y, 680, 90, rx=12, fill=doc.lin([(0, "#d8485a"), (1, "#8a2434")]),
                 stroke=INK, stroke_width=4))
    doc.add(rect(w / 2 - 320, rib_y + 8, 640, 14, rx=7, fill="#ffffff", opacity=0.25))
    # Grave with a drooping mushroom above the ribbon.
    cx = w / 2
    doc.add(path(f"M{fmt(cx - 60)} 86V40C{fmt(cx - 60)} 6 {fmt(cx + 60)} 6 {fmt(cx + 60)} 40V86Z",
                 fill=doc.shade("#9aa0ae", 0.35, 0.4), stroke=INK, stroke_width=4))
    doc.add(path(f"M{fmt(cx - 12)} 38H{fmt(cx + 12)}M{fmt(cx)} 24V64", stroke="#5a606e",
                 stroke_width=6, stroke_linecap="round"))
    doc.add(path(f"M{fmt(cx + 66)} 96Q{fmt(cx + 70)} 60 {fmt(cx + 92)} 44", fill="none",
                 stroke="#f2e2c4", stroke_width=9, stroke_linecap="round"))
    doc.add(path(f"M{fmt(cx + 66)} 96Q{fmt(cx + 70)} 60 {fmt(cx + 92)} 44", fill="none",
                 stroke=INK, stroke_width=2, stroke_linecap="round", opacity=0.4))
    doc.add(path(f"M{fmt(cx + 70)} 40Q{fmt(cx + 96)} 12 {fmt(cx + 124)} 40Q{fmt(cx + 120)} 70 "
                 f"{fmt(cx + 104)} 78Q{fmt(cx + 92)} 52 {fmt(cx + 70)} 40Z",
                 fill=doc.shade("#c8362c", 0.3, 0.3), stroke=INK, stroke_width=3.5))
    doc.add(circle(cx + 104, 40, 5, fill="#fff6ea"))
    # Soft separators on the parchment for the summary rows.
    for y in (330, 440):
        doc.add(path(f"M120 {y}Q{fmt(w / 2)} {y + 6} {w - 120} {y}", fill="none",
                     stroke="#b89a6a", stroke_width=3, stroke_linecap="round", opacity=0.7))
    return doc


def games_panel():
    """The achievements and best-scores board: the lose window's mossy wooden frame and title
    ribbon around a wide parchment face, without the grave, for rows of cards."""
    w, h = 1200, 800
    doc = Doc(w, h, pivot=(0.5, 0.5))
    doc.add(_wood_panel(doc, 16, 24, w - 32, h - 40, 48, inset=32,
                        inner=[(0, "#f6ead0"), (1, "#e0c89a")]))
    for x, y in ((40, 48), (w - 40, 48), (40, h - 40), (w - 40, h - 40)):
        doc.add(circle(x, y, 10, fill=doc.shade("#c8ccd8", 0.5, 0.4), stroke=INK, stroke_width=2.5))
    doc.add(_moss(doc, 60, w - 60, 28, 1.1))
    rib_y = 12
    for side in (-1, 1):
        x = w / 2 + side * 360
        doc.add(polygon([(x, rib_y + 14), (x + side * 70, rib_y + 14), (x + side * 48, rib_y + 52),
                         (x + side * 70, rib_y + 90), (x, rib_y + 90)], fill="#7a2230", stroke=INK,
                        stroke_width=4, stroke_linejoin="round"))
    doc.add(rect(w / 2 - 370, rib_y, 740, 90, rx=12, fill=doc.lin([(0, "#d8485a"), (1, "#8a2434")]),
                 stroke=INK, stroke_width=4))
    doc.add(rect(w / 2 - 350, rib_y + 8, 700, 14, rx=7, fill="#ffffff", opacity=0.25))
    return doc


def games_row(unlocked):
    """One card of the achievements or best-scores list: a paper strip, golden when earned."""
    doc = Doc(600, 80, pivot=(0.5, 0.5))
    face = [(0, "#ffe9a0"), (1, "#f0c25a")] if unlocked else [(0, "#fbf1da"), (1, "#ecdcb8")]
    doc.add(rect(4, 8, 592, 68, rx=16, fill=INK, opacity=0.3))
    doc.add(rect(4, 4, 592, 68, rx=16, fill=doc.lin(face), stroke="#7a5230", stroke_width=3))
    doc.add(rect(16, 9, 568, 10, rx=5, fill="#ffffff", opacity=0.4))
    return doc


def button_wide():
    doc = Doc(440, 140, pivot=(0.5, 0.5))
    doc.add(rect(10, 20, 420, 110, rx=55, fill=INK, opacity=0.45))
    doc.add(rect(10, 10, 420, 110, rx=55, fill=doc.lin([(0, "#a8f06a"), (0.55, "#4fc03a"),
                                                        (1, "#2a8a2e")]),
                 stroke=INK, stroke_width=5))
    doc.add(rect(34, 20, 372, 30, rx=15, fill="#ffffff", opacity=0.35))
    doc.add(path("M40 96Q220 114 400 96", fill="none", stroke="#1e6a22", stroke_width=4,
                 opacity=0.5, stroke_linecap="round"))
    return doc


def notice_banner():
    """A ribbon for announcements (boss incoming, new location, level up); the game writes
    the words across its middle."""
    w, h = 1160, 200
    doc = Doc(w, h, pivot=(0.5, 0.5))
    for side in (-1, 1):
        x = w / 2 + side * 470
        doc.add(polygon([(x, 60), (x + side * 110, 60), (x + side * 74, 112),
                         (x + side * 110, 164), (x, 164)], fill="#2a6a3a", stroke=INK,
                        stroke_width=5, stroke_linejoin="round"))
        doc.add(polygon([(x, 150), (x - side * 40, 164), (x, 164)], fill="#1a3a22", stroke=INK,
                        stroke_width=4, stroke_linejoin="round"))
    doc.add(path(f"M{fmt(w / 2 - 500)} 40Q{fmt(w / 2)} 16 {fmt(w / 2 + 500)} 40V150"
                 f"Q{fmt(w / 2)} 126 {fmt(w / 2 - 500)} 150Z",
                 fill=doc.lin([(0, "#6fd84a"), (0.5, "#3a9a3a"), (1, "#22662a")]), stroke=INK,
                 stroke_width=5, stroke_linejoin="round"))
    doc.add(path(f"M{fmt(w / 2 - 470)} 50Q{fmt(w / 2)} 28 {fmt(w / 2 + 470)} 50", fill="none",
                 stroke="#ffffff", stroke_width=8, opacity=0.3, stroke_linecap="round"))
    doc.add(path(f"M{fmt(w / 2 - 480)} 136Q{fmt(w / 2)} 114 {fmt(w / 2 + 480)} 136", fill="none",
                 stroke="#ffe07a", stroke_width=3, opacity=0.7, stroke_dasharray="14 10"))
    for side in (-1, 1):
        doc.add(spark_star(w / 2 + side * 430, 92, 16, "#ffe07a", 4, 0.32))
    return doc


def boss_warning():
    """The boss emblem: a spiked red badge with a glaring horned eye."""
    doc = Doc(380, 380, pivot=(0.5, 0.5))
    c = 190
    doc.add(ring_glow(doc, c, c, 190, "#ff3a2a", 0.5))
    doc.add(polygon(star_points(c, c, 170, 138, 14, -90), fill="#7a1420", stroke=INK,
                    stroke_width=5, stroke_linejoin="round"))
    doc.add(circle(c, c, 130, fill=doc.shade("#d8302a", 0.35, 0.45), stroke=INK, stroke_width=5))
    doc.add(circle(c, c, 112, fill="none", stroke="#ffb0a0", stroke_width=3, opacity=0.6))
    # Two horns over the eye.
    for side in (-1, 1):
        doc.add(path(f"M{fmt(c + side * 40)} {c - 40}Q{fmt(c + side * 70)} {c - 90} "
                     f"{fmt(c + side * 60)} {c - 130}Q{fmt(c + side * 100)} {c - 90} "
                     f"{fmt(c + side * 78)} {c - 30}Z", fill=doc.shade("#f2e2c4", 0.4, 0.3),
                     stroke=INK, stroke_width=4, stroke_linejoin="round"))
    eye_d = (f"M{c - 92} {c + 6}Q{c} {c - 86} {c + 92} {c + 6}Q{c} {c + 84} {c - 92} {c + 6}Z")
    doc.add(path(eye_d, fill="#fff6d8", stroke=INK, stroke_width=5, stroke_linejoin="round"))
    doc.add(circle(c, c + 6, 40, fill=doc.rad([(0, "#fff2a0"), (0.55, "#ffb02a"), (1, "#e0501a")]),
                   stroke=INK, stroke_width=3.5))
    doc.add(ellipse(c, c + 6, 11, 34, fill="#1a0a10"))
    doc.add(circle(c - 14, c - 10, 8, fill="#ffffff"))
    doc.add(path(f"M{c - 100} {c - 40}L{c - 20} {c - 20}M{c + 100} {c - 40}L{c + 20} {c - 20}",
                 stroke=INK, stroke_width=14, stroke_linecap="round"))
    doc.add(gloss(c - 60, c - 80, 40, 14, deg=-30, opacity=0.35))
    return doc


def coin():
    doc = Doc(84, 84, pivot=(0.5, 0.5))
    doc.add(circle(42, 45, 36, fill="#8a5a10"))
    doc.add(circle(42, 41, 36, fill=doc.shade("#ffc83a", 0.45, 0.3), stroke=INK, stroke_width=3.5))
    doc.add(circle(42, 41, 27, fill="none", stroke="#c8861a", stroke_width=3))
    # Embossed mushroom.
    doc.add(path("M26 42Q26 24 42 23Q58 24 58 42Q42 36 26 42Z", fill="#e8a424", stroke="#a8680e",
                 stroke_width=2.4))
    doc.add(path("M37 40Q36 50 35 58H49Q48 50 47 40Z", fill="#e8a424", stroke="#a8680e",
                 stroke_width=2.4))
    doc.add(gloss(30, 24, 10, 5, opacity=0.6))
    return doc


def exp_star():
    doc = Doc(84, 84, pivot=(0.5, 0.5))
    doc.add(ring_glow(doc, 42, 44, 42, "#7fd8ff", 0.45))
    pts = star_points(42, 44, 36, 16, 5, -90)
    doc.add(polygon(pts, fill=doc.shade("#4ab4ff", 0.5, 0.35), stroke=INK, stroke_width=3.5,
                    stroke_linejoin="round"))
    doc.add(polygon(star_points(42, 44, 18, 8, 5, -90), fill="#c8f0ff", opacity=0.7))
    doc.add(gloss(34, 28, 6, 3, opacity=0.7))
    return doc


GOLD = "#ffc83a"


def _badge(doc):
    """The round green button the lose window's small buttons share, in the wide button's look."""
    doc.add(circle(60, 64, 52, fill=INK, opacity=0.45))
    doc.add(circle(60, 58, 52, fill=doc.lin([(0, "#a8f06a"), (0.55, "#4fc03a"), (1, "#2a8a2e")]),
                   stroke=INK, stroke_width=4.5))
    doc.add(circle(60, 58, 43, fill="none", stroke="#1e6a22", stroke_width=3, opacity=0.45))


def trophy():
    doc = Doc(120, 120, pivot=(0.5, 0.5))
    _badge(doc)
    gold = doc.shade(GOLD, 0.45, 0.3)
    # Handles behind the cup.
    for d in ("M42 36Q24 34 27 48Q30 60 46 61", "M78 36Q96 34 93 48Q90 60 74 61"):
        doc.add(path(d, fill="none", stroke=INK, stroke_width=9, stroke_linecap="round"))
        doc.add(path(d, fill="none", stroke="#e8a424", stroke_width=4.5, stroke_linecap="round"))
    doc.add(rect(54, 66, 12, 14, fill="#c8861a", stroke=INK, stroke_width=3))
    doc.add(rect(40, 78, 40, 12, rx=4, fill=gold, stroke=INK, stroke_width=3.5))
    doc.add(path("M36 28H84V42Q84 66 60 70Q36 66 36 42Z", fill=gold, stroke=INK, stroke_width=3.5,
                 stroke_linejoin="round"))
    doc.add(polygon(star_points(60, 46, 11, 5, 5, -90), fill="#fff1b8", opacity=0.85))
    doc.add(gloss(45, 38, 5, 9, deg=10, opacity=0.55))
    return doc


def podium():
    doc = Doc(120, 120, pivot=(0.5, 0.5))
    _badge(doc)
    steps = ((23, 62, "#dfe6ee"), (47, 50, GOLD), (71, 70, "#e0995a"))
    for x, top, colour in steps:
        doc.add(rect(x, top, 26, 88 - top, rx=3, fill=doc.shade(colour, 0.4, 0.3), stroke=INK,
                     stroke_width=3.5))
        doc.add(rect(x + 4, top + 4, 18, 5, rx=2.5, fill="#ffffff", opacity=0.45))
    # The winner's laurel star over the top step.
    doc.add(polygon(star_points(60, 34, 14, 6, 5, -90), fill=doc.shade(GOLD, 0.5, 0.3), stroke=INK,
                    stroke_width=3, stroke_linejoin="round"))
    for side in (-1, 1):
        doc.add(path(f"M{60 + side * 20} 46Q{60 + side * 30} 34 {60 + side * 24} 22", fill="none",
                     stroke="#1e6a22", stroke_width=3.5, stroke_linecap="round"))
        for t, (dx, dy) in enumerate(((24, 40), (27, 32), (26, 25))):
            doc.add(ellipse(60 + side * dx, dy, 4.5, 2.5, fill="#a8f06a", stroke="#1e6a22",
                            stroke_width=1.5, transform=f"rotate({-side * 50} {fmt(60 + side * dx)} {dy})"))
    return doc


def all_hud():
    return [("hud/score_panel.svg", score_panel()), ("hud/lose_window.svg", lose_window()),
            ("hud/button_wide.svg", button_wide()), ("hud/notice_banner.svg", notice_banner()),
            ("hud/boss_warning.svg", boss_warning()), ("hud/coin.svg", coin()),
            ("hud/exp_star.svg", exp_star()), ("hud/trophy.svg", trophy()),
            ("hud/podium.svg", podium()),
            ("hud/games_panel.svg", games_panel()), ("hud/games_row.svg", games_row(False)),
            ("hud/games_row_gold.svg", games_row(True))]
