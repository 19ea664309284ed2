// A validated address of a node in the cloud database ("Users/4_123456/Heroes").
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sg::platform {

// Node names often come from data (a player id read from the preference store), so every name is
// checked before it can reach storage. A path is a list of names joined by '/'; the empty path is
// the root. A name is valid when it
//   - is 1 to MAX_NAME_BYTES bytes of well-formed UTF-8,
//   - holds no control character (U+0000-U+001F, U+007F),
//   - holds none of  / . $ # [ ]  (the characters hosted JSON databases reserve, so a path that
//     works here keeps working when a remote backend takes over),
// and a path holds at most MAX_DEPTH names. Member names inside stored JSON follow the same rule,
// because every member is itself a node that can be addressed.
//
// The storage layer only ever passes a path to SQL as a bound parameter; the rule is what keeps
// paths unambiguous (no empty names, no '/' inside a name), not what keeps SQL safe.
class NodePath {
public:
    static constexpr std::size_t MAX_NAME_BYTES = 768;
    static constexpr std::size_t MAX_DEPTH = 32;

    NodePath() = default;  // the root

    // Parses "a/b/c"; the empty text is the root. Answers nullopt and a reason for a bad path.
    [[nodiscard]] static std::optional<NodePath> Parse(std::string_view text,
                                                       std::string* problem = nullptr);
    // Why name is not a valid node name, or an empty text when it is.
    [[nodiscard]] static std::string NameProblem(std::string_view name);

    // The path with one or more names appended ("a/b" appends two). nullopt for a bad name.
    [[nodiscard]] std::optional<NodePath> Child(std::string_view relative,
                                                std::string* problem = nullptr) const;
    // The parent; the root is its own parent.
    [[nodiscard]] NodePath Parent() const;

    [[nodiscard]] bool IsRoot() const { return _text.empty(); }
    // The last name; empty for the root.
    [[nodiscard]] std::string_view Key() const;
    [[nodiscard]] const std::string& ToString() const { return _text; }
    [[nodiscard]] std::vector<std::string_view> Names() const;
    [[nodiscard]] std::size_t Depth() const;

    // True when this path is other or lies above it.
    [[nodiscard]] bool IsAncestorOrSelf(const NodePath& other) const;
    // True when one of the two lies on the other's way to the root (or they are equal).
    [[nodiscard]] bool Overlaps(const NodePath& other) const {
        return IsAncestorOrSelf(other) || other.IsAncestorOrSelf(*this);
    }
    // The names below this path on the way to descendant (which must lie below or equal it).
    [[nodiscard]] std::vector<std::string_view> RelativeNames(const NodePath& descendant) const;

    bool operator==(const NodePath&) const = default;

private:
    explicit NodePath(std::string text) : _text(std::move(text)) {}

    std::string _text;
};

}  // namespace sg::platform
