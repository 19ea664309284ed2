// Sprite look-up, SVG loading and lazy rasterisation.
#include "platform/render/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/render/SvgInfo.h"

namespace sg::platform {

namespace fs = std::filesystem;

namespace {

/// A name may only walk down from the sprites directory.
bool IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos)
        return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

SpriteLibrary::SpriteLibrary(std::string spritesDirectory) : _directory(std::move(spritesDirectory)) {}

// Textures are not freed here: the device frees its own, and it may already be gone when the
// world that owns this library is torn down.
SpriteLibrary::~SpriteLibrary() = default;

std::string SpriteLibrary::DefaultDirectory() {
#ifdef SG_CONTENT_DIR
    return std::string(SG_CONTENT_DIR) + "/sprites";
#else
    return "content/sprites";
#endif
}

void SpriteLibrary::SetDevice(IRenderDevice* device) {
    if (device == _device) return;
    DropTextures();
    _device = device;
}

void SpriteLibrary::SetQualityScale(float scale) {
    scale = std::clamp(std::isfinite(scale) ? scale : 1.f, 0.1f, 8.f);
    if (scale == _quality) return;
    DropTextures();
    _quality = scale;
}

void SpriteLibrary::DropTextures() {
    for (auto& [name, sprite] : _sprites) {
        if (_device) {
            if (sprite->_texture) _device->DestroyTexture(sprite->_texture);
            if (sprite->_silhouette) _device->DestroyTexture(sprite->_silhouette);
        }
        sprite->_texture = {};
        sprite->_silhouette = {};
        sprite->_textureFailed = sprite->_silhouetteFailed = false;
    }
}

void SpriteLibrary::Fill(Sprite& sprite, std::string svg, const SpriteOptions& options) {
    const auto info = ParseSvgInfo(svg);
    if (!info) throw std::invalid_argument("sprite '" + sprite._name + "' is not an SVG with a size");
    if (_device) {
        if (sprite._texture) _device->DestroyTexture(sprite._texture);
        if (sprite._silhouette) _device->DestroyTexture(sprite._silhouette);
    }
    sprite._texture = sprite._silhouette = {};
    sprite._textureFailed = sprite._silhouetteFailed = false;
    sprite._svg = std::move(svg);
    sprite._pixelSize = info->size;
    sprite._pixelsPerUnit = options.pixelsPerUnit.value_or(info->pixelsPerUnit.value_or(_defaultPpu));
    if (!(sprite._pixelsPerUnit > 0)) sprite._pixelsPerUnit = _defaultPpu;
    sprite._pivot = options.pivot.value_or(info->pivot.value_or(Vec2{0.5f, 0.5f}));
}

const Sprite* SpriteLibrary::Register(std::string name, std::string svg, const SpriteOptions& options) {
    auto it = _sprites.find(name);
    if (it != _sprites.end()) {
        Fill(*it->second, std::move(svg), options);
        return it->second.get();
    }
    auto sprite = std::unique_ptr<Sprite>(new Sprite());
    sprite->_name = name;
    Fill(*sprite, std::move(svg), options);
    _missing.erase(name);
    return _sprites.emplace(std::move(name), std::move(sprite)).first->second.get();
}

const Sprite* SpriteLibrary::Get(std::string_view name) {
    std::string key(name);
    if (auto it = _sprites.find(key); it != _sprites.end()) return it->second.get();
    if (_missing.count(key)) return nullptr;
    auto fail = [&](const char* why) -> const Sprite* {
        std::fprintf(stderr, "sprite '%s': %s\n", key.c_str(), why);
        _missing[key] = true;
        return nullptr;
    };
    if (!IsSafeName(name)) return fail("not a valid sprite name");
    auto text = ReadFile(fs::path(_directory) / (key + ".svg"));
    if (!text) return fail(("no file " + (fs::path(_directory) / (key + ".svg")).string()).c_str());
    try {
        return Register(key, std::move(*text));
    } catch (const std::invalid_argument&) {
        return fail("the file is not an SVG with a width, height or viewBox");
    }
}

bool SpriteLibrary::Has(std::string_view name) {
    std::string key(name);
    if (_sprites.count(key)) return true;
    if (!IsSafeName(name)) return false;
    std::error_code ec;
    return fs::is_regular_file(fs::path(_directory) / (key + ".svg"), ec);
}

std::vector<std::string> SpriteLibrary::AvailableNames() const {
    std::vector<std::string> names;
    for (auto& [name, sprite] : _sprites) names.push_back(name);
    std::error_code ec;
    const fs::path root(_directory);
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".svg") continue;
        std::string rel = fs::relative(it->path(), root, ec).replace_extension().generic_string();
        names.push_back(std::move(rel));
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::vector<std::string> SpriteLibrary::LoadAll() {
    std::vector<std::string> failed;
    for (const auto& name : AvailableNames())
        if (!Get(name)) failed.push_back(name);
    return failed;
}

TextureId SpriteLibrary::Texture(const Sprite& constSprite, bool silhouette) {
    if (!_device) return {};
    // Textures are a cache of the sprite, which the library owns.
    auto& sprite = const_cast<Sprite&>(constSprite);
    TextureId& id = silhouette ? sprite._silhouette : sprite._texture;
    bool& failed = silhouette ? sprite._silhouetteFailed : sprite._textureFailed;
    if (id || failed) return id;
    const int w = std::max(1, static_cast<int>(std::ceil(sprite._pixelSize.x * _quality - 1e-3f)));
    const int h = std::max(1, static_cast<int>(std::ceil(sprite._pixelSize.y * _quality - 1e-3f)));
    id = silhouette ? _device->CreateSilhouetteFromSvg(sprite._svg, w, h)
                    : _device->CreateTextureFromSvg(sprite._svg, w, h);
    if (!id) {
        failed = true;  // report once, not every frame
        std::fprintf(stderr, "sprite '%s': the SVG could not be rasterised\n", sprite._name.c_str());
    }
    return id;
}

int SpriteLibrary::TextureCount() const {
    int n = 0;
    for (auto& [name, sprite] : _sprites) n += static_cast<bool>(sprite->_texture) + static_cast<bool>(sprite->_silhouette);
    return n;
}

}  // namespace sg::platform
