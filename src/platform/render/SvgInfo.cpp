// Root-element parsing of SVG text: size, viewBox and our sprite attributes.
#include "platform/render/SvgInfo.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace sg::platform {

namespace {

// Reads SVG text in two independent passes that keep no state between calls. ParseSvgInfo looks at
// the root start tag alone: FindSvgTag gives the index where its attributes begin, Attribute cuts
// out one raw value at a time from there, and Length or Numbers turn it into floats, with a value
// that does not parse treated as if the attribute were absent. SvgDocumentProblem walks the whole
// text with a stack of open element names and stops at the first fault. Neither calls the other,
// so getting a size says nothing about whether the rest of the document is intact.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

/// Finds the start of the root element's attributes, skipping the prolog, comments and the
/// doctype. Returns npos when there is no <svg> element.
size_t FindSvgTag(std::string_view s) {
    size_t i = 0;
    while ((i = s.find('<', i)) != std::string_view::npos) {
        // A comment is jumped as a whole, because an <svg> written inside it must not be taken for
        // the root.
        if (s.compare(i, 4, "<!--") == 0) {
            const size_t end = s.find("-->", i + 4);
            if (end == std::string_view::npos) return std::string_view::npos;
            i = end + 3;
            continue;
        }
        // The character after the name is checked so that a longer name such as <svgfoo> does not
        // match. The result points just past "<svg", where Attribute starts reading.
        if (s.compare(i, 4, "<svg") == 0 && i + 4 < s.size() &&
            (IsSpace(s[i + 4]) || s[i + 4] == '>' || s[i + 4] == '/'))
            return i + 4;
        // Steps past this '<' alone, so the search continues at the next one. Declarations nested
        // in a doctype's internal subset also begin with "<!" and are stepped over in the same
        // way.
        if (i + 1 < s.size() && (s[i + 1] == '?' || s[i + 1] == '!')) {
            ++i;
            continue;
        }
        return std::string_view::npos;  // some other root element
    }
    return std::string_view::npos;
}

/// Value of `name` among the attributes that start at `from` (up to the closing '>').
std::optional<std::string_view> Attribute(std::string_view s, size_t from, std::string_view name) {
    // Each call walks the name and value pairs from the start of the tag. Quoted values are
    // skipped whole, so a '>' or '/' inside one does not end the tag. The returned view points
    // into `s`, with entities left undecoded, and is valid as long as that text is.
    size_t i = from;
    while (i < s.size()) {
        while (i < s.size() && IsSpace(s[i])) ++i;
        if (i >= s.size() || s[i] == '>' || s[i] == '/') return std::nullopt;
        const size_t nameStart = i;
        while (i < s.size() && s[i] != '=' && !IsSpace(s[i]) && s[i] != '>') ++i;
        const std::string_view attr = s.substr(nameStart, i - nameStart);
        while (i < s.size() && IsSpace(s[i])) ++i;
        if (i >= s.size() || s[i] != '=') continue;  // attribute without a value
        ++i;
        while (i < s.size() && IsSpace(s[i])) ++i;
        if (i >= s.size() || (s[i] != '"' && s[i] != '\'')) return std::nullopt;
        const char quote = s[i++];
        const size_t end = s.find(quote, i);
        if (end == std::string_view::npos) return std::nullopt;
        if (attr == name) return s.substr(i, end - i);
        i = end + 1;
    }
    return std::nullopt;
}

/// Splits a list of numbers separated by spaces and/or commas.
std::vector<float> Numbers(std::string_view v) {
    std::vector<float> out;
    // strtof needs a terminated string, which a string_view does not promise, hence the copy.
    std::string text(v);
    const char* p = text.c_str();
    while (*p) {
        while (*p && (IsSpace(*p) || *p == ',')) ++p;
        if (!*p) break;
        char* end = nullptr;
        const float f = std::strtof(p, &end);
        // One unreadable item discards the whole list, so the callers' count checks fail and the
        // attribute is ignored: "0 0 64 x" yields no viewBox.
        if (end == p) return {};
        out.push_back(f);
        p = end;
    }
    return out;
}

/// A length with an optional unit, in px; `percentOf` resolves percentages.
std::optional<float> Length(std::string_view v, float percentOf) {
    std::string text(v);
    const char* p = text.c_str();
    while (IsSpace(*p)) ++p;
    char* end = nullptr;
    const float f = std::strtof(p, &end);
    if (end == p) return std::nullopt;
    std::string unit(end);
    while (!unit.empty() && IsSpace(unit.back())) unit.pop_back();
    if (unit.empty() || unit == "px") return f;
    // For example, "12pt" gives 12 * 96 / 72 = 16 px.
    if (unit == "pt") return f * 96.f / 72.f;
    if (unit == "pc") return f * 16.f;
    if (unit == "mm") return f * 96.f / 25.4f;
    if (unit == "cm") return f * 96.f / 2.54f;
    if (unit == "in") return f * 96.f;
    // "50%" of a viewBox 200 wide gives 100. Without a usable viewBox `percentOf` is 0 and the
    // length counts as not given.
    if (unit == "%") return percentOf > 0 ? f / 100.f * percentOf : std::optional<float>{};
    return std::nullopt;
}

}  // namespace

