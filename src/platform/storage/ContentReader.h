// The one strict reader of the game's JSON files: typed reads of the values of one document at
// field paths ("abilities[2].damage"), each problem reported as one line "file: field: problem".
//
// Every loader (heroes, mobs, locations, items, effects, paths, animator controllers, sound
// recipes, achievements, key bindings, ...) reads its files through it, so every bad file speaks
// the same dialect:
//
//   Ashmo.json: statsValues.maxHealth: must be above 0
//   Hit.json: layers[0].wave: unknown name "sqare" (sine, square, saw, triangle or noise)
//   input.json: (file): not valid JSON: [json.exception.parse_error.101] ...
//
// A problem with the whole file (missing, too large, not JSON, not an object) has the field
// "(file)". Problems are collected in a ContentProblems, which either keeps them all (the
// loader reports every problem of a file at once and uses what it could read) or stops the read
// at the first one by throwing ContentStop (the loader refuses the file).
//
//   platform::ContentProblems problems("Ashmo.json", platform::ContentProblems::StopAtFirst);
//   const auto doc = platform::ParseContentJson(text, problems);   // throws ContentStop
//   const auto r = platform::ContentReader::Root(*doc, problems);  // must be an object
//   r.Text("heroName", hero.name);                                 // required by default
//   r.Number("damage", hero.damage, platform::AtLeast(0));
//   r.Integer("currentLevel", hero.level, platform::Optional, platform::AtLeast(1));
//   r.Enum("wave", layer.wave, kWaveNames, platform::Optional);
//   if (auto list = r.List("abilities"))
//       list->ForEachObject([&](const platform::ContentReader& a, std::size_t) {
//           a.Number("damage", ...);  // problems at "abilities[2].damage"
//       });
//
// In StopAtFirst mode a required read that answers nothing has thrown, so its optional is
// always set where the code goes on. A read that meets a problem reports it, leaves its output
// untouched (the loader's default stays) and returns false. Nothing here throws anything but
// ContentStop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/storage/FileReader.h"

namespace sg::platform {

using ContentJson = nlohmann::json;

/// The field name of problems that concern the whole file.
inline constexpr std::string_view kWholeFile = "(file)";

struct ContentProblem {
    std::string file;
    std::string field;  // "layers[1].envelope.attack", or "(file)"
    std::string problem;
    /// "file: field: problem".
    [[nodiscard]] std::string Line() const;
};

/// Thrown by ContentProblems::Add in StopAtFirst mode; the problem is also kept in the list.
struct ContentStop {
    ContentProblem problem;
};

/// The problems of one file (or of one source, such as a text under test).
class ContentProblems {
public:
    enum Mode { Collect, StopAtFirst };

    explicit ContentProblems(std::string file, Mode mode = Collect)
        : _file(std::move(file)), _mode(mode) {}

    /// Records one problem; throws ContentStop in StopAtFirst mode.
    void Add(std::string field, std::string problem);

    [[nodiscard]] const std::string& File() const { return _file; }
    [[nodiscard]] bool Empty() const { return _problems.empty(); }
    [[nodiscard]] std::size_t Count() const { return _problems.size(); }
    [[nodiscard]] const std::vector<ContentProblem>& All() const { return _problems; }
    /// One "file: field: problem" line per problem.
    [[nodiscard]] std::vector<std::string> Lines() const;
    /// Every problem on one line for a log: "file: f1: p1; f2: p2" (empty when there is none).
    [[nodiscard]] std::string OneLine() const;

private:
    std::string _file;
    Mode _mode;
    std::vector<ContentProblem> _problems;
};

/// Whether a member must be there.
enum class Need { Required, Optional };
inline constexpr Need Required = Need::Required;
inline constexpr Need Optional = Need::Optional;

/// The values a number may take; the problem names the bound it breaks.
struct Range {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool minExclusive = false;
    [[nodiscard]] bool Holds(double v) const {
        return (minExclusive ? v > min : v >= min) && v <= max;
    }
    /// "must be at least 0", "must be above 0", "must be between 1 and 16".
    [[nodiscard]] std::string Problem() const;
};
inline constexpr Range AnyNumber() {
    return {};
}
inline constexpr Range AtLeast(double min) {
    return {min};
}
inline constexpr Range Above(double min) {
    return {min, std::numeric_limits<double>::infinity(), true};
}
inline constexpr Range Between(double min, double max) {
    return {min, max};
}

/// How many entries a list may have.
struct Count {
    std::size_t min = 0;
    std::size_t max = std::numeric_limits<std::size_t>::max();
};

/// An enumeration's names, for Enum reads from a table.
template <class E>
using NameTable = std::span<const std::pair<std::string_view, E>>;

/// One JSON value of a document at its field path. Cheap to copy; it refers to the document and
/// to the problems, which must outlive it.
class ContentReader {
public:
    using Json = ContentJson;

