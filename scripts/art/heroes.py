"""The thirteen heroes: each one's cap, colours, face, outfit and weapon on the shared body."""

from svgkit import circle, ellipse, g, lighten, darken, path, rect, polygon, smooth_closed, tr
import hero_body as hb
from hero_body import OUTLINE, OW

HEROES = {}


def hero(name):
    def deco(fn):
        HEROES[name] = fn()
        return fn
    return deco


@hero("Ashmo")
def _ashmo():
    def cap(c):
        out = hb.dome(c, "#e0302a")
        for x, y, rx, ry, t in ((-50, -160, 15, 11, -20), (8, -186, 17, 10, 0), (50, -152, 13, 10, 25),
                                (-12, -140, 10, 8, 0), (-74, -128, 7, 6, -40), (72, -128, 8, 6, 40)):
            out += hb.spot(c, x, y, rx, ry, tilt=t)
        return out

    def outfit(c):
        # A leaf-green scarf whose knot sits on the hero's own left.
        k = c.ts(20)
        return "".join([
            path("M-36 -106Q0 -96 36 -106L38 -96Q0 -84 -38 -96Z", fill=c.doc.shade("#4caf50"),
                 stroke=OUTLINE, stroke_width=OW, stroke_linejoin="round"),
            path(f"M{k} -98L{k + c.ts(10)} -74L{k + c.ts(22)} -80L{k + c.ts(8)} -98Z",
                 fill=c.doc.shade("#3f9a45"), stroke=OUTLINE, stroke_width=OW * 0.8,
                 stroke_linejoin="round"),
            rect(-38, -40, 76, 9, rx=4, fill="#7a4a2a", stroke=OUTLINE, stroke_width=2.5),
            rect(-6, -42, 12, 13, rx=2, fill="#f2c24a", stroke=OUTLINE, stroke_width=2),
        ])

    def back_left(c):
        # The scabbard on his back shows when he turns to the left.
        return g([rect(-7, -10, 14, 62, rx=6, fill=c.doc.shade("#7a4a2a"), stroke=OUTLINE,
                       stroke_width=OW),
                  rect(-8, 40, 16, 10, rx=3, fill="#f2c24a", stroke=OUTLINE, stroke_width=2)],
                 transform="translate(-30 -78) rotate(48)")

    return dict(skin="#f6e6c8", sleeve="#f6e6c8", boots="#8a5a3a", glove="#ffffff",
                weapon=("sword", 78, "sword"), cap=cap, outfit=outfit, accent="#ffe9a8",
                own_left=True, back_left=back_left, theme="#e0302a")
