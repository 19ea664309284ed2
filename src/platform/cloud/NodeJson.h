// The rule for JSON that may be stored in a node, and the one reader of stored node text.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace sg::platform {

// Stored node text is read back after crashes, disk damage or hand edits, so it is treated as
// untrusted input. Text is acceptable when it is one strict JSON value (RFC 8259, UTF-8, nothing
// after it) that
//   - nests objects and arrays at most MAX_DEPTH deep (deeper text is refused before it is
//     built, so a hostile file cannot exhaust the stack when the value is later written out),
//   - holds only finite numbers (an overflowing 1e999 would otherwise turn into null),
//   - names every object member by a valid node name (see NodePath), since each member can be
//     addressed as a node of its own.
class NodeJson {
public:
    using Json = nlohmann::ordered_json;
    static constexpr int MAX_DEPTH = 64;

    struct Parsed {
        std::optional<Json> value;  // set when the text is acceptable
        std::string problem;        // why it is not, otherwise
    };

    // Checks and parses. Never throws on bad input.
    [[nodiscard]] static Parsed Parse(std::string_view text);
    // Only checks (cheaper: builds nothing). Empty when the text is acceptable.
    [[nodiscard]] static std::string Problem(std::string_view text);
    // The same rule for a value already built (a record written out as a tree): empty when its
    // text would be acceptable.
    [[nodiscard]] static std::string TreeProblem(const Json& value);

    // The member of an object, or the element of an array by its decimal index ("0", "12"); null
    // when there is none.
    [[nodiscard]] static const Json* Member(const Json& value, std::string_view name);
    [[nodiscard]] static Json* Member(Json& value, std::string_view name);
};

}  // namespace sg::platform
