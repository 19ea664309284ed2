// A picture the renderer can draw: an SVG document with its natural pixel size, pixels per
// world unit and pivot. Textures are made from it on demand by the sprite library, at the size
// the picture has on screen (a few sizes are kept per picture).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/engine/Math.h"
#include "platform/render/RenderDevice.h"

namespace sg::platform {

class SpriteLibrary;

class Sprite {
public:
    const std::string& Name() const { return _name; }
    /// Natural size of the picture in pixels (the SVG's own width and height).
    Vec2 PixelSize() const { return _pixelSize; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    /// Normalised pivot: (0, 0) is the bottom-left corner, (0.5, 0.5) the centre.
    Vec2 Pivot() const { return _pivot; }
    /// Size in world units at scale 1.
    Vec2 WorldSize() const { return _pixelSize / _pixelsPerUnit; }
    /// World-space rectangle of the picture when its pivot sits at the origin.
    Rect LocalBounds() const {
        const Vec2 s = WorldSize();
        return {-_pivot.x * s.x, -_pivot.y * s.y, s.x, s.y};
    }
    const std::string& Svg() const { return _svg; }
    /// The file the picture was read from; empty for pictures registered in code.
    const std::string& Path() const { return _path; }
    /// Whether this is the library's stand-in for a picture that could not be loaded.
    bool IsFallback() const { return _fallback; }

private:
    friend class SpriteLibrary;
    Sprite() = default;  // only the library makes sprites: it owns their textures

    /// One rasterisation of the picture on the library's device.
    struct Raster {
        TextureId id;
        int bucket = 0;   // size step, see SpriteLibrary::BucketScale
        float scale = 0;  // BucketScale(bucket)
        bool silhouette = false;
        uint64_t lastUsed = 0;  // library frame of the last draw
    };
    static constexpr int kRasterSlots = 4;

    std::string _name;
    std::string _svg;
    std::string _path;
    Vec2 _pixelSize{};
    float _pixelsPerUnit = 100;
    Vec2 _pivot{0.5f, 0.5f};
    bool _fallback = false;
    // Filled lazily by the library for its current device.
    std::array<Raster, kRasterSlots> _rasters{};
    bool _textureFailed = false;
    bool _silhouetteFailed = false;
};

}  // namespace sg::platform
