"""A chunky rounded display alphabet drawn as centre-line strokes, for wordmarks that must not
depend on any installed font. Each glyph is path data in a box `H` px tall whose strokes are
meant to be drawn `STROKE` px wide with round caps and joins; `ADVANCE` gives each box width."""

import math

from svgkit import fmt

H = 140
STROKE = 34
T = STROKE / 2

ADVANCE = {"S": 100, "P": 96, "O": 124, "R": 102, "E": 86, "G": 124, "U": 106, "A": 122,
           "D": 108}


def _p(*xy):
    return " ".join(fmt(float(v)) for v in xy)


def _ell(cx, cy, rx, ry, deg):
    a = math.radians(deg)
    return cx + rx * math.cos(a), cy + ry * math.sin(a)


def glyph(ch):
    w = ADVANCE[ch]
    top, bot, mid = T, H - T, H / 2
    if ch == "S":
        return (f"M{_p(w - T - 2, top + 20)}C{_p(w - T - 14, top - 6, T + 8, top - 10, T + 4, top + 26)}"
                f"C{_p(T + 2, mid - 10, w - T - 2, mid - 6, w - T - 2, mid + 30)}"
                f"C{_p(w - T + 2, bot + 14, T + 10, bot + 10, T - 2, bot - 20)}")
    if ch == "P":
        x0, bowl = w * 0.5, H * 0.58
        ry = (bowl - top) / 2
        return (f"M{_p(T, bot)}V{fmt(top)}H{fmt(x0)}A{_p(w - T - x0, ry)} 0 0 1 {_p(x0, bowl)}"
                f"H{fmt(T)}")
    if ch == "O":
        cx, rx, ry = w / 2, w / 2 - T, H / 2 - T
        # Two half arcs: an arc whose ends meet is dropped by the rasteriser.
        return (f"M{_p(cx, top)}A{_p(rx, ry)} 0 0 1 {_p(cx, bot)}A{_p(rx, ry)} 0 0 1 {_p(cx, top)}Z")
    if ch == "R":
        x0, bowl = w * 0.48, H * 0.56
        ry = (bowl - top) / 2
        return (f"M{_p(T, bot)}V{fmt(top)}H{fmt(x0)}A{_p(w - T - 4 - x0, ry)} 0 0 1 {_p(x0, bowl)}"
                f"H{fmt(T)}M{_p(x0 - 4, bowl)}L{_p(w - T, bot)}")
    if ch == "E":
        return (f"M{_p(w - T, top)}H{fmt(T)}V{fmt(bot)}H{fmt(w - T)}M{_p(T, mid)}H{fmt(w - T - 10)}")
    if ch == "G":
        cx, rx, ry = w / 2, w / 2 - T, H / 2 - T
        sx, sy = _ell(cx, mid, rx, ry, -42)
        ex, ey = _ell(cx, mid, rx, ry, 8)
        return (f"M{_p(sx, sy)}A{_p(rx, ry)} 0 1 0 {_p(ex, ey)}V{fmt(mid + 4)}H{fmt(cx + 4)}")
    if ch == "U":
        r = (w - 2 * T) / 2
        return f"M{_p(T, top)}V{fmt(bot - r)}A{_p(r, r)} 0 0 0 {_p(w - T, bot - r)}V{fmt(top)}"
    if ch == "A":
        cx = w / 2
        bar = H * 0.66
        k = (bar - top) / (bot - top)
        lx, rx = cx + (T - cx) * k, cx + (w - T - cx) * k
        return f"M{_p(T, bot)}L{_p(cx, top)}L{_p(w - T, bot)}M{_p(lx, bar)}H{fmt(rx)}"
    if ch == "D":
        x0 = T + 18
        rx, ry = w - T - x0, H / 2 - T
        return (f"M{_p(T, top)}V{fmt(bot)}H{fmt(x0)}A{_p(rx, ry)} 0 0 0 {_p(x0, top)}Z")
    raise ValueError(f"no glyph for {ch!r}")


def layout(word, spacing=8):
    """Glyph path data, each translated to its place, and the total width."""
    x, out = 0.0, []
    for ch in word:
        out.append((ch, x, glyph(ch)))
        x += ADVANCE[ch] + spacing
    return out, x - spacing
