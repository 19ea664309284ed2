// SDL_ttf text service: a chain of fonts searched per glyph (the first font that has a glyph
// draws it), with a bold face per font or synthetic bold where the font has none. The default
// chain is DejaVu Sans (Latin, Cyrillic) then WenQuanYi Micro Hei (Chinese). Works without a
// display: SDL_ttf only needs FreeType.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TextRasterizer.h"

namespace sg::platform {

struct FontFace {
    std::string family;
    std::string regularPath;
    std::string boldPath;  // empty: synthetic bold from the regular face
};

/// DejaVu Sans (+ Bold), then WenQuanYi Micro Hei, from /usr/share/fonts/truetype.
std::vector<FontFace> DefaultFontChain();

class SdlTextRasterizer : public ITextRasterizer {
public:
    /// Opens the chain; fonts whose file cannot be opened are left out (one line on stderr).
    explicit SdlTextRasterizer(std::vector<FontFace> chain = DefaultFontChain());
    ~SdlTextRasterizer() override;
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

    /// False when SDL_ttf failed to start or no font of the chain opened.
    bool Ok() const;

    FontMetrics Metrics(int pixelSize) override;
    float Measure(std::string_view utf8, int pixelSize, bool bold) override;
    void Render(const std::vector<GlyphRun>& runs, int width, int height,
                std::vector<uint8_t>& rgba) override;
    std::string FontFor(char32_t codePoint, bool bold) override;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

/// The SDL_ttf service when its fonts are available, otherwise nullptr (the caller keeps the
/// headless one).
std::unique_ptr<ITextRasterizer> CreateSdlTextRasterizer(
    std::vector<FontFace> chain = DefaultFontChain());

}  // namespace sg::platform
