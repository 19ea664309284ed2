"""Interface pictures: the logo, the loading bar, hearts, the training arrow, round buttons and
the hero's ground spot."""

import math

from svgkit import (Doc, Text, circle, ellipse, g, glow, path, polygon, rect, smooth_closed, fmt,
                    tr, lighten, darken, star_points, num)
import letters

INK = "#2b1a1e"


# ---------------------------------------------------------------- logo

LOGO_W, LOGO_H = 1100, 360


def _shield_d(cx, top, w, h):
    hw = w / 2
    return (f"M{fmt(cx - hw)} {fmt(top + 10)}Q{fmt(cx)} {fmt(top - 12)} {fmt(cx + hw)} {fmt(top + 10)}"
            f"C{fmt(cx + hw)} {fmt(top + h * 0.55)} {fmt(cx + hw * 0.55)} {fmt(top + h * 0.82)}"
            f" {fmt(cx)} {fmt(top + h)}"
            f"C{fmt(cx - hw * 0.55)} {fmt(top + h * 0.82)} {fmt(cx - hw)} {fmt(top + h * 0.55)}"
            f" {fmt(cx - hw)} {fmt(top + 10)}Z")


def emblem(doc, cx, top, w=170, h=196):
    """The mushroom shield: a green heater shield with a gold rim and a spotted red cap."""
    d = _shield_d(cx, top, w, h)
    inner = _shield_d(cx, top + 12, w - 26, h - 26)
    out = [
        path(d, fill=INK, transform=tr(0, 8)),
        path(d, fill=doc.lin([(0, "#ffe89a"), (0.5, "#f2b22e"), (1, "#b86a14")]), stroke=INK,
             stroke_width=7, stroke_linejoin="round"),
        path(inner, fill=doc.rad([(0, "#6fd08a"), (0.6, "#2f8f5a"), (1, "#155a3a")], cx=0.4, cy=0.3,
                                 r=0.8), stroke=INK, stroke_width=4, stroke_linejoin="round"),
        # Two leaves behind the mushroom.
        path(f"M{fmt(cx)} {fmt(top + 150)}Q{fmt(cx - 70)} {fmt(top + 140)} {fmt(cx - 58)} {fmt(top + 88)}"
             f"Q{fmt(cx - 18)} {fmt(top + 100)} {fmt(cx)} {fmt(top + 150)}Z", fill="#9be36a", stroke=INK,
             stroke_width=3.5),
        path(f"M{fmt(cx)} {fmt(top + 150)}Q{fmt(cx + 70)} {fmt(top + 140)} {fmt(cx + 58)} {fmt(top + 88)}"
             f"Q{fmt(cx + 18)} {fmt(top + 100)} {fmt(cx)} {fmt(top + 150)}Z", fill="#7fd35a", stroke=INK,
             stroke_width=3.5),
    ]
    # The mushroom: cream stalk, red dome with white spots.
    sy = top + 98
    out.append(path(f"M{fmt(cx - 20)} {fmt(sy)}Q{fmt(cx - 26)} {fmt(sy + 44)} {fmt(cx - 22)} {fmt(sy + 58)}"
                    f"Q{fmt(cx)} {fmt(sy + 66)} {fmt(cx + 22)} {fmt(sy + 58)}"
                    f"Q{fmt(cx + 26)} {fmt(sy + 44)} {fmt(cx + 20)} {fmt(sy)}Z",
                    fill=doc.lin([(0, "#fff6e2"), (1, "#e2c9a0")], x1=0, y1=0, x2=1, y2=0),
                    stroke=INK, stroke_width=4, stroke_linejoin="round"))
    cap_top = top + 34
    out.append(path(f"M{fmt(cx - 58)} {fmt(cap_top + 70)}C{fmt(cx - 62)} {fmt(cap_top + 10)} {fmt(cx - 22)}"
                    f" {fmt(cap_top - 6)} {fmt(cx)} {fmt(cap_top - 6)}C{fmt(cx + 22)} {fmt(cap_top - 6)}"
                    f" {fmt(cx + 62)} {fmt(cap_top + 10)} {fmt(cx + 58)} {fmt(cap_top + 70)}"
                    f"Q{fmt(cx)} {fmt(cap_top + 80)} {fmt(cx - 58)} {fmt(cap_top + 70)}Z",
                    fill=doc.rad([(0, "#ff8a7a"), (0.5, "#e0302a"), (1, "#98211d")], cx=0.35, cy=0.25,
                                 r=0.8), stroke=INK, stroke_width=4.5, stroke_linejoin="round"))
    for sx, sy2, r in ((-30, 30, 10), (6, 14, 12), (34, 38, 9), (-8, 50, 7), (-46, 56, 5), (46, 60, 5)):
        out.append(ellipse(cx + sx, cap_top + sy2, r, r * 0.8, fill="#fff8ee", stroke="#b97c6e",
                           stroke_width=1.5))
    out.append(path(f"M{fmt(cx - 42)} {fmt(cap_top + 30)}Q{fmt(cx - 36)} {fmt(cap_top + 8)} {fmt(cx - 12)}"
                    f" {fmt(cap_top + 2)}", fill="none", stroke="#ffffff", stroke_width=5,
                    stroke_opacity=0.55, stroke_linecap="round"))
    # Shine on the shield rim.
    out.append(path(f"M{fmt(cx - w / 2 + 10)} {fmt(top + 20)}Q{fmt(cx - 20)} {fmt(top + 2)} {fmt(cx + 20)} {fmt(top + 4)}",
                    fill="none", stroke="#ffffff", stroke_width=4, stroke_opacity=0.6,
                    stroke_linecap="round"))
    return "".join(out)


