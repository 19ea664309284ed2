// SDL_ttf text service: font chain, per-glyph fallback, measuring and rasterising runs.
#include "platform/ui/sdl/SdlTextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>
#include <unordered_map>

namespace sg::platform {

// Turns UTF-8 text into widths and straight-alpha RGBA pixels through SDL_ttf. The constructor
// keeps the faces that open. Measuring and drawing then split their text into segments of one face
// each and take the font for that face, weight and size from a cache, so both use the same
// advances. The caches fill on use and refer to faces by their position in the chain, so the chain
// must stay as it is after construction. With no usable font, metrics are estimated from the pixel
// size, widths are zero and images stay transparent.
std::vector<FontFace> DefaultFontChain() {
    return {
        {"DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
         "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
        {"WenQuanYi Micro Hei", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", ""},
    };
}

struct SdlTextRasterizer::Impl {
    bool ttfStarted = false;
    std::vector<FontFace> chain;
    std::map<std::tuple<size_t, bool, int>, TTF_Font*> fonts;
    std::unordered_map<uint64_t, int> coverage;  // (code point, bold) -> face index or -1

    ~Impl() {
        // Fonts are closed before TTF_Quit, which shuts down the FreeType library they depend on.
        for (auto& [k, f] : fonts)
            if (f) TTF_CloseFont(f);
        fonts.clear();
        if (ttfStarted) TTF_Quit();
    }

    // Opens a font on first use and keeps ownership of it, so callers must not close it. A failed
    // open is cached as null and not tried again; callers check for null.
    TTF_Font* Font(size_t face, bool bold, int size) {
        const auto key = std::make_tuple(face, bold, size);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        const FontFace& f = chain[face];
        const bool ownBold = bold && !f.boldPath.empty();
        TTF_Font* font = TTF_OpenFont(ownBold ? f.boldPath.c_str() : f.regularPath.c_str(), size);
        if (font && bold && !ownBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        fonts[key] = font;
        return font;
    }

    // The first face of the chain that has the glyph; the first face when none has it.
    size_t FaceFor(char32_t c, bool bold) {
        // The weight takes the lowest bit: 'A' (65) gives 130 for regular and 131 for bold. The
        // two are kept apart because a bold file may cover other characters.
        const uint64_t key = (static_cast<uint64_t>(c) << 1) | (bold ? 1 : 0);
        if (auto it = coverage.find(key); it != coverage.end())
            return static_cast<size_t>(it->second);
        int found = 0;
        for (size_t i = 0; i < chain.size(); ++i) {
            // Whether a glyph exists doesn't depend on the size, so one size answers for all.
            TTF_Font* f = Font(i, bold, 16);
            if (f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(c))) {
                found = static_cast<int>(i);
                break;
            }
        }
        coverage[key] = found;
        return static_cast<size_t>(found);
    }

    struct Segment {
        size_t face;
        std::string text;
    };
    // Joined in order, the segments give back the input, and neighbours always differ in face. If
    // face 0 has only Latin and face 1 Chinese, "Hi 你好" becomes "Hi " with face 0 and "你好" with
    // face 1.
    std::vector<Segment> Split(std::string_view s, bool bold) {
        std::vector<Segment> out;
        size_t i = 0;
        while (i < s.size()) {
            const size_t start = i;
            const char32_t c = DecodeUtf8(s, i);
            // Spaces and control characters stay with the face around them.
            const bool neutral = c == U' ' || c == U'\t' || c < 0x20;
            // A leading space has no segment before it, so it is looked up like a letter.
            const size_t face = neutral && !out.empty() ? out.back().face : FaceFor(c, bold);
            if (!out.empty() && out.back().face == face)
                out.back().text.append(s.substr(start, i - start));
            else
                out.push_back({face, std::string(s.substr(start, i - start))});
        }
        return out;
    }
};

SdlTextRasterizer::SdlTextRasterizer(std::vector<FontFace> chain)
    : _impl(std::make_unique<Impl>()) {
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "SDL_ttf failed to start: %s\n", TTF_GetError());
        return;
    }
    _impl->ttfStarted = true;
    for (auto& face : chain) {
        TTF_Font* probe = TTF_OpenFont(face.regularPath.c_str(), 16);
        if (!probe) {
            std::fprintf(stderr, "font \"%s\" not available (%s)\n", face.family.c_str(),
                         face.regularPath.c_str());
            continue;
        }
        TTF_CloseFont(probe);
        // A bold file that doesn't open has its path cleared, so Font() falls back to synthetic
        // bold.
        if (!face.boldPath.empty()) {
            if (TTF_Font* b = TTF_OpenFont(face.boldPath.c_str(), 16))
                TTF_CloseFont(b);
            else
                face.boldPath.clear();
        }
        _impl->chain.push_back(std::move(face));
    }
}

// Defined here because unique_ptr needs the complete Impl to delete it.
SdlTextRasterizer::~SdlTextRasterizer() = default;

bool SdlTextRasterizer::Ok() const {
    return _impl->ttfStarted && !_impl->chain.empty();
}

// Takes the largest ascent and descent of the whole chain, so a line's height doesn't depend on
// which faces its text uses. Without fonts, size 20 gives 16, 4 and 24.
FontMetrics SdlTextRasterizer::Metrics(int pixelSize) {
    FontMetrics m;
    if (!Ok()) {
        const auto px = static_cast<float>(pixelSize);
        return {0.8f * px, 0.2f * px, 1.2f * px};
    }
    float skip = 0;
    for (size_t i = 0; i < _impl->chain.size(); ++i) {
        TTF_Font* f = _impl->Font(i, false, pixelSize);
        if (!f) continue;
        m.ascent = std::max(m.ascent, static_cast<float>(TTF_FontAscent(f)));
        // SDL_ttf reports the descent as a negative number; here it is a positive distance.
        m.descent = std::max(m.descent, static_cast<float>(-TTF_FontDescent(f)));
        if (i == 0) skip = static_cast<float>(TTF_FontLineSkip(f));
    }
    m.lineHeight = std::max(skip, m.ascent + m.descent);
    return m;
}

float SdlTextRasterizer::Measure(std::string_view utf8, int pixelSize, bool bold) {
    if (!Ok() || utf8.empty()) return 0;
    float w = 0;
    for (const auto& seg : _impl->Split(utf8, bold)) {
        TTF_Font* f = _impl->Font(seg.face, bold, pixelSize);
        int sw = 0, sh = 0;
        if (f && TTF_SizeUTF8(f, seg.text.c_str(), &sw, &sh) == 0) w += static_cast<float>(sw);
    }
    return w;
}

void SdlTextRasterizer::Render(const std::vector<GlyphRun>& runs, int width, int height,
                               std::vector<uint8_t>& rgba) {
    width = std::max(0, width);
    height = std::max(0, height);
    // Sized and cleared before the font check, so the caller gets a full transparent image even
    // when nothing can be drawn.
    rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    if (!Ok()) return;
    for (const auto& run : runs) {
        float x = run.x;
        for (const auto& seg : _impl->Split(run.text, run.bold)) {
            TTF_Font* f = _impl->Font(seg.face, run.bold, run.pixelSize);
            if (!f) continue;
            int advance = 0, sh = 0;
            TTF_SizeUTF8(f, seg.text.c_str(), &advance, &sh);
            // Drawn in white because only the alpha is read back; the colour comes from the run.
            SDL_Surface* rendered =
                TTF_RenderUTF8_Blended(f, seg.text.c_str(), SDL_Color{255, 255, 255, 255});
            // RGBA32 fixes the byte order in memory on every platform, which puts alpha at offset
            // 3.
            SDL_Surface* s =
                rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
            if (rendered) SDL_FreeSurface(rendered);
            if (s) {
                const int ox = static_cast<int>(std::lround(x));
                // The surface's top row lies one ascent above the baseline: baseline 30 and ascent
                // 19 start at row 11. Faces of different heights thus share a baseline.
                const int oy = static_cast<int>(std::lround(run.baseline)) - TTF_FontAscent(f);
                const auto* src = static_cast<const uint8_t*>(s->pixels);
                for (int sy = 0; sy < s->h; ++sy) {
                    const int dy = oy + sy;
                    if (dy < 0 || dy >= height) continue;
                    for (int sx = 0; sx < s->w; ++sx) {
                        const int dx = ox + sx;
                        if (dx < 0 || dx >= width) continue;
                        const float a = static_cast<float>(src[sy * s->pitch + sx * 4 + 3]) /
                                        255.f * run.color.a;
                        // Skipping empty pixels also keeps oa above zero for the division below.
                        if (a <= 0) continue;
                        uint8_t* d = &rgba[(static_cast<size_t>(dy) * width + dx) * 4];
                        const float da = static_cast<float>(d[3]) / 255.f;
                        // Source-over blending with colours not premultiplied: white at 0.5 over
                        // black at 0.5 gives alpha 0.75 and colour 0.5 / 0.75, stored as 170.
                        const float oa = a + da * (1 - a);
                        const float rgb[3] = {run.color.r, run.color.g, run.color.b};
                        for (int k = 0; k < 3; ++k) {
                            const float v =
                                (rgb[k] * a + static_cast<float>(d[k]) / 255.f * da * (1 - a)) / oa;
                            d[k] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
                        }
                        d[3] = static_cast<uint8_t>(std::lround(oa * 255));
                    }
                }
                SDL_FreeSurface(s);
            }
            // Advances even if the segment couldn't be drawn, so later ones keep their measured
            // places.
            x += static_cast<float>(advance);
        }
    }
}

std::string SdlTextRasterizer::FontFor(char32_t c, bool bold) {
    if (!Ok()) return {};
    return _impl->chain[_impl->FaceFor(c, bold)].family;
}

std::unique_ptr<ITextRasterizer> CreateSdlTextRasterizer(std::vector<FontFace> chain) {
    auto r = std::make_unique<SdlTextRasterizer>(std::move(chain));
    // Only construction shows whether a font opens; a failed object is destroyed here, which also
    // stops SDL_ttf if it had started.
    if (!r->Ok()) return nullptr;
    return r;
}

}  // namespace sg::platform
