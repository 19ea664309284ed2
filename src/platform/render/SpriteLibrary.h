// Sprites by name: SVG files under the content's sprites directory or SVG text registered in
// code, rasterised lazily on the current render device and cached.
//
// A sprite's name is its path relative to the sprites directory without ".svg", with '/'
// separators ("heroes/ashmo_idle"). Looking a sprite up reads and measures its SVG only (so a
// headless run knows every size without SDL); textures are made the first time something draws
// the picture.
//
// Raster sizes: a picture is rasterised at the size it has on screen, rounded up to a size step
// (half an octave: x0.71, x1, x1.41, x2 ... of its natural size, times the quality scale), so it
// is never blown up from a smaller bitmap. A cached raster is reused for any on-screen size up
// to two steps below its own (less than 3x shrinking), so a window that grows a lot gets
// sharper pictures and one that shrinks keeps what it has. Each picture keeps up to four rasters
// (least recently used goes first), none larger than kMaxRasterSide pixels on a side, and rasters
// nobody drew for kTrimAfterFrames frames are given back.
//
// Missing or broken art never crashes: Get reports the file and the problem in one platform log
// line (once per name) and returns nullptr; GetOrFallback hands out Fallback(), a magenta box
// with a cross, so the missing picture is obvious on screen.
//
// Devices: changing the device or the quality drops every texture, and they are made again on
// the next draw, which is how a headless run switches to the software device for a screenshot.
// A device that lost its textures (IRenderDevice::Generation changed) is noticed in BeginFrame
// and every picture is rasterised again. Destroying the library leaves the textures to the
// device, so either may go first; but a device that is destroyed while the library still uses
// it must be detached first (SetDevice(nullptr) or another device), since switching frees the
// old device's textures.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/RenderDevice.h"
#include "platform/render/Sprite.h"

namespace sg::platform {

/// Settings that override what the SVG itself says.
struct SpriteOptions {
    std::optional<float> pixelsPerUnit;
    std::optional<Vec2> pivot;
};

class SpriteLibrary {
public:
    static constexpr int kMaxRasterSide = 4096;
    static constexpr int kMinBucket = -12;              // 1/64 of the natural size
    static constexpr int kMaxBucket = 8;                // 16 times the natural size
    static constexpr uint64_t kTrimAfterFrames = 1800;  // half a minute at 60 frames a second

    /// `spritesDirectory` defaults to the build's content directory + "/sprites".
    explicit SpriteLibrary(std::string spritesDirectory = DefaultDirectory());
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    static std::string DefaultDirectory();

    void SetDevice(IRenderDevice* device);
    IRenderDevice* Device() const { return _device; }
    const std::string& Directory() const { return _directory; }
    /// Sprites already looked up stay; new look-ups read from the new directory.
    void SetDirectory(std::string directory) { _directory = std::move(directory); }
    /// Multiplies every raster size (below 1 saves memory on weak machines, above 1 sharpens).
    /// Values are clamped to [0.1, 8].
    void SetQualityScale(float scale);
    float QualityScale() const { return _quality; }
    /// Pixels per unit of sprites whose SVG does not say (100 by default).
    void SetDefaultPixelsPerUnit(float ppu) { _defaultPpu = ppu > 0 ? ppu : 100; }

    /// The sprite with this name, read from disk on first use; nullptr (and one log line naming
    /// the file and the problem) when it does not exist, is not valid SVG, or the name leaves
    /// the directory.
    const Sprite* Get(std::string_view name);
    /// Like Get, but a picture that cannot be loaded gives Fallback().
    const Sprite& GetOrFallback(std::string_view name);
    /// The magenta stand-in for missing pictures (1 x 1 world unit).
    const Sprite& Fallback() const { return *_fallback; }
    bool Has(std::string_view name);
    /// Adds or replaces a sprite from SVG text. A replaced sprite keeps its address, so
    /// renderers showing it see the new picture. Throws std::invalid_argument for text that
    /// is not an SVG with a size.
    const Sprite* Register(std::string name, std::string svg, const SpriteOptions& options = {});
    /// Names of every sprite file under the directory plus the registered ones, sorted.
    std::vector<std::string> AvailableNames() const;
    /// Loads every sprite file (size only) so bad art is reported at start-up; returns the
    /// names that failed.
    std::vector<std::string> LoadAll();

    /// Texture for drawing the picture `screenPixels` big (the silhouette is the white,
    /// alpha-only version flat materials draw). Empty without a device or when the device
    /// cannot rasterise the SVG (reported once).
    TextureId TextureFor(const Sprite& sprite, Vec2 screenPixels, bool silhouette = false);
    /// Texture at the picture's natural size times the quality scale.
    TextureId Texture(const Sprite& sprite, bool silhouette = false);
    /// Whether the device could not rasterise this picture.
    bool RasterFailed(const Sprite& sprite, bool silhouette = false) const {
        return silhouette ? sprite._silhouetteFailed : sprite._textureFailed;
    }
    /// Number of textures currently made on the device.
    int TextureCount() const;

    /// Called by the renderer once per frame: notices a device that lost its textures and
    /// gives back rasters that went unused for kTrimAfterFrames frames.
    void BeginFrame();

    /// The size step that covers `scale` times the natural size, and the scale of a step.
    static int BucketFor(float scale);
    static float BucketScale(int bucket);

private:
    TextureId FindOrMake(Sprite& sprite, int bucket, bool silhouette);
    void DropTextures(bool destroy);
    void DropRasters(Sprite& sprite, bool destroy);
    void Fill(Sprite& sprite, std::string svg, const SpriteOptions& options);
    template <class F>
    void ForEachSprite(F&& f);

    std::string _directory;
    IRenderDevice* _device = nullptr;
    uint64_t _deviceGeneration = 0;
    float _quality = 1;
    float _defaultPpu = 100;
    uint64_t _frame = 1;
    std::unordered_map<std::string, std::unique_ptr<Sprite>> _sprites;
    std::unordered_map<std::string, bool> _missing;  // names already reported as missing
    std::unique_ptr<Sprite> _fallback;
};

}  // namespace sg::platform