def wordmark(doc, word, cx, base_y, max_w, arch=18.0):
    """The word as thick gold letters with a dark outline, a drop extrusion and a sheen, set
    on a gentle arch."""
    glyphs, width = letters.layout(word)
    s = min(1.0, max_w / (width + letters.STROKE))
    n = len(glyphs)
    fill = doc.lin([(0, "#fff6c2"), (0.45, "#ffc93a"), (0.75, "#f39a22"), (1, "#d9601a")],
                   x1=0, y1=0, x2=0, y2=letters.H, user=True)
    layers = {"shadow": [], "outline": [], "fill": [], "shine": []}
    for i, (ch, x, d) in enumerate(glyphs):
        t = (i - (n - 1) / 2) / ((n - 1) / 2)
        lx = cx + (x - width / 2) * s
        ly = base_y - letters.H * s + arch * t * t
        ang = 5.0 * t
        w = letters.ADVANCE[ch]
        place = (f"translate({fmt(lx)} {fmt(ly)}) scale({fmt(s)}) "
                 f"rotate({fmt(ang)} {fmt(w / 2)} {fmt(letters.H / 2)})")
        common = dict(fill="none", stroke_linecap="round", stroke_linejoin="round")
        layers["shadow"].append(g(path(d, stroke=INK, stroke_width=letters.STROKE + 18, **common),
                                  transform=f"translate(0 {fmt(11 * s)}) " + place))
        layers["outline"].append(g(path(d, stroke=INK, stroke_width=letters.STROKE + 18, **common),
                                   transform=place))
        layers["fill"].append(g(path(d, stroke=fill, stroke_width=letters.STROKE, **common),
                                transform=place))
        layers["shine"].append(g(path(d, stroke="#ffffff", stroke_width=7, stroke_opacity=0.5,
                                      transform="translate(-4 -6)", **common), transform=place))
    return "".join("".join(v) for v in layers.values())


def logo():
    doc = Doc(LOGO_W, LOGO_H, pivot=(0.5, 0.5))
    cx = LOGO_W / 2
    # A soft light behind the lockup keeps it readable on busy backgrounds.
    doc.add(glow(doc, cx, 230, 560, 140, [(0, "#fff0c0", 0.35), (1, "#fff0c0", 0)]))
    doc.add(emblem(doc, cx, 10))
    doc.add(wordmark(doc, "SPOREGUARD", cx, 318, LOGO_W - 40))
    for x, y, r in ((118, 150, 14), (1000, 140, 12), (190, 110, 8), (930, 100, 9)):
        doc.add(polygon(star_points(x, y, r, r * 0.35, 4), fill="#fff6c2", stroke=INK,
                        stroke_width=2.5, stroke_linejoin="round"))
    return doc


# ---------------------------------------------------------------- loading bar

BAR_W, BAR_H = 900, 64
BAR_INSET = 12  # the fill sits this many px inside the frame on every side