std::optional<SvgInfo> ParseSvgInfo(std::string_view svg) {
    const size_t attrs = FindSvgTag(svg);
    if (attrs == std::string_view::npos) return std::nullopt;

    Vec2 box{};
    if (auto vb = Attribute(svg, attrs, "viewBox")) {
        const auto n = Numbers(*vb);
        if (n.size() == 4 && n[2] > 0 && n[3] > 0) box = {n[2], n[3]};
    }
    std::optional<float> w, h;
    if (auto a = Attribute(svg, attrs, "width")) w = Length(*a, box.x);
    if (auto a = Attribute(svg, attrs, "height")) h = Length(*a, box.y);

    SvgInfo info;
    // The sides of `box` are either both positive or both zero, so testing one of them also guards
    // the division by the other. With a viewBox of 100 x 50, a width of 200 alone gives a height
    // of 200 * 50 / 100 = 100.
    if (w && h) {
        info.size = {*w, *h};
    } else if (w && box.y > 0) {
        info.size = {*w, *w * box.y / box.x};
    } else if (h && box.x > 0) {
        info.size = {*h * box.x / box.y, *h};
    } else {
        info.size = box;
    }
    // Written as !(x > 0) so that NaN is refused along with zero and negative sizes. A root
    // without width, height or viewBox ends here too, since `box` is then still zero.
    if (!(info.size.x > 0) || !(info.size.y > 0)) return std::nullopt;

    if (auto a = Attribute(svg, attrs, "data-pivot")) {
        const auto n = Numbers(*a);
        if (n.size() == 2) info.pivot = Vec2{n[0], n[1]};
    }
    if (auto a = Attribute(svg, attrs, "data-ppu")) {
        const auto n = Numbers(*a);
        if (n.size() == 1 && n[0] > 0) info.pixelsPerUnit = n[0];
    }
    return info;
}

