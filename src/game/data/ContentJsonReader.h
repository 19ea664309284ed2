// Typed reads of content JSON with one clear refusal (field path and problem) for bad input.
#pragma once

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace sg {

/// Thrown by ContentJsonReader on the first problem of a file; loaders catch it and turn it
/// into one "<file>: <field>: <problem>" line. It never leaves a loader.
struct ContentRefusal {
    std::string field;
    std::string problem;
};

/// Reads the members of one JSON object under a field path such as "stats" or
/// "actionAfterDeads[1]".
class ContentJsonReader {
public:
    using Json = nlohmann::json;

    ContentJsonReader(const Json& object, std::string path)
        : _object(object), _path(std::move(path)) {}

    [[nodiscard]] std::string Path(std::string_view member) const {
        return _path.empty() ? std::string(member) : _path + "." + std::string(member);
    }
    [[nodiscard]] ContentRefusal Refuse(std::string_view member, std::string problem) const {
        return ContentRefusal{Path(member), std::move(problem)};
    }
    [[nodiscard]] const Json* Find(std::string_view member, bool required) const {
        const auto it = _object.find(member);
        if (it == _object.end()) {
            if (required) throw Refuse(member, "missing");
            return nullptr;
        }
        return &*it;
    }

    void Text(std::string_view member, std::string& out, bool required = true) const {
        const Json* value = Find(member, required);
        if (!value) return;
        if (!value->is_string()) throw WrongType(member, "a text", *value);
        out = value->get<std::string>();
    }
    void Flag(std::string_view member, bool& out, bool required = true) const {
        const Json* value = Find(member, required);
        if (!value) return;
        if (!value->is_boolean()) throw WrongType(member, "true or false", *value);
        out = value->get<bool>();
    }
    void Number(std::string_view member, float& out, bool required = true) const {
        const Json* value = Find(member, required);
        if (!value) return;
        if (!value->is_number()) throw WrongType(member, "a number", *value);
        const double number = value->get<double>();
        if (!(std::abs(number) <= 3.0e38)) throw Refuse(member, "number out of range");
        out = static_cast<float>(number);
    }
    void Integer(std::string_view member, std::int32_t& out, bool required = true) const {
        const Json* value = Find(member, required);
        if (!value) return;
        if (!value->is_number_integer()) throw WrongType(member, "a whole number", *value);
        const bool fits = value->is_number_unsigned()
                              ? std::in_range<std::int32_t>(value->get<std::uint64_t>())
                              : std::in_range<std::int32_t>(value->get<std::int64_t>());
        if (!fits) throw Refuse(member, "number out of range");
        out = static_cast<std::int32_t>(value->get<std::int64_t>());
    }
    /// A name of an enumeration, turned into its value by `parse` (which answers an optional).
    template <class E, class Parse>
    void Name(std::string_view member, E& out, Parse parse, bool required = true) const {
        const Json* value = Find(member, required);
        if (!value) return;
        if (!value->is_string()) throw WrongType(member, "a name", *value);
        const auto& name = value->template get_ref<const std::string&>();
        const std::optional<E> parsed = parse(name);
        if (!parsed) throw Refuse(member, fmt::format("unknown name \"{}\"", name));
        out = *parsed;
    }
    [[nodiscard]] ContentJsonReader Object(std::string_view member) const {
        const Json* value = Find(member, true);
        if (!value->is_object()) throw WrongType(member, "an object", *value);
        return ContentJsonReader(*value, Path(member));
    }
    /// The list, or nullptr when it is left out and not required.
    [[nodiscard]] const Json* List(std::string_view member, bool required = false) const {
        const Json* value = Find(member, required);
        if (value && !value->is_array()) throw WrongType(member, "a list", *value);
        return value;
    }
    /// The reader of entry `index` of a list member, which must be an object.
    [[nodiscard]] ContentJsonReader Entry(std::string_view member, const Json& entry,
                                          std::size_t index) const {
        const std::string path = fmt::format("{}[{}]", Path(member), index);
        if (!entry.is_object())
            throw ContentRefusal{
                path, fmt::format("wrong type: expected an object, found {}", entry.type_name())};
        return ContentJsonReader(entry, path);
    }

private:
    [[nodiscard]] ContentRefusal WrongType(std::string_view member, std::string_view expected,
                                           const Json& found) const {
        return Refuse(
            member, fmt::format("wrong type: expected {}, found {}", expected, found.type_name()));
    }

    const Json& _object;
    std::string _path;
};

/// Parses `text` with `read`. A refusal or malformed JSON becomes one
/// "<file>: <field>: <problem>" line in `error` and an empty result; nothing is thrown.
template <class Read>
auto ParseContent(std::string_view text, std::string_view fileName, std::string* error, Read read)
    -> decltype(read(nlohmann::json{})) {
    try {
        const nlohmann::json json = nlohmann::json::parse(text);
        return read(json);
    } catch (const ContentRefusal& refusal) {
        if (error) *error = fmt::format("{}: {}: {}", fileName, refusal.field, refusal.problem);
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = fmt::format("{}: (file): not valid JSON: {}", fileName, e.what());
    }
    return nullptr;
}

/// The whole file as text through the size-limited platform reader; false when it is missing,
/// not a regular file, larger than the content limit or unreadable, with the reason in `problem`.
bool ReadContentText(const std::filesystem::path& file, std::string& out,
                     std::string* problem = nullptr);
/// The .json entries directly in `dir` that are not folders, in name order (none when it cannot
/// be read); a device or pipe among them is refused, with its reason, by ReadContentText.
std::vector<std::filesystem::path> ContentJsonFiles(const std::filesystem::path& dir);

}  // namespace sg