def loading_bar_frame():
    doc = Doc(BAR_W, BAR_H, pivot=(0, 0.5))
    r = BAR_H / 2
    doc.add(rect(3, 7, BAR_W - 6, BAR_H - 8, rx=r - 3, fill=INK, opacity=0.5))
    doc.add(rect(3, 3, BAR_W - 6, BAR_H - 8, rx=r - 3,
                 fill=doc.lin([(0, "#c98a4a"), (0.5, "#8a5528"), (1, "#5a3416")]), stroke=INK,
                 stroke_width=4))
    doc.add(rect(9, 6, BAR_W - 18, 10, rx=5, fill="#ffffff", opacity=0.25))
    # The groove the fill runs in.
    doc.add(rect(BAR_INSET - 2, BAR_INSET - 2, BAR_W - 2 * BAR_INSET + 4, BAR_H - 2 * BAR_INSET + 4,
                 rx=(BAR_H - 2 * BAR_INSET) / 2 + 2,
                 fill=doc.lin([(0, "#140c1c"), (1, "#3a2a36")]), stroke=INK, stroke_width=2.5))
    return doc


def loading_bar_fill():
    w, h = BAR_W - 2 * BAR_INSET, BAR_H - 2 * BAR_INSET
    doc = Doc(w, h, pivot=(0, 0.5))
    doc.add(rect(0, 0, w, h, rx=h / 2, fill=doc.lin([(0, "#d8ff7a"), (0.5, "#6fd84a"),
                                                      (1, "#2f9a3a")])))
    stripes = "".join(f"M{fmt(x)} {h}L{fmt(x + 16)} 0H{fmt(x + 34)}L{fmt(x + 18)} {h}Z"
                      for x in range(-20, w, 48))
    doc.add(path(stripes, fill="#ffffff", opacity=0.16))
    doc.add(rect(h / 2, 4, w - h, h * 0.28, rx=h * 0.14, fill="#ffffff", opacity=0.45))
    doc.add(rect(0, 0, w, h, rx=h / 2, fill="none", stroke="#1f5a22", stroke_width=2,
                 stroke_opacity=0.6))
    return doc


# ---------------------------------------------------------------- ground spot


def ground_spot():
    d = Doc(200, 60, pivot=(0.5, 0.5))
    d.add(glow(d, 100, 30, 96, 26, [(0, "#000000", 0.4), (1, "#000000", 0)]))
    return d


# ---------------------------------------------------------------- hearts

HEART = 96  # every heart picture is HEART x HEART px with the heart centred, so they stack
# The heart inside its box: a little smaller than the box, so the sticker rim round it fits.
HEART_S = 0.84
HEART_CY = 49.0
# The sticker rim every heart sits on (drawn by the empty heart, which lies under every heart):
# a cream band between two dark lines. Red hearts stay readable on any colour behind them: on the
# red caps of the scenery and the heroes, on the night sky and on the pale day sky.
RIM_CREAM = "#fff3d6"
RIM_OUTER = 19
RIM_INNER = 13


def _heart_d(cx=48.0, cy=HEART_CY, s=HEART_S):
    return (f"M{fmt(cx)} {fmt(cy + 36 * s)}C{fmt(cx - 20 * s)} {fmt(cy + 20 * s)} {fmt(cx - 44 * s)} "
            f"{fmt(cy + 4 * s)} {fmt(cx - 42 * s)} {fmt(cy - 16 * s)}C{fmt(cx - 40 * s)} {fmt(cy - 38 * s)} "
            f"{fmt(cx - 12 * s)} {fmt(cy - 42 * s)} {fmt(cx)} {fmt(cy - 22 * s)}C{fmt(cx + 12 * s)} "
            f"{fmt(cy - 42 * s)} {fmt(cx + 40 * s)} {fmt(cy - 38 * s)} {fmt(cx + 42 * s)} {fmt(cy - 16 * s)}"
            f"C{fmt(cx + 44 * s)} {fmt(cy + 4 * s)} {fmt(cx + 20 * s)} {fmt(cy + 20 * s)} {fmt(cx)} "
            f"{fmt(cy + 36 * s)}Z")


def _left_half_d(cx=48.0, cy=HEART_CY, s=HEART_S):
    return (f"M{fmt(cx)} {fmt(cy + 36 * s)}C{fmt(cx - 20 * s)} {fmt(cy + 20 * s)} {fmt(cx - 44 * s)} "
            f"{fmt(cy + 4 * s)} {fmt(cx - 42 * s)} {fmt(cy - 16 * s)}C{fmt(cx - 40 * s)} {fmt(cy - 38 * s)} "
            f"{fmt(cx - 12 * s)} {fmt(cy - 42 * s)} {fmt(cx)} {fmt(cy - 22 * s)}Z")


