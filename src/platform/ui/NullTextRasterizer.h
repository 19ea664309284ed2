// Headless text service: no fonts, approximate metrics (a narrow glyph is 0.55 em, a CJK glyph
// 1 em, a space 0.3 em; line height 1.2 em) so layout, wrapping and best fit behave
// plausibly in tests and headless runs. Render gives fully transparent pixels of the asked size.
#pragma once

#include "platform/ui/TextRasterizer.h"

namespace sg::platform {

class NullTextRasterizer : public ITextRasterizer {
public:
    FontMetrics Metrics(int pixelSize) override;
    float Measure(std::string_view utf8, int pixelSize, bool bold) override;
    void Render(const std::vector<GlyphRun>& runs, int width, int height,
                std::vector<uint8_t>& rgba) override;
    std::string FontFor(char32_t codePoint, bool bold) override;
};

}  // namespace sg::platform
