// Text layout: greedy line breaking over styled atoms.
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RichText.h"

namespace sg::platform {

namespace {

// Line-breaking rules of Chinese and Japanese text (kinsoku): closing punctuation, pauses and
// ellipses never start a line, opening brackets and quotes never end one. Each is kept with the
// character before (closers) or after (openers) it, so a break falls elsewhere.
bool NeverStartsALine(char32_t c) {
    switch (c) {
        case U'。':
        case U'，':
        case U'、':
        case U'．':
        case U'！':
        case U'？':
        case U'：':
        case U'；':
        case U'）':
        case U'」':
        case U'』':
        case U'】':
        case U'〕':
        case U'》':
        case U'〉':
        case U'”':
        case U'’':
        case U'・':
        case U'…':
        case U'‥':
        case U'ー':
        case U'々':
        case U'〜':
        case U'～':
        case U'％':
        case U'］':
        case U'｝':
        case U'｠':
        case U')':
        case U']':
        case U'}':
        case U'!':
        case U'?':
        case U',':
        case U'.':
        case U':':
        case U';':
        case U'%':
            return true;
        default:
            return false;
    }
}

bool NeverEndsALine(char32_t c) {
    switch (c) {
        case U'（':
        case U'「':
        case U'『':
        case U'【':
        case U'〔':
        case U'《':
        case U'〈':
        case U'“':
        case U'‘':
        case U'［':
        case U'｛':
        case U'｟':
        case U'(':
        case U'[':
        case U'{':
            return true;
        default:
            return false;
    }
}

char32_t LastCodePoint(std::string_view s) {
    size_t start = s.size();
    while (start > 0 && (static_cast<unsigned char>(s[start - 1]) & 0xC0) == 0x80) --start;
    if (start > 0) --start;
    size_t i = start;
    return s.empty() ? 0 : DecodeUtf8(s, i);
}

// Cuts styled runs into words, spaces and breaks, then measures each piece and adds it to the open
// line until the next word would pass the maximum width. Spaces are held back until a word follows
// them, so those at a wrap point disappear. Finished lines move into the result, and the last one
// is added after the loop. Best fit repeats this whole layout at different sizes in a binary
// search.
struct Atom {
    enum class Kind { Word, Space, Break } kind;
    std::string text;
    Color color;
    bool bold;
};

std::vector<Atom> Atomize(const std::vector<RichRun>& runs, const TextLayoutParams& p) {
    std::vector<Atom> atoms;
    for (const auto& run : runs) {
        const Color color = run.color.value_or(p.baseColor);
        const bool bold = run.bold || p.bold;
        const std::string_view s = run.text;
        size_t i = 0;
        while (i < s.size()) {
            const size_t start = i;
            const char32_t c = DecodeUtf8(s, i);
            Atom::Kind kind = c == U'\n'                  ? Atom::Kind::Break
                              : (c == U' ' || c == U'\t') ? Atom::Kind::Space
                                                          : Atom::Kind::Word;
            if (kind == Atom::Kind::Word && !IsWideCodePoint(c)) {
                // Extend the word up to a space, a break or a wide character.
                while (i < s.size()) {
                    size_t j = i;
                    const char32_t n = DecodeUtf8(s, j);
                    if (n == U'\n' || n == U' ' || n == U'\t' || IsWideCodePoint(n)) break;
                    i = j;
                }
            }
            std::string piece(s.substr(start, i - start));
            // A closer joins the word before it, a word joins the opener before it: no break
            // may fall between them. (Words of one style only: a styled run is its own atom.)
            if (kind == Atom::Kind::Word && !atoms.empty() &&
                atoms.back().kind == Atom::Kind::Word && atoms.back().bold == bold &&
                atoms.back().color == color &&
                (NeverStartsALine(c) || NeverEndsALine(LastCodePoint(atoms.back().text)))) {
                atoms.back().text += piece;
                continue;
            }
            if (kind == Atom::Kind::Space && piece == "\t") piece = "    ";
            if (kind == Atom::Kind::Space && !atoms.empty() && atoms.back().kind == kind &&
                atoms.back().bold == bold && atoms.back().color == color) {
                atoms.back().text += piece;
                continue;
            }
            atoms.push_back({kind, std::move(piece), color, bold});
        }
    }
    return atoms;
}

struct LineBuilder {
    TextLayout& out;
    ITextRasterizer& r;
    int size;
    LaidLine line;
    // Spaces are only placed once a word follows them on the same line; `x` holds the width.
    float pendingSpace = 0;
    std::vector<LaidRun> pendingSpaceRuns;