def _heart_doc():
    return Doc(HEART, HEART, pivot=(0.5, 0.5))


def _rim():
    return [path(_heart_d(), fill=INK, opacity=0.35, stroke=INK, stroke_width=RIM_OUTER,
                 stroke_linejoin="round", stroke_opacity=0.35, transform=tr(0, 3)),
            path(_heart_d(), fill=INK, stroke=INK, stroke_width=RIM_OUTER, stroke_linejoin="round"),
            path(_heart_d(), fill=RIM_CREAM, stroke=RIM_CREAM, stroke_width=RIM_INNER,
                 stroke_linejoin="round")]


def _empty_heart(doc):
    return [*_rim(),
            path(_heart_d(), fill=doc.lin([(0, "#5a4a5e"), (1, "#2e2434")]), stroke=INK, stroke_width=5,
                 stroke_linejoin="round"),
            path(_heart_d(s=HEART_S * 0.7), fill="none", stroke="#ffffff", stroke_width=2,
                 stroke_opacity=0.15)]


def _red_fill(doc, cx=0.38, cy=0.3, r=0.8):
    return doc.rad([(0, "#ff9a8a"), (0.5, "#ee3a3a"), (1, "#a8141e")], cx=cx, cy=cy, r=r)


def _red_heart(doc, d):
    return [path(d, fill=_red_fill(doc), stroke=INK, stroke_width=5, stroke_linejoin="round")]


def _heart_shine():
    return [path("M25 40Q25 25 39 25", fill="none", stroke="#ffffff", stroke_width=6, stroke_linecap="round",
                 stroke_opacity=0.75),
            circle(25, 48, 3, fill="#ffffff", opacity=0.7)]


def heart_full():
    doc = _heart_doc()
    doc.add(*_red_heart(doc, _heart_d()), *_heart_shine())
    return doc


def heart_empty():
    doc = _heart_doc()
    doc.add(*_empty_heart(doc))
    return doc


def heart_half():
    doc = _heart_doc()
    doc.add(*_empty_heart(doc))
    doc.add(path(_left_half_d(), fill=_red_fill(doc, cx=0.6, cy=0.3, r=0.9)))
    doc.add(path(_heart_d(), fill="none", stroke=INK, stroke_width=5, stroke_linejoin="round"))
    doc.add(path(f"M48 {fmt(HEART_CY - 22 * HEART_S)}V{fmt(HEART_CY + 36 * HEART_S)}", stroke=INK,
                 stroke_width=3, stroke_linecap="round"))
    doc.add(*_heart_shine())
    return doc


# ---------------------------------------------------------------- training arrow and buttons

ARROW = 256


def attack_arrow():
    """The first-run hint: a fat white arrow pointing up and to the right (45 degrees). The game
    tints it and turns it for the other three zones; its pivot is the centre."""
    doc = Doc(ARROW, ARROW, pivot=(0.5, 0.5))
    # Drawn pointing right, then turned to point up-right.
    pts = [(-84, -22), (22, -22), (22, -60), (96, 0), (22, 60), (22, 22), (-84, 22)]
    shape = "M" + " L".join(f"{fmt(float(x))} {fmt(float(y))}" for x, y in pts) + "Z"
    turn = f"translate({ARROW / 2} {ARROW / 2}) rotate(-45)"
    doc.add(g(path(shape, fill=INK, opacity=0.35, stroke=INK, stroke_width=22, stroke_linejoin="round",
                   transform=tr(0, 8)), transform=turn))
    doc.add(g(path(shape, fill="#ffffff", stroke=INK, stroke_width=10, stroke_linejoin="round"),
              transform=turn))
    doc.add(g(path(shape, fill=doc.lin([(0, "#ffffff"), (1, "#d8dde6")]), stroke="#ffffff",
                   stroke_width=2, stroke_linejoin="round"), transform=turn))
    doc.add(g(path("M-72 -10H28", stroke="#ffffff", stroke_width=6, stroke_linecap="round",
                   stroke_opacity=0.9, fill="none"), transform=turn))
    return doc


# The zones' arrows: the drawn up-right arrow turned clockwise by these degrees about its middle
# (pictures cannot turn on screen, so each zone has its own turned copy).
ARROW_TURNS = {"LeftUp": -90, "RightUp": 0, "LeftDown": 180, "RightDown": 90}


