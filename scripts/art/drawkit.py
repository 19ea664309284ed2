"""Drawing helpers shared by the mob, projectile, world, effect and HUD pictures: outlined and
shaded parts, cartoon eyes and brows, jointed legs, glows, and the palette trick behind the
white hit-flash frames.

Everything is built from svgkit's element helpers, so the files stay inside what the game's
SVG rasteriser draws.
"""

import math

from svgkit import (circle, ellipse, el, fmt, g, lighten, darken, mix, outline_of, path, polygon,
                    smooth_closed, smooth_open, tr)

OUTLINE = "#24141c"
OW = 3.5


def rot_about(deg, cx=0.0, cy=0.0):
    return f"rotate({fmt(float(deg))} {fmt(float(cx))} {fmt(float(cy))})"


def scale_about(sx, sy, cx=0.0, cy=0.0):
    """Scale about a point, as one transform string (translate, scale, translate back)."""
    return (f"translate({fmt(float(cx))} {fmt(float(cy))}) scale({fmt(float(sx))} "
            f"{fmt(float(sy))}) translate({fmt(float(-cx))} {fmt(float(-cy))})")


class Pal(dict):
    """A named palette. `flashed()` gives the hit-flash version: every colour pushed towards
    white, outlines too, so the frame reads as a bright blink of the same creature."""

    hit = False

    def flashed(self, t=0.5):
        p = Pal({k: mix(v, "#fff8f0", t) for k, v in self.items()})
        p.hit = True
        return p

    def line(self):
        """The outline colour of the palette (lightened in flash frames)."""
        return self.get("outline", OUTLINE)


def shaded(doc, d, base, pal=None, ow=OW, light=0.35, dark=0.3, stroke=None):
    """A closed path with the house shading and a dark outline derived from its colour."""
    line = stroke or (outline_of(base) if not (pal and pal.hit) else mix(outline_of(base), "#ffffff", 0.3))
    return path(d, fill=doc.shade(base, light, dark), stroke=line, stroke_width=ow,
                stroke_linejoin="round")


def blob(doc, pts, base, pal=None, ow=OW, tension=1.0, light=0.35, dark=0.3):
    return shaded(doc, smooth_closed(pts, tension), base, pal, ow, light, dark)


def oval(doc, cx, cy, rx, ry, base, pal=None, ow=OW, deg=0.0, light=0.35, dark=0.3):
    line = outline_of(base) if not (pal and pal.hit) else mix(outline_of(base), "#ffffff", 0.3)
    return ellipse(cx, cy, rx, ry, fill=doc.shade(base, light, dark), stroke=line, stroke_width=ow,
                   transform=rot_about(deg, cx, cy) if deg else None)


def gloss(cx, cy, rx, ry, deg=-25.0, opacity=0.5):
    """The soft white shine on a glossy surface."""
    return ellipse(cx, cy, rx, ry, fill="#ffffff", opacity=opacity,
                   transform=rot_about(deg, cx, cy))


def ring_glow(doc, cx, cy, r, colour, strength=0.55):
    """A round light halo fading to nothing."""
    return circle(cx, cy, r, fill=doc.rad([(0, colour, strength), (0.45, colour, strength * 0.45),
                                           (1, colour, 0)]))


def limb(points, width, colour, pal=None, ow=2.6):
    """A round-capped outlined stroke (legs, antennae, arms)."""
    line = outline_of(colour) if not (pal and pal.hit) else mix(outline_of(colour), "#ffffff", 0.3)
    d = smooth_open(points) if len(points) > 2 else (
        f"M{fmt(float(points[0][0]))} {fmt(float(points[0][1]))}"
        f"L{fmt(float(points[1][0]))} {fmt(float(points[1][1]))}")
    return (path(d, fill="none", stroke=line, stroke_width=width + 2 * ow, stroke_linecap="round",
                 stroke_linejoin="round") +
            path(d, fill="none", stroke=colour, stroke_width=width, stroke_linecap="round",
                 stroke_linejoin="round"))