    // Text in the style of the last run joins it and keeps that run's x; otherwise a new run
    // starts at the current line width. The width must therefore grow only after the run is
    // placed.
    void Append(const std::string& text, Color color, bool bold, float w) {
        if (!line.runs.empty() && line.runs.back().color == color && line.runs.back().bold == bold)
            line.runs.back().text += text;
        else
            line.runs.push_back({text, color, bold, line.width});
        line.width += w;
    }
    void CommitSpace() {
        // Here `s.x` is the stored width of the space; Append works out its real position.
        for (auto& s : pendingSpaceRuns) Append(s.text, s.color, s.bold, s.x);
        pendingSpaceRuns.clear();
        pendingSpace = 0;
    }
    void NewLine() {
        // Spaces still pending at the end of a line are dropped, so they add nothing to its width.
        pendingSpaceRuns.clear();
        pendingSpace = 0;
        out.width = std::max(out.width, line.width);
        out.lines.push_back(std::move(line));
        line = {};
    }
};

}  // namespace

TextLayout LayoutText(std::string_view text, const TextLayoutParams& p, ITextRasterizer& r) {
    TextLayout out;
    out.pixelSize = std::max(1, p.pixelSize);
    out.metrics = r.Metrics(out.pixelSize);
    out.lineAdvance = out.metrics.lineHeight * p.lineSpacing;
    const std::vector<RichRun> runs =
        p.richText ? ParseRichText(text) : std::vector<RichRun>{{std::string(text), {}, false}};
    const auto atoms = Atomize(runs, p);
    const bool wrap = p.maxWidth > 0;
    LineBuilder b{out, r, out.pixelSize, {}, 0, {}};
    for (const auto& a : atoms) {
        if (a.kind == Atom::Kind::Break) {
            b.NewLine();
            continue;
        }
        const float w = r.Measure(a.text, out.pixelSize, a.bold);
        if (a.kind == Atom::Kind::Space) {
            if (b.line.runs.empty() && wrap && !out.lines.empty())
                continue;  // no leading space on a wrapped line
            b.pendingSpaceRuns.push_back({a.text, a.color, a.bold, w});
            b.pendingSpace += w;
            continue;
        }
        if (wrap && !b.line.runs.empty() && b.line.width + b.pendingSpace + w > p.maxWidth)
            b.NewLine();
        if (wrap && w > p.maxWidth) {
            // Too long for any line: break between letters.
            b.CommitSpace();
            size_t i = 0;
            std::string chunk;
            float chunkW = 0;
            bool onlyMarks = true;
            while (i < a.text.size()) {
                const size_t start = i;
                const char32_t c = DecodeUtf8(a.text, i);
                const std::string ch = a.text.substr(start, i - start);
                const float cw = r.Measure(ch, out.pixelSize, a.bold);
                if (b.line.width + chunkW + cw > p.maxWidth &&
                    (chunkW > 0 || !b.line.runs.empty()) && (!NeverStartsALine(c) || onlyMarks)) {
                    if (!chunk.empty()) b.Append(chunk, a.color, a.bold, chunkW);
                    b.NewLine();
                    out.wordBroken = out.wordBroken || chunkW > 0;
                    chunk.clear();
                    chunkW = 0;
                    onlyMarks = true;
                }
                // A closing mark hangs past the edge rather than open a line (as CJK type
                // does); only a line of nothing but marks breaks before one.
                onlyMarks = onlyMarks && NeverStartsALine(c);
                chunk += ch;
                chunkW += cw;
            }
            if (!chunk.empty()) b.Append(chunk, a.color, a.bold, chunkW);
            continue;
        }
        b.CommitSpace();
        b.Append(a.text, a.color, a.bold, w);
    }
    b.CommitSpace();
    out.width = std::max(out.width, b.line.width);
    out.lines.push_back(std::move(b.line));
    const float n = static_cast<float>(out.lines.size());
    out.height = (n - 1) * out.lineAdvance + out.metrics.ascent + out.metrics.descent;
    return out;
}

int BestFitSize(std::string_view text, TextLayoutParams p, Vec2 box, int minSize, int maxSize,
                ITextRasterizer& r) {
    minSize = std::max(1, minSize);
    maxSize = std::max(minSize, maxSize);
    if (p.maxWidth > 0) p.maxWidth = box.x;
    auto fits = [&](int size) {
        p.pixelSize = size;
        const TextLayout l = LayoutText(text, p, r);
        // A smaller size that keeps every word whole reads better than one cut between
        // letters ("Recarg/ar").
        return l.width <= box.x + 0.5f && l.height <= box.y + 0.5f && !l.wordBroken;
    };
    int lo = minSize, hi = maxSize, best = minSize;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (fits(mid)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

}  // namespace sg::platform
