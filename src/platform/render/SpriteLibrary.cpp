// Sprite look-up, SVG loading and lazy rasterisation.
#include "platform/render/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/log/PlatformLog.h"
#include "platform/render/SvgInfo.h"
#include "platform/storage/FileReader.h"

namespace sg::platform {

namespace fs = std::filesystem;

namespace {

/// A name may only walk down from the sprites directory.
bool IsSafeName(std::string_view name) {
    // A backslash is refused because the split below knows '/' alone, while Windows also takes a
    // backslash as a separator.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos)
        return false;
    size_t start = 0;
    // The bound is <= so that a trailing slash still yields a last, empty part: for "ui/" the
    // second pass starts at 3, the length, and the name is refused.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

/// The stand-in for missing art: loud on purpose, so nobody mistakes it for a real picture.
constexpr const char* kFallbackSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
    R"(<rect width="100" height="100" fill="#ff00ff"/>)"
    R"(<path d="M0 0L100 100M100 0L0 100" stroke="#200020" stroke-width="10"/></svg>)";

void Report(const std::string& name, const std::string& problem) {
    PlatformLog::Error("sprite '" + name + "': " + problem);
}

}  // namespace

SpriteLibrary::SpriteLibrary(std::string spritesDirectory)
    : _directory(std::move(spritesDirectory)) {
    // Sprite's constructor is private to its friend, this class, so std::make_unique could not
    // call it.
    _fallback = std::unique_ptr<Sprite>(new Sprite());
    _fallback->_name = "missing";
    _fallback->_fallback = true;
    Fill(*_fallback, kFallbackSvg, {});
}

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

// The fallback lives outside the map, so it is visited separately; without that its textures would
// outlive a change of device or a trim.
template <class F>
void SpriteLibrary::ForEachSprite(F&& f) {
    for (auto& [name, sprite] : _sprites) f(*sprite);
    f(*_fallback);
}

void SpriteLibrary::SetDevice(IRenderDevice* device) {
    if (device == _device) return;
    // This must run before _device changes, because DropRasters destroys each texture through the
    // device that made it. The old device therefore still has to be alive here.
    DropTextures(true);
    _device = device;
    _deviceGeneration = device ? device->Generation() : 0;
}

void SpriteLibrary::SetQualityScale(float scale) {
    // NaN would pass through clamp and then differ from every stored value, so non-finite input
    // becomes 1 first.
    scale = std::clamp(std::isfinite(scale) ? scale : 1.f, 0.1f, 8.f);
    if (scale == _quality) return;
    DropTextures(true);
    _quality = scale;
}

// With `destroy` false the ids are forgotten without calling the device, for textures that it has
// already lost.
void SpriteLibrary::DropRasters(Sprite& sprite, bool destroy) {
    for (auto& r : sprite._rasters) {
        if (r.id && destroy && _device) _device->DestroyTexture(r.id);
        r = {};
    }
    // A failure belongs to one device, quality and SVG text, so when any of these changes the
    // picture gets another try.
    sprite._textureFailed = sprite._silhouetteFailed = false;
}

void SpriteLibrary::DropTextures(bool destroy) {
    ForEachSprite([&](Sprite& s) { DropRasters(s, destroy); });
}

void SpriteLibrary::BeginFrame() {
    ++_frame;
    if (!_device) return;
    // This check comes before the trim below, which would otherwise pass dead ids to the device.
    if (const uint64_t g = _device->Generation(); g != _deviceGeneration) {
        // The device already threw its textures away; only our ids are left to forget.
        _deviceGeneration = g;
        DropTextures(false);
    }
    // The sweep runs once in 256 frames, so an unused raster can outlast kTrimAfterFrames by up to
    // that many frames.
    if (_frame % 256 != 0) return;
    ForEachSprite([&](Sprite& s) {
        for (auto& r : s._rasters) {
            if (r.id && _frame - r.lastUsed > kTrimAfterFrames) {
                _device->DestroyTexture(r.id);
                r = {};
            }
        }
    });
}

void SpriteLibrary::Fill(Sprite& sprite, std::string svg, const SpriteOptions& options) {
    // Parsing comes before any change, so an invalid SVG throws with the sprite's old text, size
    // and textures intact.
    const auto info = ParseSvgInfo(svg);
    if (!info)
        throw std::invalid_argument("sprite '" + sprite._name + "' is not an SVG with a size");
    DropRasters(sprite, true);
    sprite._svg = std::move(svg);
    sprite._pixelSize = info->size;
    // The caller's option wins over the value in the SVG, which wins over the library's default.
    sprite._pixelsPerUnit =
        options.pixelsPerUnit.value_or(info->pixelsPerUnit.value_or(_defaultPpu));
    // Written as a negated comparison so that NaN falls back to the default as well as zero and
    // negative values.
    if (!(sprite._pixelsPerUnit > 0)) sprite._pixelsPerUnit = _defaultPpu;
    sprite._pivot = options.pivot.value_or(info->pivot.value_or(Vec2{0.5f, 0.5f}));
}

const Sprite* SpriteLibrary::Register(std::string name, std::string svg,
                                      const SpriteOptions& options) {
    auto it = _sprites.find(name);
    if (it != _sprites.end()) {
        // An existing sprite is refilled in place, so pointers handed out earlier stay valid and
        // show the new picture.
        Fill(*it->second, std::move(svg), options);
        it->second->_path.clear();
        return it->second.get();
    }
    auto sprite = std::unique_ptr<Sprite>(new Sprite());
    sprite->_name = name;
    // Filled before it enters the map: if this throws, no half-made sprite can be found under the
    // name.
    Fill(*sprite, std::move(svg), options);
    _missing.erase(name);
    return _sprites.emplace(std::move(name), std::move(sprite)).first->second.get();
}

// Looks among the loaded sprites, then the remembered failures, then on disk. A failure is
// reported once and the file is not read again, so a file added later stays unseen until the name
// is registered.
const Sprite* SpriteLibrary::Get(std::string_view name) {
    std::string key(name);
    if (auto it = _sprites.find(key); it != _sprites.end()) return it->second.get();
    if (_missing.count(key)) return nullptr;
    auto fail = [&](const std::string& why) -> const Sprite* {
        Report(key, why);
        _missing[key] = true;
        return nullptr;
    };
    if (!IsSafeName(name))
        return fail("not a sprite name (a path under " + _directory + " without \".svg\")");
    const fs::path path = fs::path(_directory) / (key + ".svg");
    FileRead text = ReadWholeFile(path, FileKind::Picture);
    if (text.outcome == FileReadOutcome::Missing)
        return fail("file " + path.string() + " not found");
    if (!text.Ok()) return fail("file " + path.string() + " " + text.problem);
    // A picture cut short still has its root element and size: only the whole text shows it.
    // (Text that is no SVG at all is told as such below.)
    if (ParseSvgInfo(text.text))
        if (const std::string problem = SvgDocumentProblem(text.text); !problem.empty())
            return fail("file " + path.string() + " is not a whole SVG document (" + problem + ")");
    try {
        const Sprite* s = Register(key, std::move(text.text));
        // Set after Register, which leaves the path empty as for a picture made in code.
        _sprites.at(key)->_path = path.string();
        return s;
    } catch (const std::invalid_argument&) {
        return fail("file " + path.string() + " is not an SVG with a width, height or viewBox");
    }
}

const Sprite& SpriteLibrary::GetOrFallback(std::string_view name) {
    const Sprite* s = Get(name);
    return s ? *s : *_fallback;
}

// Tests that the file exists without parsing it, so Get may still return nullptr for a name that
// passes here.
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
        // Turns "ui/coin.svg" under the root into "ui/coin", with forward slashes on every
        // platform, to match the keys Get uses.
        std::string rel = fs::relative(it->path(), root, ec).replace_extension().generic_string();
        names.push_back(std::move(rel));
    }
    // A loaded file is listed by both the map and the directory; unique removes neighbours only,
    // so the sort must come first.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::vector<std::string> SpriteLibrary::LoadAll() {
    std::vector<std::string> failed;
    // AvailableNames returns its own vector, so Get may add to _sprites during this loop.
    for (const auto& name : AvailableNames())
        if (!Get(name)) failed.push_back(name);
    return failed;
}

