"""Tiny SVG writing kit for the sprite generator: documents with a gradient registry, element
helpers, smooth closed shapes and colour maths.

Everything it writes stays inside what SDL_image's SVG rasteriser draws: paths, circles,
ellipses, rects, polygons, linear/radial gradients (defined before use), opacity and
transforms. No filters, masks, clip paths, text, CSS or external references.
"""

import math
import struct
from decimal import Decimal


def fmt(v):
    """Numbers with at most two decimals and no trailing zeros, to keep files small."""
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return "0" if s in ("-0", "") else s
    return str(v)


def f32(v):
    """`v` rounded to single precision."""
    return struct.unpack("f", struct.pack("f", v))[0]


def num(v):
    """The shortest text that reads back as the same single-precision number."""
    if isinstance(v, int):
        return str(v)
    v = f32(v)
    for digits in range(1, 10):
        text = "%.*g" % (digits, v)
        if f32(float(text)) == v:
            return format(Decimal(text), "f")
    return repr(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        name = k.rstrip("_").replace("_", "-")
        out.append(f'{name}="{fmt(v)}"')
    return " ".join(out)


def el(tag, children=None, **kw):
    a = attrs(**kw)
    head = f"<{tag} {a}" if a else f"<{tag}"
    if children is None:
        return head + "/>"
    if isinstance(children, (list, tuple)):
        children = "".join(c for c in children if c)
    return f"{head}>{children}</{tag}>"


def g(children, transform=None, opacity=None):
    if isinstance(children, (list, tuple)):
        children = "".join(c for c in children if c)
    if not children:
        return ""
    if transform is None and opacity is None:
        return children
    return el("g", children, transform=transform, opacity=opacity)


def path(d, **kw):
    return el("path", d=d, **kw)


def circle(cx, cy, r, **kw):
    return el("circle", cx=float(cx), cy=float(cy), r=float(r), **kw)


def ellipse(cx, cy, rx, ry, **kw):
    return el("ellipse", cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry), **kw)


def rect(x, y, w, h, rx=None, **kw):
    return el("rect", x=float(x), y=float(y), width=float(w), height=float(h), rx=rx, **kw)


def polygon(points, **kw):
    return el("polygon", points=" ".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in points), **kw)


def glow(doc, cx, cy, rx, ry, stops):
    """An elliptical soft glow. The rasteriser draws radial gradients as circles whatever the
    shape's box, so the glow is a circle squashed by a transform."""
    return el("circle", cx=0.0, cy=0.0, r=float(rx), fill=doc.rad(stops),
              transform=f"translate({fmt(float(cx))} {fmt(float(cy))}) scale(1 {fmt(ry / rx)})")


def rot(deg, cx=0, cy=0):
    return f"rotate({fmt(float(deg))} {fmt(float(cx))} {fmt(float(cy))})"


def tr(x, y):
    return f"translate({fmt(float(x))} {fmt(float(y))})"


# ---------------------------------------------------------------- shapes


def smooth_closed(points, tension=1.0):
    """Closed Catmull-Rom curve through the points, as cubic Bezier path data."""
    n = len(points)
    d = [f"M{fmt(float(points[0][0]))} {fmt(float(points[0][1]))}"]
    for i in range(n):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
        t = tension / 6.0
        c1 = (p1[0] + (p2[0] - p0[0]) * t, p1[1] + (p2[1] - p0[1]) * t)
        c2 = (p2[0] - (p3[0] - p1[0]) * t, p2[1] - (p3[1] - p1[1]) * t)
        d.append("C" + " ".join(fmt(float(v)) for v in (*c1, *c2, *p2)))
    return "".join(d) + "Z"


def smooth_open(points, tension=1.0):
    """Open Catmull-Rom curve through the points."""
    n = len(points)
    d = [f"M{fmt(float(points[0][0]))} {fmt(float(points[0][1]))}"]
    for i in range(n - 1):
        p0 = points[max(i - 1, 0)]
        p1, p2 = points[i], points[i + 1]
        p3 = points[min(i + 2, n - 1)]
        t = tension / 6.0
        c1 = (p1[0] + (p2[0] - p0[0]) * t, p1[1] + (p2[1] - p0[1]) * t)
        c2 = (p2[0] - (p3[0] - p1[0]) * t, p2[1] - (p3[1] - p1[1]) * t)
        d.append("C" + " ".join(fmt(float(v)) for v in (*c1, *c2, *p2)))
    return "".join(d)


def poly_d(points, close=True):
    d = "M" + " L".join(f"{fmt(float(x))} {fmt(float(y))}" for x, y in points)
    return d + ("Z" if close else "")