    ContentReader(const Json& value, ContentProblems& problems, std::string path = {})
        : _value(&value), _problems(&problems), _path(std::move(path)) {}

    /// The reader of a document that must be one object; reports a "(file)" problem otherwise.
    [[nodiscard]] static std::optional<ContentReader> Root(const Json& document,
                                                           ContentProblems& problems);

    [[nodiscard]] const Json& Value() const { return *_value; }
    /// "" for the document itself.
    [[nodiscard]] const std::string& Path() const { return _path; }
    [[nodiscard]] std::string PathOf(std::string_view key) const;
    [[nodiscard]] std::string PathOf(std::size_t index) const;
    [[nodiscard]] ContentProblems& Problems() const { return *_problems; }

    /// Reports a problem with this value (a "(file)" problem for the document).
    void Problem(std::string problem) const;
    /// Reports a problem with member `key` of this object (present or not).
    void Problem(std::string_view key, std::string problem) const;

    // ---- this value itself ------------------------------------------------------------------
    bool AsText(std::string& out) const;
    bool AsNonEmptyText(std::string& out) const;
    bool AsFlag(bool& out) const;
    /// Any number that fits `T` (float or double) and `range`.
    template <class T>
    requires std::is_floating_point_v<T>
    bool AsNumber(T& out, Range range = {}) const;
    /// A whole number that fits `T` and `range`.
    template <class T>
    requires std::is_integral_v<T>
    bool AsInteger(T& out, Range range = {}) const;
    /// A name turned into its value by `names`: either a table of (name, value) pairs (an array
    /// or a NameTable; the problem then lists the names) or a function answering std::optional.
    template <class E, class Names>
    bool AsEnum(E& out, const Names& names) const;
    bool IsObject() const;  // reports a wrong type
    bool IsList(Count count = {}) const;

    // ---- members of this object -------------------------------------------------------------
    [[nodiscard]] bool Has(std::string_view key) const;
    /// The member's reader, or nothing (reported as "missing" when it is required).
    [[nodiscard]] std::optional<ContentReader> Member(std::string_view key,
                                                      Need need = Required) const;
    bool Text(std::string_view key, std::string& out, Need need = Required) const;
    bool NonEmptyText(std::string_view key, std::string& out, Need need = Required) const;
    bool Flag(std::string_view key, bool& out, Need need = Required) const;
    template <class T>
    requires std::is_floating_point_v<T>
    bool Number(std::string_view key, T& out, Range range = {}) const {
        return Number(key, out, Required, range);
    }
    template <class T>
    requires std::is_floating_point_v<T>
    bool Number(std::string_view key, T& out, Need need, Range range = {}) const {
        const auto m = Member(key, need);
        return m && m->AsNumber(out, range);
    }
    template <class T>
    requires std::is_integral_v<T>
    bool Integer(std::string_view key, T& out, Range range = {}) const {
        return Integer(key, out, Required, range);
    }
    template <class T>
    requires std::is_integral_v<T>
    bool Integer(std::string_view key, T& out, Need need, Range range = {}) const {
        const auto m = Member(key, need);
        return m && m->AsInteger(out, range);
    }
    template <class E, class Names>
    bool Enum(std::string_view key, E& out, const Names& names, Need need = Required) const {
        const auto m = Member(key, need);
        return m && m->AsEnum(out, names);
    }
    /// A member that must be an object.
    [[nodiscard]] std::optional<ContentReader> Object(std::string_view key,
                                                      Need need = Required) const;
    /// A member that must be a list of `count` entries.
    [[nodiscard]] std::optional<ContentReader> List(std::string_view key, Need need = Optional,
                                                    Count count = {}) const;
    /// Reports every member whose name is not in `keys` ("unknown field"): a typo in a field
    /// name would otherwise do nothing in silence.
    void Known(std::initializer_list<std::string_view> keys) const;
    /// Calls `each(key, reader)` for every member of this object, in the document's order.
    void ForEachMember(
        const std::function<void(const std::string&, const ContentReader&)>& each) const;