int SpriteLibrary::BucketFor(float scale) {
    // Catches NaN too, and has to precede log2, which has no usable result for zero or less.
    if (!(scale > 0)) return kMinBucket;
    if (!std::isfinite(scale)) return kMaxBucket;
    // Half-octave steps; the small slack keeps exact steps (x1, x2) on themselves.
    const float b = std::ceil(std::log2(scale) * 2 - 1e-3f);
    return static_cast<int>(
        std::clamp(b, static_cast<float>(kMinBucket), static_cast<float>(kMaxBucket)));
}

// Inverse of the step: 0 gives x1, 1 about x1.41, 2 gives x2. A scale of 1.5 has log2 * 2 of about
// 1.17, rounds up to step 2 and is rasterised at x2.
float SpriteLibrary::BucketScale(int bucket) {
    return std::exp2(static_cast<float>(bucket) / 2);
}

TextureId SpriteLibrary::TextureFor(const Sprite& constSprite, Vec2 screenPixels, bool silhouette) {
    if (!_device) return {};
    // Textures are a cache of the sprite, which the library owns.
    auto& sprite = const_cast<Sprite&>(constSprite);
    const Vec2 px = sprite._pixelSize;
    // The larger ratio wins so that neither side is stretched: a 100x100 picture drawn at 150x50
    // needs 1.5 at quality 1.
    const float scale = std::max(screenPixels.x / px.x, screenPixels.y / px.y) * _quality;
    // Steady state: a raster at least as big and less than twice as big as needed lies within
    // the reuse range whatever the step, so the step arithmetic below can be skipped.
    Sprite::Raster* fit = nullptr;
    for (auto& r : sprite._rasters) {
        // For a scale of 1.5 this accepts rasters from about 1.5 to just under 3, and the smallest
        // of them is used. A NaN scale matches none and goes on to BucketFor.
        if (!r.id || r.silhouette != silhouette || !(r.scale >= scale * 0.999f) ||
            !(r.scale < scale * 2))
            continue;
        if (!fit || r.scale < fit->scale) fit = &r;
    }
    if (fit) {
        fit->lastUsed = _frame;
        return fit->id;
    }
    int bucket = BucketFor(scale);
    // However large the picture is drawn, its bitmap stays within the side limit.
    const float side = std::max(px.x, px.y);
    // Rounds down, since the next step up would pass the limit: if the limit is four times the
    // longer side, log2(4) * 2 gives step 4, exactly x4. The loop after it corrects a step that
    // float rounding left too high.
    if (side * BucketScale(bucket) > kMaxRasterSide)
        bucket = std::max(kMinBucket,
                          static_cast<int>(std::floor(std::log2(kMaxRasterSide / side) * 2)));
    while (bucket > kMinBucket && side * BucketScale(bucket) > kMaxRasterSide) --bucket;
    // A step lowered by the side limit gives a raster smaller than `scale`, which the search above
    // cannot match; FindOrMake finds it again by its step.
    return FindOrMake(sprite, bucket, silhouette);
}