def star_points(cx, cy, r_out, r_in, n, start_deg=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(start_deg + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def polar(cx, cy, r, deg):
    """Point at `deg` (maths convention: counter-clockwise, 0 = +x) on screen (y down)."""
    a = math.radians(deg)
    return (cx + r * math.cos(a), cy - r * math.sin(a))


def tube(points, width, fill, outline, outline_w=3.5, highlight=None):
    """A round-capped stroked tube with a dark outline: two strokes of the same path."""
    d = smooth_open(points) if len(points) > 2 else poly_d(points, close=False)
    parts = [
        path(d, fill="none", stroke=outline, stroke_width=width + 2 * outline_w,
             stroke_linecap="round", stroke_linejoin="round"),
        path(d, fill="none", stroke=fill, stroke_width=width, stroke_linecap="round",
             stroke_linejoin="round"),
    ]
    if highlight:
        parts.append(path(d, fill="none", stroke=highlight, stroke_width=max(1.5, width * 0.28),
                          stroke_linecap="round", stroke_opacity=0.55,
                          transform=tr(-width * 0.18, -width * 0.2)))
    return "".join(parts)


# ---------------------------------------------------------------- colours


def _rgb(c):
    c = c.lstrip("#")
    if len(c) == 3:
        c = "".join(ch * 2 for ch in c)
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def _hex(rgb):
    return "#" + "".join(f"{max(0, min(255, int(round(v)))):02x}" for v in rgb)


def mix(a, b, t):
    ra, rb = _rgb(a), _rgb(b)
    return _hex(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


def lighten(c, t):
    return mix(c, "#ffffff", t)


def darken(c, t):
    return mix(c, "#000000", t)


def outline_of(c):
    """A dark, slightly saturated outline colour for a fill."""
    return mix(darken(c, 0.62), "#1c1020", 0.35)


# ---------------------------------------------------------------- documents


class Text:
    """A picture already written as SVG text, listed beside the Docs of a generator."""

    def __init__(self, text):
        self._text = text

    def text(self):
        return self._text


class Doc:
    """One SVG file. Gradients are registered in <defs>, which come first in the file because
    the game's rasteriser resolves a gradient reference when it meets the shape."""

    def __init__(self, width, height, pivot=None, ppu=100):
        self.w, self.h = width, height
        self.pivot, self.ppu = pivot, ppu
        self.defs = []
        self.body = []
        self._cache = {}
        # Set while drawing inside a horizontally mirrored group whose light must still come
        # from the top left: every gradient's x axis is flipped to cancel the mirror.
        self.flip = False

    def _register(self, key, make):
        key = (key, self.flip)
        if key not in self._cache:
            gid = f"g{len(self._cache)}"
            self.defs.append(make(gid))
            self._cache[key] = f"url(#{gid})"
        return self._cache[key]

    @staticmethod
    def _stops(stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = s[2] if len(s) > 2 else None
            out.append(el("stop", offset=float(off), stop_color=col, stop_opacity=op))
        return "".join(out)

    @staticmethod
    def _unit(user):
        """Bounding-box fractions are written as percentages: the game's rasteriser reads a
        bare number as pixels even in bounding-box units."""
        if user:
            return lambda v: float(v)
        return lambda v: fmt(float(v) * 100) + "%"

    def lin(self, stops, x1=0.0, y1=0.0, x2=0.0, y2=1.0, user=False):
        """Linear gradient; coordinates are bounding-box fractions unless `user`."""
        if self.flip and not user:
            x1, x2 = 1 - x1, 1 - x2
        key = ("lin", tuple(map(tuple, stops)), x1, y1, x2, y2, user)

        u = self._unit(user)

        def make(gid):
            return el("linearGradient", self._stops(stops), id=gid, x1=u(x1), y1=u(y1),
                      x2=u(x2), y2=u(y2),
                      gradientUnits="userSpaceOnUse" if user else None)
        return self._register(key, make)

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        if self.flip and not user:
            cx = 1 - cx
            fx = None if fx is None else 1 - fx
        key = ("rad", tuple(map(tuple, stops)), cx, cy, r, fx, fy, user)

        u = self._unit(user)

        def make(gid):
            return el("radialGradient", self._stops(stops), id=gid, cx=u(cx), cy=u(cy),
                      r=u(r), fx=None if fx is None else u(fx), fy=None if fy is None else u(fy),
                      gradientUnits="userSpaceOnUse" if user else None)
        return self._register(key, make)

    def shade(self, base, light=0.35, dark=0.3):
        """The house shading: a soft radial light from the top left onto a base colour."""
        return self.rad([(0, lighten(base, light)), (0.55, base), (1, darken(base, dark))],
                        cx=0.35, cy=0.3, r=0.8, fx=0.3, fy=0.22)

    def add(self, *parts):
        self.body.extend(p for p in parts if p)

    def text(self):
        root = attrs(width=self.w, height=self.h)
        extra = ""
        if self.pivot is not None:
            extra += f' data-pivot="{fmt(float(self.pivot[0]))} {fmt(float(self.pivot[1]))}"'
        if self.ppu is not None:
            extra += f' data-ppu="{fmt(self.ppu)}"'
        return (f'<svg xmlns="http://www.w3.org/2000/svg" {root} '
                f'viewBox="0 0 {fmt(self.w)} {fmt(self.h)}"{extra}>\n'
                f"<defs>{''.join(self.defs)}</defs>\n" + "\n".join(self.body) + "\n</svg>\n")
