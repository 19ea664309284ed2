// The CPU drawing behind SDL's software renderer: SDL draws each rotated or scaled picture
// pixel by pixel through a slow general path (a few hundred crowding mobs took a third of a
// second a frame), so on a software renderer the device draws the frame itself with this and
// hands SDL one finished picture to show.
//
// Textures are kept premultiplied, 0xAARRGGBB, with the span of visible texels of each row, so
// the transparent margins of a picture cost nothing. Quads are recorded during the frame and
// drawn at Finish, in order, by a few worker threads that each own whole bands of rows (so the
// result is the same as drawing in one thread). Sampling is nearest-texel, as SDL's own software
// path does; pictures are rasterised near their on-screen size, so this looks the same.
//
// Blending, with s the premultiplied source times the quad's colour and d the frame:
//   Alpha     d = s + d * (1 - s.a)
//   Additive  d = min(1, d + s)
//   Multiply  d = d * (s + 1 - s.a)   (a transparent texel leaves d alone)
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/RenderDevice.h"

namespace sg::platform {

class SoftwareRasterizer {
public:
    /// `threads` workers (at least 1; the caller's thread helps too).
    explicit SoftwareRasterizer(int threads);
    ~SoftwareRasterizer();
    SoftwareRasterizer(const SoftwareRasterizer&) = delete;
    SoftwareRasterizer& operator=(const SoftwareRasterizer&) = delete;

    /// Keeps a copy of straight-alpha RGBA8 pixels (`pitch` bytes a row) under `id`.
    void AddTexture(uint32_t id, int width, int height, const uint8_t* rgba, int pitch);
    /// Forgets a texture; a quad of it recorded this frame still draws.
    void RemoveTexture(uint32_t id);
    void Clear();
    bool HasTexture(uint32_t id) const;

    /// Starts a frame of `width` x `height` filled with `clear`.
    void Begin(int width, int height, Color clear);
    /// Records a quad (texture 0: plain colour), limited to `clip` when it has a size.
    void Draw(const Quad& quad, const Rect& clip);
    /// Draws every recorded quad; Pixels() then holds the frame (0xAARRGGBB, tightly packed).
    void Finish();

    const uint32_t* Pixels() const { return _frame.data(); }
    int Width() const { return _width; }
    int Height() const { return _height; }

    struct Texture;
    struct Command;

private:
    struct Workers;
    void DrawBand(int y0, int y1);

    std::vector<Command> _commands;
    std::vector<uint32_t> _frame;
    int _width = 0, _height = 0;
    std::unique_ptr<Workers> _workers;
};

}  // namespace sg::platform