def jointed_leg(hip, knee, foot, width, colour, pal=None, ow=2.4):
    """A two-part insect leg with a sharp knee (a polyline, not a curve)."""
    line = outline_of(colour) if not (pal and pal.hit) else mix(outline_of(colour), "#ffffff", 0.3)
    d = (f"M{fmt(float(hip[0]))} {fmt(float(hip[1]))}L{fmt(float(knee[0]))} "
         f"{fmt(float(knee[1]))}L{fmt(float(foot[0]))} {fmt(float(foot[1]))}")
    return (path(d, fill="none", stroke=line, stroke_width=width + 2 * ow, stroke_linecap="round",
                 stroke_linejoin="round") +
            path(d, fill="none", stroke=colour, stroke_width=width, stroke_linecap="round",
                 stroke_linejoin="round"))


def eye(cx, cy, r, look=(0.3, 0.1), pupil="#1b1020", iris=None, brow=None, brow_colour=OUTLINE,
        closed=False, sclera="#ffffff", line=OUTLINE, ow=2.6):
    """A big cartoon eye. `brow` is the slant in degrees of an angry brow above it (positive:
    the brow drops towards +x, i.e. towards the way the creature faces); `closed` draws the
    squeezed chevron of a creature that has just been hit."""
    if closed:
        x0 = cx - r * 0.6
        d = (f"M{fmt(x0)} {fmt(cy - r * 0.55)}L{fmt(cx + r * 0.45)} {fmt(float(cy))}"
             f"L{fmt(x0)} {fmt(cy + r * 0.55)}")
        return path(d, fill="none", stroke=line, stroke_width=max(3.0, r * 0.32),
                    stroke_linecap="round", stroke_linejoin="round")
    parts = [circle(cx, cy, r, fill=sclera, stroke=line, stroke_width=ow)]
    px, py = cx + look[0] * r, cy + look[1] * r
    if iris:
        parts.append(circle(px, py, r * 0.62, fill=iris))
    parts.append(circle(px, py, r * (0.42 if iris else 0.55), fill=pupil))
    parts.append(circle(px - r * 0.22, py - r * 0.26, r * 0.2, fill="#ffffff"))
    if brow is not None:
        a = math.radians(brow)
        hw = r * 1.05
        bx, by = cx, cy - r * 1.12
        dx, dy = math.cos(a) * hw, math.sin(a) * hw
        parts.append(path(f"M{fmt(bx - dx)} {fmt(by - dy)}L{fmt(bx + dx)} {fmt(by + dy)}",
                          stroke=brow_colour, stroke_width=max(3.0, r * 0.36),
                          stroke_linecap="round"))
    return "".join(parts)


def fangs(x, y, size, colour="#fffaf0", line=OUTLINE, n=2, gap=None):
    """Little triangular fangs hanging from a point, spaced along +x."""
    gap = gap if gap is not None else size * 0.9
    out = []
    for i in range(n):
        fx = x + i * gap
        out.append(polygon([(fx - size * 0.45, y), (fx + size * 0.45, y), (fx, y + size)],
                           fill=colour, stroke=line, stroke_width=1.6, stroke_linejoin="round"))
    return "".join(out)


def spark_star(cx, cy, r, colour, n=4, inner=0.28, deg=0.0, opacity=None):
    from svgkit import star_points
    pts = star_points(cx, cy, r, r * inner, n, start_deg=-90 + deg)
    return polygon(pts, fill=colour, opacity=opacity)


def lerp(a, b, t):
    return a + (b - a) * t


def lerp_pt(p, q, t):
    return (lerp(p[0], q[0], t), lerp(p[1], q[1], t))


__all__ = ["OUTLINE", "OW", "Pal", "shaded", "blob", "oval", "gloss", "ring_glow", "limb",
           "jointed_leg", "eye", "fangs", "spark_star", "rot_about", "scale_about", "lerp",
           "lerp_pt", "circle", "ellipse", "el", "fmt", "g", "lighten", "darken", "mix",
           "outline_of", "path", "polygon", "smooth_closed", "smooth_open", "tr"]