def turned(svg, clockwise):
    """`svg` with everything after its gradients wrapped in a turn of `clockwise` degrees about
    the picture's middle."""
    open_at = svg.find("<svg")
    body = svg.find(">", open_at)
    close = svg.rfind("</svg>")
    start = body + 1
    defs = svg.find("</defs>", start)
    if 0 <= defs < close:
        start = defs + len("</defs>")

    def size(attribute):
        at = svg.find(attribute, open_at)
        if at < 0 or at > body:
            return 0.0
        return float(svg[at + len(attribute):].split('"', 1)[0])

    cx, cy = num(size('width="') / 2), num(size('height="') / 2)
    return (svg[:start] + f'<g transform="rotate({num(float(clockwise))} {cx} {cy})">' +
            svg[start:close] + "</g>" + svg[close:])


def zone_arrows(arrow):
    return [(f"ui/attack_arrow_{zone}.svg", Text(turned(arrow.text(), turn)))
            for zone, turn in ARROW_TURNS.items()]


BUTTON = 160


def button_round():
    """A round glossy button face for ability and item buttons (icons are drawn on top)."""
    doc = Doc(BUTTON, BUTTON, pivot=(0.5, 0.5))
    c = BUTTON / 2
    doc.add(circle(c, c + 5, 72, fill=INK, opacity=0.4))
    doc.add(circle(c, c, 72, fill=doc.lin([(0, "#ffe89a"), (0.5, "#f2b22e"), (1, "#b86a14")]), stroke=INK,
                   stroke_width=5))
    doc.add(circle(c, c, 58, fill=doc.rad([(0, "#6a8ad8"), (0.6, "#3a52a8"), (1, "#1e2a66")], cx=0.4, cy=0.3),
                   stroke=INK, stroke_width=3.5))
    doc.add(path(f"M{c - 44} {c - 10}Q{c - 40} {c - 46} {c} {c - 50}", fill="none", stroke="#ffffff",
                 stroke_width=7, stroke_linecap="round", stroke_opacity=0.45))
    return doc


def pause_button():
    doc = Doc(120, 120, pivot=(0.5, 0.5))
    doc.add(circle(60, 64, 52, fill=INK, opacity=0.4))
    doc.add(circle(60, 60, 52, fill=doc.lin([(0, "#ffe89a"), (0.5, "#f2b22e"), (1, "#b86a14")]), stroke=INK,
                   stroke_width=5))
    doc.add(circle(60, 60, 41, fill=doc.rad([(0, "#7adf6a"), (0.6, "#3a9a3a"), (1, "#1e5a22")], cx=0.4,
                                            cy=0.3), stroke=INK, stroke_width=3.5))
    for x in (44, 66):
        doc.add(rect(x, 38, 12, 44, rx=4, fill="#ffffff", stroke=INK, stroke_width=3.5))
    doc.add(path("M28 52Q30 28 56 24", fill="none", stroke="#ffffff", stroke_width=5, stroke_linecap="round",
                 stroke_opacity=0.45))
    return doc


def busy_wheel():
    """The "busy" wheel of loading overlays and of cards waiting for their picture: twelve
    spores round a ring, fading one after another, so the wheel reads as turning when it spins."""
    import math
    doc = Doc(128, 128, pivot=(0.5, 0.5))
    for i in range(12):
        a = math.radians(i * 30)
        x, y = 64 + 44 * math.cos(a), 64 - 44 * math.sin(a)
        doc.add(circle(x, y, 5 + 5 * i / 11, fill="#fff4dc", stroke=INK, stroke_width=2.5,
                       opacity=round(0.25 + 0.75 * i / 11, 3)))
    return doc


def all_ui():
    return [("ui/logo.svg", logo()),
            ("ui/loading_bar_frame.svg", loading_bar_frame()),
            ("ui/loading_bar_fill.svg", loading_bar_fill()),
            ("ui/heart_full.svg", heart_full()),
            ("ui/heart_half.svg", heart_half()),
            ("ui/heart_empty.svg", heart_empty()),
            ("ui/attack_arrow.svg", attack_arrow()),
            *zone_arrows(attack_arrow()),
            ("ui/button_round.svg", button_round()),
            ("ui/pause_button.svg", pause_button()),
            ("ui/busy_wheel.svg", busy_wheel())]
