// The CPU drawing behind SDL's software renderer: SDL draws each rotated or scaled picture
// pixel by pixel through a slow general path (a few hundred crowding mobs took a third of a
// second a frame), so on a software renderer the device draws the frame itself with this and
// hands SDL one finished picture to show.
//
// Textures are kept premultiplied, 0xAARRGGBB, with the span of visible texels of each row and
// whether the row is wholly opaque, so the transparent margins of a picture cost nothing and an
// opaque background is copied rather than blended. Quads are recorded during the frame, sorted
// into bands of rows once, and drawn at Finish, in order, by a few worker threads that each own
// whole bands (so the result is the same as drawing in one thread), handed out costliest first
// by what each took the frame before, so the crowded middle of the screen does not leave one
// thread finishing alone. A band starts from the last
// quad that paints all of it opaquely (the background, usually): what lies under it, the clear
// colour included, is never drawn. Sampling is nearest-texel, as SDL's own software path does;
// pictures are rasterised near their on-screen size, so this looks the same.
//
// The static background is composed once: the leading quads that are exactly as they were the
// frame before (the sky, the location's pictures: everything until the first picture that moves)
// are drawn into a kept copy of the frame the second frame they stay put, and from then on each
// band starts from that copy's rows instead of drawing them again. Any change among them (the
// camera moved, the light changed, the window was resized) composes it anew.
//
// Piles of pictures draw only what shows: before a band is drawn, the parts of its quads that
// paint opaquely (each picture's opaque texel runs, kept per row and, for turned pictures, as a
// few opaque rectangles in strips of rows) are marked in blocks of 8 pixels, and a quad skips
// the blocks that a later quad paints over. A crowd of 500 mobs piles up near the hero, where
// most of what the lower ones would draw is hidden. The marks are a texel inside the opaque
// texels, so a skipped pixel is always one that a later quad replaces whole.
//
// Pictures of one colour (plain quads, and pictures whose texels are all alike, as the
// full-screen washes of night, rain and light are) are drawn as uniform layers without
// sampling, and uniform quads of the same rectangle that follow each other are folded into one
// pass over the pixels that applies each layer in turn, exactly as drawing them one by one.
//
// The pixel loops are specialised per blend mode and for plain or tinted colour, blend four
// pixels at a time, and walk only the visible part of a turned picture: its rows are cut to the
// rectangle around its visible texels, and within a row, stretches of 8 pixels whose texels all
// fall in 8x8 blocks without a visible texel are left out after one look at a block map (the
// legs, wings and antennae of a crowd's insects leave most of their rectangles empty).
// SetReferenceMode(true) draws every quad through the plain general loop instead, one pixel at a
// time; it exists so the fast paths can be checked against it and must give the same pixels.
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

struct Core;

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
    /// Draws every recorded quad straight into `target` (Width() x Height() pixels, `pitch`
    /// pixels a row), whatever it held; Pixels() is left alone.
    void Finish(uint32_t* target, int pitch);

    /// Draws with the one-pixel general loop only, without any of the fast paths.
    void SetReferenceMode(bool on) { _reference = on; }

    const uint32_t* Pixels() const { return _frame.data(); }
    /// How many leading quads of the last frame came from the kept background (0: none).
    int LastFrameCachedQuads() const { return _useCount; }
    int Width() const { return _width; }
    int Height() const { return _height; }

    struct Texture;
    struct Command;

private:
    struct Workers;
    struct Occlusion;
    /// Where a quad's row starts: its pixels [xa, xb) and the 16.16 texel coordinates of xa.
    struct Row {
        int xa = 0, xb = 0;
        int32_t U = 0, V = 0, dU = 0, dV = 0;
        int ty = 0;  // upright: the one texel row sampled
    };
    void DrawBand(int band);
    void DrawReference(const Command& c, int ya, int yb);
    void DrawFast(const Command& c, int ya, int yb, const Occlusion* occ);
    bool StartRow(const Command& c, int y, Row& r) const;
    /// Marks the pixels of rows [y0, y1) that `c` paints opaquely as `key`'s; false for none.
    bool MarkOpaque(const Command& c, uint16_t key, int y0, int y1, Occlusion& o) const;
    /// Sorts the recorded quads into their bands (_binStart, _bins).
    void Bin();
    /// Decides whether this frame uses, composes or drops the kept background.
    void PlanBackground();

    std::vector<Command> _commands;
    std::vector<Core> _cores;  // opaque parts of turned quads this frame
    std::vector<uint32_t> _frame;
    uint32_t _clear = 0;
    uint32_t* _target = nullptr;
    int _pitch = 0;
    int _width = 0, _height = 0;
    bool _reference = false;
    std::vector<int> _binStart, _bins;  // band b draws _bins[_binStart[b] .. _binStart[b + 1])
    std::vector<int> _binFill;
    std::vector<Command> _last;         // last frame's quads (they keep their textures alive)
    std::vector<uint32_t> _background;  // the first _cachedCount quads composed, tightly packed
    int _cachedCount = 0;               // quads _background holds (0: nothing kept)
    int _bgWidth = 0, _bgHeight = 0;
    uint32_t _bgClear = 0;
    int _useCount = 0;      // this frame starts bands from _background
    int _composeCount = 0;  // this frame composes _background of this many quads
    std::unique_ptr<Workers> _workers;
};

}  // namespace sg::platform
