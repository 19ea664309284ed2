// Typed reads of JSON documents with one "file: field: problem" line per problem.
#include "platform/storage/ContentReader.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace sg::platform {

// Reads a parsed JSON tree through small readers, each holding one value, its field path and a
// pointer to a shared problem list. Reads by key go through Member, which finds the value and
// extends the path, and then through a check on the value itself that tests its type before
// writing the output. Failed checks end in ContentProblems::Add, which either collects the problem
// or throws, so code after a report may not run. The file functions at the end put read and parse
// failures into the same kind of list.
std::string ContentProblem::Line() const {
    return fmt::format("{}: {}: {}", file, field, problem);
}

void ContentProblems::Add(std::string field, std::string problem) {
    // The document's own reader has an empty path, so problems with the root value arrive here
    // without a field.
    if (field.empty()) field = std::string(kWholeFile);
    _problems.push_back({_file, std::move(field), std::move(problem)});
    // The problem is stored first, so back() is the new one and the exception carries a copy of
    // it.
    if (_mode == StopAtFirst) throw ContentStop{_problems.back()};
}

std::vector<std::string> ContentProblems::Lines() const {
    std::vector<std::string> lines;
    lines.reserve(_problems.size());
    for (const auto& p : _problems) lines.push_back(p.Line());
    return lines;
}

std::string ContentProblems::OneLine() const {
    if (_problems.empty()) return {};
    std::string line = _file + ": ";
    for (std::size_t i = 0; i < _problems.size(); ++i) {
        if (i) line += "; ";
        line += _problems[i].field + ": " + _problems[i].problem;
    }
    return line;
}

std::string Range::Problem() const {
    // An infinite bound counts as absent, so a default Range falls through to the last message.
    const bool low = std::isfinite(min), high = std::isfinite(max);
    if (low && high && !minExclusive) return fmt::format("must be between {} and {}", min, max);
    // Reached only with an exclusive minimum; the maximum is inclusive in every case.
    if (low && high) return fmt::format("must be above {} and at most {}", min, max);
    if (low) return fmt::format("must be {} {}", minExclusive ? "above" : "at least", min);
    if (high) return fmt::format("must be at most {}", max);
    return "must be a number";
}

// The root reader has no path, so a wrong type found by IsObject is reported against the whole
// file. In StopAtFirst mode that report throws and nullopt is never returned.
std::optional<ContentReader> ContentReader::Root(const Json& document, ContentProblems& problems) {
    ContentReader root(document, problems);
    if (!root.IsObject()) return std::nullopt;
    return root;
}

// The root adds no leading dot: "damage" stays "damage" there, while under "abilities[2]" it
// becomes "abilities[2].damage".
std::string ContentReader::PathOf(std::string_view key) const {
    return _path.empty() ? std::string(key) : fmt::format("{}.{}", _path, key);
}

std::string ContentReader::PathOf(std::size_t index) const {
    return fmt::format("{}[{}]", _path, index);
}

void ContentReader::Problem(std::string problem) const {
    _problems->Add(_path, std::move(problem));
}

void ContentReader::Problem(std::string_view key, std::string problem) const {
    _problems->Add(PathOf(key), std::move(problem));
}

void ContentReader::WrongType(std::string_view expected) const {
    Problem(fmt::format("wrong type: expected {}, found {}", expected, _value->type_name()));
}

void ContentReader::UnknownName(const std::string& name, std::string_view known) const {
    // AsEnum passes no known names when a function does the lookup, because there is no table to
    // list.
    if (known.empty())
        Problem(fmt::format("unknown name \"{}\"", name));
    else
        Problem(fmt::format("unknown name \"{}\" ({})", name, known));
}

bool ContentReader::AsText(std::string& out) const {
    if (!_value->is_string()) {
        WrongType("a text");
        return false;
    }
    out = _value->get<std::string>();
    return true;
}

bool ContentReader::AsNonEmptyText(std::string& out) const {
    if (!_value->is_string()) {
        WrongType("a text");
        return false;
    }
    // The type test above must come first, since get_ref throws on a value that is not a string.
    if (_value->get_ref<const std::string&>().empty()) {
        Problem("must not be empty");
        return false;
    }
    out = _value->get<std::string>();
    return true;
}

bool ContentReader::AsFlag(bool& out) const {
    // Only JSON true and false pass; 0, 1 and "true" are wrong types.
    if (!_value->is_boolean()) {
        WrongType("true or false");
        return false;
    }
    out = _value->get<bool>();
    return true;
}

bool ContentReader::IsObject() const {
    if (_value->is_object()) return true;
    WrongType("an object");
    return false;
}

bool ContentReader::IsList(Count count) const {
    if (!_value->is_array()) {
        WrongType("a list");
        return false;
    }
    const std::size_t n = _value->size();
    // Both bounds are inclusive. The branches below pick the wording: limits 2 to 2 with three
    // entries give "needs exactly 2 entries, found 3".
    if (n >= count.min && n <= count.max) return true;
    constexpr std::size_t kNoMax = std::numeric_limits<std::size_t>::max();
    // Tested first so that an open upper limit is never printed as a huge number. Only too few
    // entries can fail here.
    if (count.max == kNoMax)
        Problem(
            fmt::format("needs at least {} {}", count.min, count.min == 1 ? "entry" : "entries"));
    else if (count.min == count.max)
        Problem(fmt::format("needs exactly {} entries, found {}", count.min, n));
    else if (count.min == 0)
        Problem(fmt::format("needs at most {} entries, found {}", count.max, n));
    else
        Problem(fmt::format("needs {} to {} entries, found {}", count.min, count.max, n));
    return false;
}

