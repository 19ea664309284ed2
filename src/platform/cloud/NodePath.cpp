// Node path parsing and the node name rule.
#include "platform/cloud/NodePath.h"

namespace sg::platform {

namespace {

// Length of the UTF-8 sequence starting at text[i], or 0 when it is malformed (overlong forms,
// surrogates and values above U+10FFFF included).
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    // Plain char may be signed, so bytes from 0x80 up are converted before they are compared or
    // shifted.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    char32_t code = 0;
    // The high bits of the lead byte give the sequence length, and the mask keeps its payload bits
    // as the start of the code point.
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
    } else {
        // A continuation byte (0x80 to 0xBF) or a byte from 0xF8 up cannot start a sequence.
        return 0;
    }
    // A sequence cut off by the end of the text is refused before the loop could read past it.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: C3 A9 starts as 0x03 and becomes 0xC0 | 0x29 =
        // 0xE9.
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // Indexed by length, the smallest code point that needs that many bytes. C0 AF decodes to
    // 0x2F, below 0x80, so an overlong '/' does not count as a valid character.
    static constexpr char32_t MIN_FOR_LENGTH[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < MIN_FOR_LENGTH[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

}  // namespace

std::string NodePath::NameProblem(std::string_view name) {
    if (name.empty()) return "empty node name";
    if (name.size() > MAX_NAME_BYTES) return "node name longer than 768 bytes";
    // The index moves by whole sequences, so c is the first byte of a character whenever it is
    // compared with the reserved ones.
    for (std::size_t i = 0; i < name.size();) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7F) return "control character in node name";
        switch (c) {
            case '/':
            case '.':
            case '$':
            case '#':
            case '[':
            case ']':
                return std::string("character '") + static_cast<char>(c) + "' in node name";
            default:
                break;
        }
        const std::size_t length = Utf8Length(name, i);
        if (length == 0) return "node name is not valid UTF-8";
        i += length;
    }
    return {};
}

std::optional<NodePath> NodePath::Parse(std::string_view text, std::string* problem) {
    // A path is parsed as a child of the root, so both entry points share one set of checks, and
    // empty text gives the root.
    return NodePath().Child(text, problem);
}

// All or nothing: names are appended to a copy of the text, so a bad name anywhere leaves this
// path as it was and yields no partial result.
std::optional<NodePath> NodePath::Child(std::string_view relative, std::string* problem) const {
    const auto fail = [&](std::string why) -> std::optional<NodePath> {
        if (problem) *problem = std::move(why);
        return std::nullopt;
    };
    if (relative.empty()) {
        // Empty text is accepted on the root only; below it, an empty name would have to be
        // appended.
        if (IsRoot()) return *this;
        return fail("empty node name");
    }
    std::string text = _text;
    std::size_t depth = Depth();
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = relative.find('/', start);
        const std::string_view name = relative.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // A leading, doubled or trailing slash yields an empty name here, so "a//b" and "a/" are
        // both refused.
        if (std::string why = NameProblem(name); !why.empty())
            return fail(why + " in path \"" + std::string(relative) + "\"");
        // The names already in this path count too: adding "a/b/c" to a path of 30 names fails at
        // the third.
        if (++depth > MAX_DEPTH) return fail("path deeper than 32 names");
        if (!text.empty()) text += '/';
        text += name;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return NodePath(std::move(text));
}

NodePath NodePath::Parent() const {
    const std::size_t slash = _text.rfind('/');
    // Without a slash there is at most one name, so the parent of "a" is the root, as is the
    // parent of the root.
    return slash == std::string::npos ? NodePath() : NodePath(_text.substr(0, slash));
}

// The view points into this path's text, so it must not outlive the path or be taken from a
// temporary.
std::string_view NodePath::Key() const {
    const std::size_t slash = _text.rfind('/');
    return slash == std::string::npos ? std::string_view(_text)
                                      : std::string_view(_text).substr(slash + 1);
}

// The views share the path's text and its lifetime. The root gives an empty list.
std::vector<std::string_view> NodePath::Names() const {
    std::vector<std::string_view> names;
    std::string_view rest = _text;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        names.push_back(rest.substr(0, slash));
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    return names;
}

std::size_t NodePath::Depth() const {
    if (_text.empty()) return 0;
    std::size_t depth = 1;
    // There is one name more than there are slashes: "a/b/c" gives 1 + 2 = 3.
    for (char c : _text) depth += c == '/';
    return depth;
}

bool NodePath::IsAncestorOrSelf(const NodePath& other) const {
    if (IsRoot()) return true;
    if (!other._text.starts_with(_text)) return false;
    // A shared prefix is not enough, as it must end at a name boundary: "a/b" lies above "a/b/c"
    // but not above "a/bc".
    return other._text.size() == _text.size() || other._text[_text.size()] == '/';
}

std::vector<std::string_view> NodePath::RelativeNames(const NodePath& descendant) const {
    // Only the length of this path is used, not its text, so the caller must ensure the ancestry;
    // a shorter descendant makes substr throw. The views point into descendant.
    std::string_view rest = std::string_view(descendant._text).substr(_text.size());
    // From "a" to "a/b/c" the rest is "/b/c", so one slash is dropped. From the root there is no
    // leading slash to drop.
    if (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    std::vector<std::string_view> names;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        names.push_back(rest.substr(0, slash));
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    return names;
}

}  // namespace sg::platform