std::string SvgDocumentProblem(std::string_view s) {
    // The views point into `s`, so names are not copied until a message is built. The root is the
    // bottom entry, and an empty stack after it was seen means it is closed.
    std::vector<std::string_view> open;  // names of the elements not closed yet
    bool rootSeen = false, rootClosed = false;
    const size_t n = s.size();
    auto isNameEnd = [](char c) { return IsSpace(c) || c == '/' || c == '>'; };
    size_t i = 0;
    while (i < n) {
        if (s[i] != '<') {
            // Outside the root the text is checked one character at a time, since only white space
            // may stand there; inside it, text is free and the scan jumps to the next '<'.
            if ((rootClosed || !rootSeen) && !IsSpace(s[i]))
                return rootClosed ? "text after the closing </svg>"
                                  : "text before the <svg> element";
            const size_t next = s.find('<', i);
            if (!rootSeen || rootClosed) {
                ++i;
                continue;
            }
            i = next == std::string_view::npos ? n : next;
            continue;
        }
        const std::string_view rest = s.substr(i);
        if (rest.starts_with("<!--")) {
            const size_t end = s.find("-->", i + 4);
            if (end == std::string_view::npos) return "a comment is not closed";
            i = end + 3;
            continue;
        }
        // This has to be tested before the "<!" branch, which would take the section for a doctype
        // and stop at the first '>' in its data.
        if (rest.starts_with("<![CDATA[")) {
            const size_t end = s.find("]]>", i + 9);
            if (end == std::string_view::npos) return "a CDATA section is not closed";
            i = end + 3;
            continue;
        }
        if (rest.starts_with("<?")) {
            const size_t end = s.find("?>", i + 2);
            if (end == std::string_view::npos) return "a processing instruction is not closed";
            i = end + 2;
            continue;
        }
        if (rest.starts_with("<!")) {  // a doctype, possibly with an internal subset
            // In <!DOCTYPE svg [<!ENTITY a "b">]> the first '>' belongs to the entity, so a '['
            // found before it moves the search to "]>".
            const size_t bracket = s.find('[', i);
            const size_t close = s.find('>', i);
            size_t end = close;
            if (bracket != std::string_view::npos && close != std::string_view::npos &&
                bracket < close)
                end = s.find("]>", bracket);
            if (end == std::string_view::npos) return "the doctype is not closed";
            i = s.find('>', end) + 1;
            continue;
        }
        if (rest.starts_with("</")) {
            size_t j = i + 2;
            while (j < n && !isNameEnd(s[j])) ++j;
            const std::string_view name = s.substr(i + 2, j - i - 2);
            while (j < n && IsSpace(s[j])) ++j;
            if (j >= n) return "cut short in the end tag </" + std::string(name) + ">";
            if (s[j] != '>') return "a broken end tag </" + std::string(name) + ">";
            // Elements must close in reverse order of opening: in <svg><g></svg> the top of the
            // stack is still g, and the answer is "</svg> closes <g>".
            if (open.empty() || open.back() != name)
                return "</" + std::string(name) + "> closes " +
                       (open.empty() ? std::string("nothing")
                                     : "<" + std::string(open.back()) + ">");
            open.pop_back();
            if (open.empty()) rootClosed = true;
            i = j + 1;
            continue;
        }
        // A start tag.
        size_t j = i + 1;
        while (j < n && !isNameEnd(s[j])) ++j;
        const std::string_view name = s.substr(i + 1, j - i - 1);
        if (name.empty()) return "a '<' that starts no element";
        if (rootClosed) return "an element after the closing </svg>";
        if (!rootSeen) {
            if (name != "svg") return "the root element is <" + std::string(name) + ">, not <svg>";
            rootSeen = true;
        }
        bool selfClosed = false;
        for (;;) {
            while (j < n && IsSpace(s[j])) ++j;
            if (j >= n) return "cut short in the tag <" + std::string(name) + ">";
            if (s[j] == '>') {
                ++j;
                break;
            }
            if (s[j] == '/') {
                if (j + 1 >= n) return "cut short in the tag <" + std::string(name) + ">";
                if (s[j + 1] != '>') return "a stray '/' in the tag <" + std::string(name) + ">";
                selfClosed = true;
                j += 2;
                break;
            }
            // An attribute: name, '=', quoted value.
            while (j < n && s[j] != '=' && !IsSpace(s[j]) && s[j] != '>' && s[j] != '/') ++j;
            while (j < n && IsSpace(s[j])) ++j;
            if (j >= n) return "cut short in the tag <" + std::string(name) + ">";
            // Stricter than Attribute, which passes over a name without a value and reads on.
            if (s[j] != '=') return "an attribute without a value in <" + std::string(name) + ">";
            ++j;
            while (j < n && IsSpace(s[j])) ++j;
            if (j >= n) return "cut short in the tag <" + std::string(name) + ">";
            const char quote = s[j];
            if (quote != '"' && quote != '\'')
                return "an unquoted attribute value in <" + std::string(name) + ">";
            const size_t end = s.find(quote, j + 1);
            if (end == std::string_view::npos)
                return "cut short in an attribute value of <" + std::string(name) + ">";
            j = end + 1;
        }
        // A self-closed element is not pushed. If nothing is open at this point it is the root
        // itself, as in <svg/>, because later elements were already refused once the root had
        // closed.
        if (selfClosed) {
            if (open.empty()) rootClosed = true;
        } else {
            open.push_back(name);
        }
        i = j;
    }
    if (!rootSeen) return "no <svg> element";
    if (!open.empty()) {
        // Names the innermost open element and counts those around it: <svg><g><path/> gives "cut
        // short: <g> is not closed (nor 1 around it)".
        std::string problem = "cut short: <" + std::string(open.back()) + "> is not closed";
        if (open.size() > 1) problem += " (nor " + std::to_string(open.size() - 1) + " around it)";
        return problem;
    }
    return {};
}

}  // namespace sg::platform
