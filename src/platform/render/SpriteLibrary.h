// Sprites by name: SVG files under the content's sprites directory or SVG text registered in
// code, rasterised lazily on the current render device and cached.
//
// A sprite's name is its path relative to the sprites directory without ".svg", with '/'
// separators ("heroes/ashmo_idle"). Looking a sprite up reads and measures its SVG only; the
// texture is made the first time something draws it, at the SVG's own size times the quality
// scale. Changing the device or the quality drops every texture, and they are made again on
// the next draw, which is how a headless run switches to the software device for a screenshot.
// Destroying the library leaves the textures to the device, so either may go first; but a
// device that is destroyed while the library still uses it must be detached first
// (SetDevice(nullptr) or another device), since switching frees the old device's textures.
#pragma once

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
    /// Raster size = natural size x scale (e.g. window height / 1080 for sharp art on big
    /// screens). Values are clamped to [0.1, 8].
    void SetQualityScale(float scale);
    float QualityScale() const { return _quality; }
    /// Pixels per unit of sprites whose SVG does not say (100 by default).
    void SetDefaultPixelsPerUnit(float ppu) { _defaultPpu = ppu > 0 ? ppu : 100; }

    /// The sprite with this name, read from disk on first use; nullptr (and one line on
    /// stderr) when it does not exist, is not valid SVG, or the name leaves the directory.
    const Sprite* Get(std::string_view name);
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

    /// Texture of the sprite on the current device, rasterised on first use; the silhouette
    /// is the white, alpha-only version flat materials draw. Empty without a device.
    TextureId Texture(const Sprite& sprite, bool silhouette = false);
    /// Number of textures currently made on the device.
    int TextureCount() const;

private:
    void DropTextures();
    void Fill(Sprite& sprite, std::string svg, const SpriteOptions& options);

    std::string _directory;
    IRenderDevice* _device = nullptr;
    float _quality = 1;
    float _defaultPpu = 100;
    std::unordered_map<std::string, std::unique_ptr<Sprite>> _sprites;
    std::unordered_map<std::string, bool> _missing;  // names already reported as missing
};

}  // namespace sg::platform
