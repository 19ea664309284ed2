// A material: a named way of drawing a picture (blend mode, tint, flat colour), optionally
// driven by global shader values that the game sets once for every picture.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Math.h"
#include "platform/render/RenderDevice.h"

namespace sg::platform {

class MaterialLibrary;

struct Material {
    std::string name;
    BlendMode blend = BlendMode::Alpha;
    /// Draws only the picture's shape, in the renderer's colour times `tint` (hit flashes,
    /// shadows).
    bool flat = false;
    /// Multiplied with the renderer's colour.
    Color tint = Color::White();
    /// False: the colour is the tint alone and only the renderer's opacity is kept, so a hit
    /// flash is white whatever colour the picture was given.
    bool usesRendererColor = true;
    /// Name of a global shader value (0..1) that darkens the colour towards black; empty: none.
    std::string darkenBy;
    /// Name of a global shader value (0..1) that fades the tint in (0 = untinted); empty: the
    /// tint always applies in full.
    std::string tintAmountBy;

    /// The quad colour for a picture of colour `color` under this material.
    Color Shade(Color color, const MaterialLibrary& globals) const;

private:
    friend class MaterialLibrary;
    // Shading is a per-channel multiplier that only changes with the global values, so it is
    // worked out once per change of the library rather than once per picture.
    mutable Color _multiplier = Color::White();
    mutable uint64_t _multiplierVersion = 0;
};

}  // namespace sg::platform
