// Validation and parsing of stored node JSON.
#include "platform/cloud/NodeJson.h"

#include <charconv>
#include <cmath>

#include "platform/cloud/NodePath.h"

namespace sg::platform {

namespace {

// Walks the text once without building it; stops at the first problem.
class Validator final : public nlohmann::json_sax<NodeJson::Json> {
public:
    // Holds the first reason for refusal and stays empty while the text is acceptable.
    std::string problem;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t value, const string_t&) override {
        if (std::isfinite(value)) return true;
        return Fail("number out of range");
    }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return Fail("binary value"); }
    bool start_object(std::size_t) override { return Enter(); }
    bool end_object() override { return Leave(); }
    bool start_array(std::size_t) override { return Enter(); }
    bool end_array() override { return Leave(); }
    bool key(string_t& name) override {
        // Names arrive unescaped, so a member written as "a\/b" is judged as a/b and refused for
        // its slash.
        std::string why = NodePath::NameProblem(name);
        if (why.empty()) return true;
        return Fail("member \"" + Printable(name) + "\": " + why);
    }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& error) override {
        // The library's message names the byte offset and the token it met.
        std::string what = error.what();
        const std::size_t colon = what.find("parse error");
        // Cutting at "parse error" drops the library's bracketed exception id. A message without
        // those words, such as the overflow error for 1e999, is kept whole.
        return Fail(colon == std::string::npos ? what : what.substr(colon));
    }

private:
    bool Enter() {
        // Objects and arrays share one count and plain values add nothing, so 64 nested brackets
        // pass and the 65th ends the walk.
        if (++_depth > NodeJson::MAX_DEPTH) return Fail("nested deeper than 64 levels");
        return true;
    }
    bool Leave() {
        --_depth;
        return true;
    }
    bool Fail(std::string why) {
        // Returning false makes the parser stop, and the first reason wins over a later one.
        if (problem.empty()) problem = std::move(why);
        return false;
    }
    // Member names go into log lines: keep them short and free of control bytes.
    static std::string Printable(const std::string& name) {
        std::string out;
        for (char c : name.substr(0, 40)) {
            const auto u = static_cast<unsigned char>(c);
            out += (u < 0x20 || u == 0x7F) ? '?' : c;
        }
        return name.size() > 40 ? out + "..." : out;
    }

    int _depth = 0;
};

// One body serves both Member overloads, since J is deduced as const or mutable Json. The answer
// points into value, so it must not outlive it or be used after value changes.
template <class J>
J* MemberOf(J& value, std::string_view name) {
    if (value.is_object()) {
        auto it = value.find(name);
        return it == value.end() ? nullptr : &*it;
    }
    if (value.is_array()) {
        // Only the canonical spelling addresses an element: "01" or "+1" are other names.
        if (name.empty() || (name.size() > 1 && name.front() == '0')) return nullptr;
        std::size_t index = 0;
        const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), index);
        // The whole name must be consumed, so "1x" is refused although a number was read. A number
        // too large for size_t is refused through ec, and "3" finds nothing in an array of three
        // elements.
        if (ec != std::errc() || end != name.data() + name.size() || index >= value.size())
            return nullptr;
        return &value[index];
    }
    return nullptr;
}

}  // namespace

std::string NodeJson::Problem(std::string_view text) {
    Validator validator;
    // The last two arguments refuse text after the value and treat comments as errors.
    const bool ok = Json::sax_parse(text, &validator, Json::input_format_t::json, true, false);
    if (ok) return {};
    // Callers read an empty text as acceptance, so a refusal without a reason still gets one here.
    return validator.problem.empty() ? std::string("not valid JSON") : validator.problem;
}

NodeJson::Parsed NodeJson::Parse(std::string_view text) {
    Parsed parsed;
    // The text is walked twice: the validator has to accept it before a tree is built from it.
    parsed.problem = Problem(text);
    if (!parsed.problem.empty()) return parsed;
    try {
        parsed.value = Json::parse(text);
    } catch (const std::exception& e) {  // the checks above make this unreachable in practice
        parsed.problem = e.what();
    }
    return parsed;
}

namespace {
std::string TreeProblemAt(const NodeJson::Json& value, int depth) {
    if (value.is_object() || value.is_array()) {
        if (depth + 1 > NodeJson::MAX_DEPTH) return "nested deeper than 64 levels";
        if (value.is_object()) {
            for (const auto& [name, member] : value.items()) {
                if (std::string why = NodePath::NameProblem(name); !why.empty())
                    return "member \"" + name.substr(0, 40) + "\": " + why;
                if (std::string why = TreeProblemAt(member, depth + 1); !why.empty()) return why;
            }
        } else {
            for (const auto& element : value)
                if (std::string why = TreeProblemAt(element, depth + 1); !why.empty()) return why;
        }
        return {};
    }
    if (value.is_number_float() && !std::isfinite(value.get<double>()))
        return "number out of range";
    if (value.is_binary()) return "binary value";
    return {};
}
}  // namespace

std::string NodeJson::TreeProblem(const Json& value) {
    return TreeProblemAt(value, 0);
}

const NodeJson::Json* NodeJson::Member(const Json& value, std::string_view name) {
    return MemberOf(value, name);
}

NodeJson::Json* NodeJson::Member(Json& value, std::string_view name) {
    return MemberOf(value, name);
}

}  // namespace sg::platform
