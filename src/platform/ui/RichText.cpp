// Rich-text parsing into styled runs.
#include "platform/ui/RichText.h"

#include <algorithm>
#include <cctype>

namespace sg::platform {

namespace {

// Turns mark-up into styled text with a single scanner, Walk, which hands literal pieces and their
// current style to a callback. ParseRichText collects the pieces into runs and StripRichText joins
// them without style, so both agree on what counts as a tag. Colour tags go through
// ParseColorValue, and a value it refuses leaves the tag in the text.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct NamedColor {
    const char* name;
    uint32_t rgb;
};
// Names must be lower case here, since the lookup compares them with the lowered input.
constexpr NamedColor kNames[] = {
    {"red", 0xFF0000},     {"green", 0x008000},    {"blue", 0x0000FF},      {"yellow", 0xFFFF00},
    {"orange", 0xFFA500},  {"purple", 0x800080},   {"gray", 0x808080},      {"grey", 0x808080},
    {"white", 0xFFFFFF},   {"black", 0x000000},    {"cyan", 0x00FFFF},      {"magenta", 0xFF00FF},
    {"brown", 0xA52A2A},   {"lime", 0x00FF00},     {"navy", 0x000080},      {"olive", 0x808000},
    {"silver", 0xC0C0C0},  {"teal", 0x008080},     {"maroon", 0x800000},    {"aqua", 0x00FFFF},
    {"fuchsia", 0xFF00FF}, {"darkblue", 0x0000A0}, {"lightblue", 0xADD8E6},
};

}  // namespace

std::optional<Color> ParseColorValue(std::string_view v) {
    // The size check stops a lone quote from matching itself as both ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (v.empty()) return std::nullopt;
    if (v.front() == '#') {
        const std::string_view hex = v.substr(1);
        uint32_t value = 0;
        for (char c : hex) {
            const int d = HexDigit(c);
            if (d < 0) return std::nullopt;
            // Beyond eight digits the top bits are shifted out, which does no harm because the
            // switch on the length rejects such values.
            value = (value << 4) | static_cast<uint32_t>(d);
        }
        switch (hex.size()) {
            case 3: {
                // Multiplying by 17 repeats a hex digit: 0xA * 17 is 0xAA, so #fa0 becomes
                // #ffaa00.
                const uint32_t r = (value >> 8) & 0xF, g = (value >> 4) & 0xF, b = value & 0xF;
                return Color::Hex((r * 17) << 16 | (g * 17) << 8 | (b * 17));
            }
            case 6:
                return Color::Hex(value);
            case 8:
                return Color::Hex(value, true);
            default:
                return std::nullopt;
        }
    }
    const std::string name = Lower(v);
    for (const auto& n : kNames)
        if (name == n.name) return Color::Hex(n.rgb);
    return std::nullopt;
}

namespace {

// Walks the mark-up, calling `text(piece, colour, bold)` for every literal piece.
template <class F>
void Walk(std::string_view s, F&& text) {
    // Open colours form a stack, so a closing tag restores the enclosing colour. Bold needs just a
    // depth count.
    std::vector<Color> colors;
    int bold = 0;
    size_t i = 0, literalStart = 0;
    // Emits the text from literalStart up to `end` in the style in force now, so it has to run
    // before a tag changes that style.
    auto flush = [&](size_t end) {
        if (end > literalStart)
            text(s.substr(literalStart, end - literalStart),
                 colors.empty() ? std::optional<Color>{} : std::optional<Color>{colors.back()},
                 bold > 0);
    };
    while (i < s.size()) {
        if (s[i] != '<') {
            ++i;
            continue;
        }
        const size_t close = s.find('>', i + 1);
        const size_t nextOpen = s.find('<', i + 1);
        // Another '<' before the next '>' means this one opens no tag: in "a < b <b>x" the first
        // stays literal and the second is still found.
        if (close == std::string_view::npos ||
            (nextOpen != std::string_view::npos && nextOpen < close)) {
            ++i;  // a '<' that opens no tag is literal text
            continue;
        }
        const std::string_view body = s.substr(i + 1, close - i - 1);
        const std::string lower = Lower(body);
        bool recognised = true;
        if (lower == "b") {
            flush(i);
            ++bold;
        } else if (lower == "/b" && bold > 0) {
            flush(i);
            --bold;
        } else if (lower == "/color" && !colors.empty()) {
            flush(i);
            colors.pop_back();
        } else if (lower.rfind("color=", 0) == 0) {
            // The colour is parsed before flushing, so a bad value leaves the current piece uncut.
            // The body keeps its case here because ParseColorValue lowers names itself.
            if (auto c = ParseColorValue(body.substr(6))) {
                flush(i);
                colors.push_back(*c);
            } else {
                recognised = false;
            }
        } else {
            recognised = false;
        }
        // A recognised tag is jumped over and the next piece starts after it. Otherwise
        // literalStart stays put, so "a<i>b" comes out as one piece with the tag in it.
        if (recognised) {
            i = close + 1;
            literalStart = i;
        } else {
            ++i;
        }
    }
    flush(s.size());
}

}  // namespace

std::vector<RichRun> ParseRichText(std::string_view text) {
    std::vector<RichRun> runs;
    Walk(text, [&](std::string_view piece, std::optional<Color> color, bool bold) {
        // Tags can leave the style as it was: "a<b></b>b" arrives as two plain pieces and becomes
        // the single run "ab".
        if (!runs.empty() && runs.back().color == color && runs.back().bold == bold)
            runs.back().text.append(piece);
        else
            runs.push_back({std::string(piece), color, bold});
    });
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    Walk(text, [&](std::string_view piece, std::optional<Color>, bool) { out.append(piece); });
    return out;
}

}  // namespace sg::platform
