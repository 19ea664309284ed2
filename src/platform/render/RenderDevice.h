// The drawing interface every renderer backend implements: textures and textured quads in
// screen pixels. The SDL window backend, the offscreen software backend (screenshots without a
// display) and the null backend (headless tests) sit behind it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace sg::platform {

struct TextureId {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TextureId&) const = default;
};

enum class BlendMode { Alpha, Additive, Multiply };

/// One textured (or plain, when `texture` is empty) quad in screen pixels, y down.
struct Quad {
    TextureId texture;
    Rect source{};       // texel rectangle; w == 0 means the whole texture
    Vec2 center{};       // screen position of the quad's centre
    Vec2 size{};         // on-screen size in pixels
    float rotation = 0;  // degrees, clockwise on screen
    Color color{};       // multiplied with the texture
    bool flipX = false;
    bool flipY = false;
    BlendMode blend = BlendMode::Alpha;
};

/// Where a device's frame went, in milliseconds: taking its quads (BeginFrame to EndFrame),
/// drawing them (a CPU rasteriser's work, or handing a GPU its batches) and showing the result
/// (the present: handing the picture to the display, waiting for it where the display makes
/// the program wait).
struct FrameCost {
    double submitMs = 0, drawMs = 0, presentMs = 0;
};

class IRenderDevice {
public:
    virtual ~IRenderDevice() = default;

    /// Size of the drawable area in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    /// Creates a texture from tightly packed RGBA8 pixels (row-major, top row first).
    virtual TextureId CreateTexture(int width, int height, const uint8_t* rgba) = 0;
    /// Rasterises SVG text at the given pixel size. Returns an empty id when the SVG is invalid.
    virtual TextureId CreateTextureFromSvg(std::string_view svg, int width, int height) = 0;
    /// Rasterises SVG text as a white silhouette that keeps only the alpha, so a quad's colour
    /// paints the shape flat (hit flashes, shadows). Devices that cannot do it fall back to the
    /// plain picture.
    virtual TextureId CreateSilhouetteFromSvg(std::string_view svg, int width, int height) {
        return CreateTextureFromSvg(svg, width, height);
    }
    virtual void DestroyTexture(TextureId texture) = 0;
    /// Pixel size of a texture (0, 0 for an unknown id).
    virtual Vec2 TextureSize(TextureId texture) const = 0;

    virtual void BeginFrame(Color clear) = 0;
    virtual void Draw(const Quad& quad) = 0;
    /// Restricts drawing to a screen rectangle (x, y = top-left, y down); w == 0 lifts it.
    virtual void SetClip(const Rect& clip) = 0;
    virtual void EndFrame() = 0;

    /// Writes the last finished frame as a PNG. Backends that keep no pixels return false.
    virtual bool SavePng(const std::string& path) { return false; }
    /// Copies the last finished frame as RGBA8 (row-major, top row first) into `rgba`.
    /// Backends that keep no pixels return false.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba) { return false; }
    /// Number of draw calls the backend issued for the last frame (after batching).
    virtual int LastFrameDrawCalls() const { return 0; }
    /// Number of quads drawn in the last finished frame.
    virtual int LastFrameQuads() const { return 0; }
    /// Where the last finished frame's time went; nullopt for a device that does not measure.
    virtual std::optional<FrameCost> LastFrameCost() const { return std::nullopt; }
    /// Goes up whenever the device lost every texture (a graphics driver reset): ids made
    /// before are dead then and whoever holds one makes its texture again.
    virtual uint64_t Generation() const { return 0; }
    /// False for a device whose frames nobody ever sees (a headless run between screenshots):
    /// the renderer then skips the whole frame instead of drawing into nothing.
    virtual bool ShowsFrames() const { return true; }
};

}  // namespace sg::platform
