// The font service behind UI texts: measures UTF-8 runs and rasterises laid-out runs into RGBA
// pixels. Fonts form a fallback chain searched per glyph, so one string can mix scripts
// ("Привет 你好 Hola"). Backends: SDL_ttf (sdl/SdlTextRasterizer.h) and a headless one that
// measures approximately so layout still runs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace sg::platform {

struct FontMetrics {
    float ascent = 0;      // baseline to the top of the tallest glyph, pixels
    float descent = 0;     // baseline to the bottom, pixels (positive)
    float lineHeight = 0;  // distance between baselines at line spacing 1
};

/// One run of text in one style, placed in the bitmap: `x` is where the run starts and
/// `baseline` the baseline's distance from the bitmap's top row.
struct GlyphRun {
    std::string text;
    int pixelSize = 16;
    bool bold = false;
    Color color = Color::White();
    float x = 0;
    float baseline = 0;
};

class ITextRasterizer {
public:
    virtual ~ITextRasterizer() = default;
    virtual FontMetrics Metrics(int pixelSize) = 0;
    /// Advance width of a run in pixels.
    virtual float Measure(std::string_view utf8, int pixelSize, bool bold) = 0;
    /// Draws the runs into a width x height RGBA8 buffer (row-major, top row first, straight
    /// alpha), which it resizes and clears first.
    virtual void Render(const std::vector<GlyphRun>& runs, int width, int height,
                        std::vector<uint8_t>& rgba) = 0;
    /// Name of the font family that would draw this code point.
    virtual std::string FontFor(char32_t codePoint, bool bold) = 0;
};

/// Decodes one UTF-8 code point at `i` and advances `i`; malformed bytes read as U+FFFD.
char32_t DecodeUtf8(std::string_view s, size_t& i);
/// True for CJK ideographs, kana, hangul and full-width forms: text may break around them.
bool IsWideCodePoint(char32_t c);

}  // namespace sg::platform
