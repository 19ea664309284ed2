// An RGBA8 picture in memory (screenshots read back, PNG files decoded).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace sg::platform {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // row-major, top row first

    bool Empty() const { return width <= 0 || height <= 0; }
    /// The pixel at (x, y), y down; transparent black outside the picture.
    Color At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
    }
};

}  // namespace sg::platform