    // ---- entries of this list ---------------------------------------------------------------
    [[nodiscard]] std::size_t Size() const;
    /// Entry `index`; one past the end reads as null (every read of it is a wrong type).
    [[nodiscard]] ContentReader Entry(std::size_t index) const;
    /// Calls `each(entry, index)` for every entry.
    void ForEach(const std::function<void(const ContentReader&, std::size_t)>& each) const;
    /// Calls `each(entry, index)` for every entry that is an object; the others are reported.
    void ForEachObject(const std::function<void(const ContentReader&, std::size_t)>& each) const;

private:
    void WrongType(std::string_view expected) const;
    void UnknownName(const std::string& name, std::string_view known) const;

    const Json* _value;
    ContentProblems* _problems;
    std::string _path;
};

/// Parses a document; malformed JSON is one "(file)" problem and nothing.
[[nodiscard]] std::optional<ContentJson> ParseContentJson(std::string_view text,
                                                          ContentProblems& problems);
/// Reads the file through the size-limited file reader and parses it; a missing, oversized or
/// unreadable file is one "(file)" problem and nothing.
[[nodiscard]] std::optional<ContentJson> ReadContentJson(const std::filesystem::path& path,
                                                         FileKind kind, ContentProblems& problems);
/// The whole file as text through the size-limited reader; a refusal is one "(file)" problem.
[[nodiscard]] std::optional<std::string> ReadContentFile(const std::filesystem::path& path,
                                                         FileKind kind, ContentProblems& problems);
/// Reads one document, which must be an object, with `read(root)`, stopping at the first
/// problem: returns what `read` returns, or an empty result (nullptr, nullopt) with the
/// problem's line in `error`. For loaders that refuse a bad file whole.
template <class Read>
auto ReadContentDocument(std::string_view text, std::string file, std::string* error, Read read)
    -> std::invoke_result_t<Read, const ContentReader&> {
    ContentProblems problems(std::move(file), ContentProblems::StopAtFirst);
    try {
        const auto document = ParseContentJson(text, problems);
        return read(*ContentReader::Root(*document, problems));
    } catch (const ContentStop& stop) {
        if (error) *error = stop.problem.Line();
    }
    return {};
}
/// The .json entries directly in `dir` that are not folders, in name order (none when it cannot
/// be read); a device or pipe among them is refused, with its reason, when it is read.
[[nodiscard]] std::vector<std::filesystem::path> ContentJsonFiles(const std::filesystem::path& dir);

// ---- templates ------------------------------------------------------------------------------

template <class T>
requires std::is_floating_point_v<T>
bool ContentReader::AsNumber(T& out, Range range) const {
    if (!_value->is_number()) {
        WrongType("a number");
        return false;
    }
    const double v = _value->get<double>();
    if (!(v >= -static_cast<double>(std::numeric_limits<T>::max()) &&
          v <= static_cast<double>(std::numeric_limits<T>::max()))) {
        Problem("number out of range");
        return false;
    }
    if (!range.Holds(v)) {
        Problem(range.Problem());
        return false;
    }
    out = static_cast<T>(v);
    return true;
}

template <class T>
requires std::is_integral_v<T>
bool ContentReader::AsInteger(T& out, Range range) const {
    if constexpr (std::is_same_v<T, bool>) {
        static_assert(!std::is_same_v<T, bool>, "read flags with AsFlag");
    }
    if (!_value->is_number_integer()) {
        WrongType("a whole number");
        return false;
    }
    const bool fits = _value->is_number_unsigned() ? std::in_range<T>(_value->get<std::uint64_t>())
                                                   : std::in_range<T>(_value->get<std::int64_t>());
    if (!fits) {
        Problem("number out of range");
        return false;
    }
    const T v = _value->is_number_unsigned() ? static_cast<T>(_value->get<std::uint64_t>())
                                             : static_cast<T>(_value->get<std::int64_t>());
    if (!range.Holds(static_cast<double>(v))) {
        Problem(range.Problem());
        return false;
    }
    out = v;
    return true;
}

template <class E, class Names>
bool ContentReader::AsEnum(E& out, const Names& names) const {
    if (!_value->is_string()) {
        WrongType("a name");
        return false;
    }
    const auto& name = _value->template get_ref<const std::string&>();
    if constexpr (std::is_convertible_v<const Names&, NameTable<E>>) {
        const NameTable<E> table(names);
        for (const auto& [known, value] : table)
            if (known == name) {
                out = value;
                return true;
            }
        std::string list;
        for (std::size_t i = 0; i < table.size(); ++i) {
            if (i) list += i + 1 == table.size() ? " or " : ", ";
            list += table[i].first;
        }
        UnknownName(name, list);
        return false;
    } else {
        const std::optional<E> parsed = names(name);
        if (!parsed) {
            UnknownName(name, {});
            return false;
        }
        out = *parsed;
        return true;
    }
}

}  // namespace sg::platform