bool ContentReader::Has(std::string_view key) const {
    return _value->is_object() && _value->contains(key);
}

// The need matters only when the key is absent. A member set to null is present and gets a reader,
// so a typed read of it reports a wrong type even when it is optional. On a value that is not an
// object, every key counts as absent.
std::optional<ContentReader> ContentReader::Member(std::string_view key, Need need) const {
    if (_value->is_object()) {
        const auto it = _value->find(key);
        if (it != _value->end()) return ContentReader(*it, *_problems, PathOf(key));
    }
    if (need == Required) Problem(key, "missing");
    return std::nullopt;
}

// False means either absent or unreadable, and an absent optional member adds no problem. The
// other typed member reads follow the same two steps.
bool ContentReader::Text(std::string_view key, std::string& out, Need need) const {
    const auto m = Member(key, need);
    return m && m->AsText(out);
}

bool ContentReader::NonEmptyText(std::string_view key, std::string& out, Need need) const {
    const auto m = Member(key, need);
    return m && m->AsNonEmptyText(out);
}

bool ContentReader::Flag(std::string_view key, bool& out, Need need) const {
    const auto m = Member(key, need);
    return m && m->AsFlag(out);
}

std::optional<ContentReader> ContentReader::Object(std::string_view key, Need need) const {
    auto m = Member(key, need);
    if (!m || !m->IsObject()) return std::nullopt;
    return m;
}

// The declaration makes lists optional by default, unlike the other member reads, so a missing
// list is reported only when the caller passes Required.
std::optional<ContentReader> ContentReader::List(std::string_view key, Need need,
                                                 Count count) const {
    auto m = Member(key, need);
    if (!m || !m->IsList(count)) return std::nullopt;
    return m;
}

void ContentReader::Known(std::initializer_list<std::string_view> keys) const {
    // Iterators over anything but an object have no key, and key() would throw. Only direct
    // members are checked, so nested objects need their own call.
    if (!_value->is_object()) return;
    for (auto it = _value->begin(); it != _value->end(); ++it)
        if (std::find(keys.begin(), keys.end(), it.key()) == keys.end())
            Problem(it.key(), "unknown field");
}

void ContentReader::ForEachMember(
    const std::function<void(const std::string&, const ContentReader&)>& each) const {
    if (!_value->is_object()) return;
    // nlohmann::json keeps object members sorted by name, so the calls come in key order.
    for (auto it = _value->begin(); it != _value->end(); ++it)
        each(it.key(), ContentReader(it.value(), *_problems, PathOf(it.key())));
}

std::size_t ContentReader::Size() const {
    // A value that is not a list counts as empty, so the loops below skip it without a report.
    return _value->is_array() ? _value->size() : 0;
}

ContentReader ContentReader::Entry(std::size_t index) const {
    // Past the end (or not a list) reads as null, so every read of it reports a wrong type
    // instead of reaching outside the document.
    static const Json kNothing;
    // Bound by reference, with kNothing static, because the reader keeps the value's address after
    // this function returns.
    const Json& value = index < Size() ? (*_value)[index] : kNothing;
    return ContentReader(value, *_problems, PathOf(index));
}

void ContentReader::ForEach(
    const std::function<void(const ContentReader&, std::size_t)>& each) const {
    for (std::size_t i = 0; i < Size(); ++i) each(Entry(i), i);
}

void ContentReader::ForEachObject(
    const std::function<void(const ContentReader&, std::size_t)>& each) const {
    for (std::size_t i = 0; i < Size(); ++i) {
        const ContentReader entry = Entry(i);
        // The index is the position in the list, so a skipped entry leaves a gap: if entry 1 is
        // not an object, the calls get 0 and 2.
        if (entry.IsObject()) each(entry, i);
    }
}

std::optional<ContentJson> ParseContentJson(std::string_view text, ContentProblems& problems) {
    try {
        return ContentJson::parse(text);
    } catch (const ContentJson::exception& e) {
        // In StopAtFirst mode Add throws ContentStop out of this handler, so the nullopt below is
        // returned only when collecting.
        problems.Add(std::string(kWholeFile), fmt::format("not valid JSON: {}", e.what()));
    }
    return std::nullopt;
}

std::optional<std::string> ReadContentFile(const std::filesystem::path& path, FileKind kind,
                                           ContentProblems& problems) {
    FileRead read = ReadWholeFile(path, kind);
    if (!read.Ok()) {
        problems.Add(std::string(kWholeFile), std::move(read.problem));
        return std::nullopt;
    }
    return std::move(read.text);
}

std::optional<ContentJson> ReadContentJson(const std::filesystem::path& path, FileKind kind,
                                           ContentProblems& problems) {
    const auto text = ReadContentFile(path, kind, problems);
    // A failed read has already been reported, so returning here keeps it to one problem instead
    // of adding a parse error.
    if (!text) return std::nullopt;
    return ParseContentJson(*text, problems);
}

std::vector<std::filesystem::path> ContentJsonFiles(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With the error code overload, a folder that cannot be opened gives an empty range, not an
    // exception. The extension must match exactly, so "A.JSON" is left out.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (!entry.is_directory(ec) && entry.path().extension() == ".json")
            files.push_back(entry.path());
    // Directory iteration has no specified order; sorting makes the result the same on each run.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace sg::platform
