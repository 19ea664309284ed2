// Text layout: rich runs broken into lines by a maximum width (word wrap at spaces, and between
// CJK characters, which have no spaces; a word longer than a line breaks between letters),
// with explicit "\n" line breaks, and the largest size that fits a box for best fit.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/ui/TextRasterizer.h"

namespace sg::platform {

struct TextLayoutParams {
    int pixelSize = 16;
    float maxWidth = 0;  // 0: no wrapping
    float lineSpacing = 1;
    bool bold = false;
    bool richText = true;
    Color baseColor = Color::White();
};

struct LaidRun {
    std::string text;
    Color color;
    bool bold = false;
    float x = 0;  // from the start of the line, pixels
};

struct LaidLine {
    std::vector<LaidRun> runs;
    float width = 0;
};

struct TextLayout {
    std::vector<LaidLine> lines;
    int pixelSize = 0;
    FontMetrics metrics;
    float lineAdvance = 0;    // baseline to baseline
    float width = 0;          // widest line
    float height = 0;         // first line's top to last line's bottom
    bool wordBroken = false;  // a word too long for a line was broken between letters
};

TextLayout LayoutText(std::string_view text, const TextLayoutParams& params,
                      ITextRasterizer& rasterizer);
/// Largest size in [minSize, maxSize] whose layout fits `box` (wrapping at box.x when
/// `params.maxWidth` > 0) without breaking a word between letters; minSize when none fits.
int BestFitSize(std::string_view text, TextLayoutParams params, Vec2 box, int minSize, int maxSize,
                ITextRasterizer& rasterizer);

}  // namespace sg::platform
