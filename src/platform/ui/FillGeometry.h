// Geometry of filled images, in the unit square of the image (0..1, y up).
//
// Horizontal and vertical fills are one sub-rectangle growing from the fill origin. A 360°
// radial fill is the part of the square swept by a ray from the centre turning from the origin
// side (bottom, right, top, left) through `amount` x 360°, clockwise or counter-clockwise; the
// drawn area follows the angle, not the area, as cooldown dials expect. Since the render device
// draws axis-aligned quads, the radial shape is cut into horizontal spans, one row per pixel.
#pragma once

#include <vector>

#include "platform/engine/Math.h"

namespace sg::platform {

enum class FillMethod { Horizontal, Vertical, Radial360 };

/// Fill origins. Horizontal: Left = 0, Right = 1. Vertical: Bottom = 0, Top = 1.
/// Radial360: Bottom = 0, Right = 1, Top = 2, Left = 3.
struct FillOrigin {
    static constexpr int Left = 0, Right = 1, Bottom = 0, Top = 1;
    static constexpr int RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3;
};

/// Sub-rectangle of the unit square shown by a horizontal or vertical fill.
Rect LinearFillRect(FillMethod method, int origin, float amount);
/// Whether a point of the unit square is inside a radial fill.
bool RadialFillContains(float amount, int origin, bool clockwise, Vec2 p);
/// Horizontal spans covering a radial fill: `rows` rows of equal height, each with zero, one or
/// two spans (x, y, w, h in the unit square).
std::vector<Rect> RadialFillSpans(float amount, int origin, bool clockwise, int rows);

}  // namespace sg::platform
