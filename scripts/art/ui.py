"""UI."""
from svgkit import Doc, ellipse
def ground_spot():
    d = Doc(200, 60, pivot=(0.5, 0.5))
    d.add(ellipse(100, 30, 96, 26, fill=d.rad([(0, "#000000", 0.4), (1, "#000000", 0)])))
    return d
def all_ui():
    return []
