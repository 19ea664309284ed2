// Nine-way alignment of text inside its rectangle and of children inside a layout group.
#pragma once

#include "platform/engine/Math.h"

namespace sg::platform {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// Horizontal factor (0 left, 0.5 centre, 1 right) and vertical factor measured from the top
/// (0 upper, 0.5 middle, 1 lower) of an anchor.
inline Vec2 AnchorFactors(TextAnchor a) {
    const int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

}  // namespace sg::platform