TextureId SpriteLibrary::Texture(const Sprite& sprite, bool silhouette) {
    return TextureFor(sprite, sprite._pixelSize, silhouette);
}

TextureId SpriteLibrary::FindOrMake(Sprite& sprite, int bucket, bool silhouette) {
    Sprite::Raster* best = nullptr;
    for (auto& r : sprite._rasters) {
        // Any raster from this step up to two steps bigger (under 3x shrinking) will do.
        if (!r.id || r.silhouette != silhouette || r.bucket < bucket || r.bucket > bucket + 2)
            continue;
        // The smallest fitting raster is shrunk least: for step 0, x1 is preferred to x1.41 and
        // x2.
        if (!best || r.bucket < best->bucket) best = &r;
    }
    if (best) {
        best->lastUsed = _frame;
        return best->id;
    }
    // Each kind has its own flag, so a failed silhouette does not stop the plain picture. One
    // failure blocks new rasters of that kind at all sizes until DropRasters clears it, though
    // existing ones are still found above.
    bool& failed = silhouette ? sprite._silhouetteFailed : sprite._textureFailed;
    if (failed) return {};

    const float k = BucketScale(bucket);
    // At step 1 a 100 pixel side gives 141.42 and so 142. The slack stops a tiny float excess from
    // adding a pixel, and the minimum of 1 keeps very small pictures valid.
    const int w = std::max(1, static_cast<int>(std::ceil(sprite._pixelSize.x * k - 1e-3f)));
    const int h = std::max(1, static_cast<int>(std::ceil(sprite._pixelSize.y * k - 1e-3f)));
    // Made before a slot is given up, so a failed rasterisation costs no existing texture.
    const TextureId id = silhouette ? _device->CreateSilhouetteFromSvg(sprite._svg, w, h)
                                    : _device->CreateTextureFromSvg(sprite._svg, w, h);
    if (!id) {
        failed = true;  // report once, not every frame
        Report(sprite._name,
               (sprite._path.empty() ? std::string("the SVG") : "file " + sprite._path) +
                   " could not be rasterised; drawing a magenta box instead");
        return {};
    }
    // An empty slot, else the one drawn longest ago.
    Sprite::Raster* slot = &sprite._rasters[0];
    // Plain and silhouette rasters share these slots, so either kind can push out the other.
    for (auto& r : sprite._rasters) {
        if (!r.id) {
            slot = &r;
            break;
        }
        if (r.lastUsed < slot->lastUsed) slot = &r;
    }
    // An id returned earlier dies with its slot, so it has to be asked for again at each draw
    // rather than kept.
    if (slot->id) _device->DestroyTexture(slot->id);
    *slot = {id, bucket, k, silhouette, _frame};
    return id;
}

// Counts the ids held in raster slots, the fallback's included, without asking the device.
int SpriteLibrary::TextureCount() const {
    int n = 0;
    auto count = [&](const Sprite& s) {
        for (auto& r : s._rasters) n += static_cast<bool>(r.id);
    };
    for (auto& [name, sprite] : _sprites) count(*sprite);
    count(*_fallback);
    return n;
}

}  // namespace sg::platform
