// Headless text service and the shared UTF-8 helpers.
#include "platform/ui/NullTextRasterizer.h"

namespace sg::platform {

// Decodes UTF-8 one code point at a time and estimates text sizes from fixed fractions of the
// pixel size. DecodeUtf8 needs i < s.size() and moves i on by at least one byte, which is what
// ends the loop in Measure; a bad lead byte, a cut-off sequence or a wrong continuation byte
// yields U+FFFD. IsWideCodePoint decides both the width in Measure and the font name in FontFor.
char32_t DecodeUtf8(std::string_view s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int len = b0 < 0x80           ? 1
              : (b0 >> 5) == 0x6  ? 2
              : (b0 >> 4) == 0xE  ? 3
              : (b0 >> 3) == 0x1E ? 4
                                  : 0;
    // Checking the length first keeps the continuation loop inside the string.
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t c = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((b >> 6) != 0x2) {
            // Skips just the lead byte, so the byte that broke the sequence is decoded afresh: C3
            // 41 gives U+FFFD, then 'A'.
            ++i;
            return 0xFFFD;
        }
        // Bytes E4 B8 AD build up as 0x4, 0x138, 0x4E2D.
        c = (c << 6) | (b & 0x3F);
    }
    i += static_cast<size_t>(len);
    return c;
}

bool IsWideCodePoint(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

FontMetrics NullTextRasterizer::Metrics(int pixelSize) {
    const float s = static_cast<float>(pixelSize);
    return {0.8f * s, 0.2f * s, 1.2f * s};
}

float NullTextRasterizer::Measure(std::string_view utf8, int pixelSize, bool bold) {
    const float s = static_cast<float>(pixelSize);
    float w = 0;
    for (size_t i = 0; i < utf8.size();) {
        const char32_t c = DecodeUtf8(utf8, i);
        // "a b" at 20 pixels is 11 + 6 + 11 = 28, or 29.4 in bold.
        w += c == U' ' ? 0.3f * s : IsWideCodePoint(c) ? s : 0.55f * s;
    }
    return bold ? w * 1.05f : w;
}

void NullTextRasterizer::Render(const std::vector<GlyphRun>&, int width, int height,
                                std::vector<uint8_t>& rgba) {
    // Negative sizes become 0 before the cast, which would otherwise turn them into huge unsigned
    // counts.
    rgba.assign(static_cast<size_t>(width > 0 ? width : 0) *
                    static_cast<size_t>(height > 0 ? height : 0) * 4,
                0);
}

std::string NullTextRasterizer::FontFor(char32_t c, bool bold) {
    if (IsWideCodePoint(c)) return "WenQuanYi Micro Hei";
    return bold ? "DejaVu Sans Bold" : "DejaVu Sans";
}

}  // namespace sg::platform
