// Writes plain records as JSON and reads them back, tolerating missing and damaged members.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// How a record takes part: it lists its members once, in the order they are written.
//
//     struct ItemsSaveData {
//         std::string itemName;
//         std::int32_t amount = 0;
//         bool isNew = false;
//         static constexpr auto JsonMembers() {
//             return std::tuple{sg::platform::Member{"itemName", &ItemsSaveData::itemName},
//                               sg::platform::Member{"amount", &ItemsSaveData::amount},
//                               sg::platform::Member{"isNew", &ItemsSaveData::isNew}};
//         }
//     };
//
// A type that cannot be edited takes part through a JsonRecordTraits<T> specialisation with the
// same static Members() function.
//
// Member types: bool, every integer type, float, double, std::string, enumerations (below),
// records, std::optional, std::shared_ptr, std::vector and std::map<std::string, ...> of any of
// these, and nlohmann::json / nlohmann::ordered_json for raw JSON.
//
// Enumerations are written as their value's name. An enumeration takes part when ADL finds
//     ToString(E) -> std::string or std::string_view (the value's name) and
//     FromString(std::string_view name, E& out) -> bool,
// or when EnumTraits<E> is specialised with static Name(E) and Parse(std::string_view, E&).
//
// Writing (ToJson): members in declared order, compact. A float is written in the shortest form
// that reads back as the same float. NaN and infinities have no JSON form and are written as null.
// An empty shared_ptr is written as a default-made value, so the output always has the record's
// shape. Text that is not valid UTF-8 has its bad bytes replaced by U+FFFD.
//
// Reading (FromJson) never throws and never crashes on any input:
//   - text that is not JSON, or a root of the wrong kind, fails: false, `error` says where and why,
//     `out` is left exactly as it was;
//   - an enumeration name that the enumeration does not know fails the same way (an unknown hero
//     or mob name must not silently become another one);
//   - a member missing from the JSON keeps the value it has in `out` (its default, for a freshly
//     made record); members the record does not know are ignored;
//   - a member of the wrong JSON kind (text for a number, null for a number, ...) keeps its value
//     and adds a warning naming its path;
//   - a number that does not fit the member's type is rejected, not clamped: the member keeps its
//     value and a warning is added (clamping would turn a damaged gold amount into a fortune).
//     A number beyond the range of double (1e999) makes the whole text malformed.
//     Integers accept whole-valued JSON numbers such as 3.0 but not 3.5;
//   - a list is rebuilt from the JSON array; an element of the wrong kind becomes a default-made
//     element, so positions in the list (inventory slots) stay where they were;
//   - a shared_ptr member is read into a fresh object (never written through the old pointer), so
//     whoever still holds the old object sees no half-read state;
//   - std::optional reads null as "no value".
namespace sg::platform {

template <class Record, class Field>
struct Member {
    std::string_view name;
    Field Record::*field;
};
template <class Record, class Field>
Member(std::string_view, Field Record::*) -> Member<Record, Field>;

template <class T>
struct JsonRecordTraits {};

template <class T>
requires requires {
    T::JsonMembers();
}
struct JsonRecordTraits<T> {
    static constexpr auto Members() { return T::JsonMembers(); }
};

template <class T>
concept JsonRecord = requires {
    JsonRecordTraits<T>::Members();
};

template <class E>
struct EnumTraits {};

namespace json_detail {

template <class E>
concept AdlEnumNames = std::is_enum_v<E> && requires(E e, std::string_view name) {
    std::string(ToString(e));
    { FromString(name, e) } -> std::convertible_to<bool>;
};

template <AdlEnumNames E>
std::string AdlName(E value) {
    return std::string(ToString(value));
}

template <AdlEnumNames E>
bool AdlParse(std::string_view name, E& out) {
    return static_cast<bool>(FromString(name, out));
}

}  // namespace json_detail

template <json_detail::AdlEnumNames E>
struct EnumTraits<E> {
    static std::string Name(E value) { return json_detail::AdlName(value); }
    static bool Parse(std::string_view name, E& out) { return json_detail::AdlParse(name, out); }
};

template <class E>
concept JsonEnum = std::is_enum_v<E> && requires(E e, std::string_view name) {
    std::string(EnumTraits<E>::Name(e));
    { EnumTraits<E>::Parse(name, e) } -> std::convertible_to<bool>;
};

namespace json_detail {

using Out = nlohmann::ordered_json;

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsStringMap : std::false_type {};
template <class V, class C, class A>
struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T>
concept JsonTree = nlohmann::detail::is_basic_json<T>::value;

template <class T>
inline constexpr bool Unsupported = false;

// The JSON number written for a float: its shortest decimal form when that reads back as the same
// float through double (true for all but a handful of floats), otherwise its exact double value.
double FloatForJson(float value);

// Collects what went wrong while reading, with the path of the member concerned.
class ReadContext {
public:
    void Push(std::string_view key) { _path.emplace_back(std::string(".") + std::string(key)); }
    void Push(std::size_t index) { _path.emplace_back("[" + std::to_string(index) + "]"); }
    void Pop() { _path.pop_back(); }

    void Warn(std::string_view problem);
    void Fail(std::string_view problem);
    // Reports that the JSON holds the wrong kind of value; at the root this fails the read.
    template <JsonTree J>
    bool Mismatch(std::string_view expected, const J& found) {
        Problem(std::string("expected ") + std::string(expected) + ", found " + found.type_name());
        return false;
    }

    [[nodiscard]] std::string Path() const;
    std::vector<std::string> warnings;
    std::vector<std::string> errors;

private:
    void Problem(std::string_view problem) {
        if (_path.empty()) {
            Fail(problem);
        } else {
            Warn(std::string(problem) + "; kept the default");
        }
    }
    std::vector<std::string> _path;
};

template <class T, JsonTree J>
bool Read(const J& json, T& out, ReadContext& ctx);

template <class I, JsonTree J>
bool ReadInteger(const J& json, I& out, ReadContext& ctx) {
    if (json.is_number_unsigned()) {
        const auto value = json.template get<std::uint64_t>();
        if (std::in_range<I>(value)) {
            out = static_cast<I>(value);
            return true;
        }
    } else if (json.is_number_integer()) {
        const auto value = json.template get<std::int64_t>();
        if (std::in_range<I>(value)) {
            out = static_cast<I>(value);
            return true;
        }
    } else if (json.is_number_float()) {
        const double value = json.template get<double>();
        if (std::isfinite(value) && value != std::trunc(value)) {
            return ctx.Mismatch("a whole number", json);
        }
        const double lowest = static_cast<double>(std::numeric_limits<I>::min());
        const double limit = std::ldexp(1.0, std::numeric_limits<I>::digits);
        if (std::isfinite(value) && value >= lowest && value < limit) {
            out = static_cast<I>(value);
            return true;
        }
    } else {
        return ctx.Mismatch("an integer", json);
    }
    ctx.Warn("number " + json.dump() + " does not fit this member; kept the default");
    return false;
}

template <class F, JsonTree J>
bool ReadFloating(const J& json, F& out, ReadContext& ctx) {
    if (!json.is_number()) return ctx.Mismatch("a number", json);
    const double value = json.template get<double>();
    // The largest magnitude that still rounds to a finite F (FLT_MAX itself is written as
    // 3.4028235e+38, a little above it).
    constexpr int bits = std::numeric_limits<F>::digits;
    constexpr int maxExp = std::numeric_limits<F>::max_exponent;
    const double limit = sizeof(F) < sizeof(double)
                             ? std::ldexp(1.0, maxExp) - std::ldexp(1.0, maxExp - bits - 1)
                             : std::numeric_limits<double>::infinity();
    if (!std::isfinite(value) || !(std::abs(value) < limit)) {
        ctx.Warn("number " + json.dump() + " does not fit this member; kept the default");
        return false;
    }
    out = static_cast<F>(value);
    return true;
}

template <class T, JsonTree J>
bool ReadRecord(const J& json, T& out, ReadContext& ctx) {
    if (!json.is_object()) return ctx.Mismatch("an object", json);
    std::apply(
        [&](const auto&... member) {
            (
                [&] {
                    auto it = json.find(member.name);
                    if (it == json.end()) return;
                    ctx.Push(member.name);
                    Read(*it, out.*(member.field), ctx);
                    ctx.Pop();
                }(),
                ...);
        },
        JsonRecordTraits<T>::Members());
    return true;
}

template <class T, JsonTree J>
bool Read(const J& json, T& out, ReadContext& ctx) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) return ctx.Mismatch("true or false", json);
        out = json.template get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(json, out, ctx);
    } else if constexpr (std::is_floating_point_v<T>) {
        return ReadFloating(json, out, ctx);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) return ctx.Mismatch("a text", json);
        out = json.template get_ref<const std::string&>();
        return true;
    } else if constexpr (JsonEnum<T>) {
        if (!json.is_string()) return ctx.Mismatch("a name", json);
        const auto& name = json.template get_ref<const std::string&>();
        T value{};
        if (!EnumTraits<T>::Parse(name, value)) {
            ctx.Fail("unknown name \"" + name + "\"");
            return false;
        }
        out = value;
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (json.is_null()) {
            out.reset();
            return true;
        }
        typename T::value_type value{};
        if (!Read(json, value, ctx)) return false;
        out = std::move(value);
        return true;
    } else if constexpr (IsSharedPtr<T>::value) {
        using Element = typename T::element_type;
        auto fresh = out ? std::make_shared<Element>(*out) : std::make_shared<Element>();
        const bool ok = Read(json, *fresh, ctx);
        if (ok || !out) out = std::move(fresh);
        return ok;
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) return ctx.Mismatch("a list", json);
        T list;
        list.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            typename T::value_type element{};
            ctx.Push(i);
            Read(json[i], element, ctx);
            ctx.Pop();
            list.push_back(std::move(element));
        }
        out = std::move(list);
        return true;
    } else if constexpr (IsStringMap<T>::value) {
        if (!json.is_object()) return ctx.Mismatch("an object", json);
        T map;
        for (auto it = json.begin(); it != json.end(); ++it) {
            typename T::mapped_type value{};
            ctx.Push(it.key());
            Read(it.value(), value, ctx);
            ctx.Pop();
            map.insert_or_assign(it.key(), std::move(value));
        }
        out = std::move(map);
        return true;
    } else if constexpr (JsonRecord<T>) {
        return ReadRecord(json, out, ctx);
    } else if constexpr (JsonTree<T>) {
        out = T(json);
        return true;
    } else {
        static_assert(Unsupported<T>, "JsonCodec: this member type cannot be read");
        return false;
    }
}

template <class T>
Out Write(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        return Out(value);
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>) {
            return Out(static_cast<std::int64_t>(value));
        } else {
            return Out(static_cast<std::uint64_t>(value));
        }
    } else if constexpr (std::is_same_v<T, float>) {
        return Out(FloatForJson(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        return Out(static_cast<double>(value));
    } else if constexpr (JsonEnum<T>) {
        return Out(std::string(EnumTraits<T>::Name(value)));
    } else if constexpr (IsOptional<T>::value) {
        return value ? Write(*value) : Out(nullptr);
    } else if constexpr (IsSharedPtr<T>::value) {
        return value ? Write(*value) : Write(typename T::element_type{});
    } else if constexpr (IsVector<T>::value) {
        Out list = Out::array();
        for (const auto& element : value) list.push_back(Write(element));
        return list;
    } else if constexpr (IsStringMap<T>::value) {
        Out object = Out::object();
        for (const auto& [key, element] : value) object[key] = Write(element);
        return object;
    } else if constexpr (JsonRecord<T>) {
        Out object = Out::object();
        std::apply(
            [&](const auto&... member) {
                ((object[std::string(member.name)] = Write(value.*(member.field))), ...);
            },
            JsonRecordTraits<T>::Members());
        return object;
    } else if constexpr (JsonTree<T>) {
        return Out(value);
    } else {
        static_assert(Unsupported<T>, "JsonCodec: this member type cannot be written");
        return Out();
    }
}

// Parses text; answers false with a one-line reason when it is not JSON.
bool Parse(std::string_view text, nlohmann::json& out, std::string* error);
std::string Dump(const Out& json);
void Finish(const ReadContext& ctx, std::string* error, std::vector<std::string>* warnings);

}  // namespace json_detail

// The record as a JSON tree, members in declared order.
template <class T>
[[nodiscard]] nlohmann::ordered_json ToJsonValue(const T& value) {
    return json_detail::Write(value);
}

// The record as compact JSON text.
template <class T>
[[nodiscard]] std::string ToJson(const T& value) {
    return json_detail::Dump(json_detail::Write(value));
}

// Reads a record from a JSON tree; see the rules at the top of this file.
template <class T, json_detail::JsonTree J>
bool FromJsonValue(const J& json, T& out, std::string* error = nullptr,
                   std::vector<std::string>* warnings = nullptr) {
    json_detail::ReadContext ctx;
    try {
        T staged = out;
        json_detail::Read(json, staged, ctx);
        if (ctx.errors.empty()) out = std::move(staged);
    } catch (const std::exception& e) {
        ctx.Fail(std::string("unexpected failure: ") + e.what());
    }
    json_detail::Finish(ctx, error, warnings);
    return ctx.errors.empty();
}

// Reads a record from JSON text; see the rules at the top of this file.
template <class T>
bool FromJson(std::string_view text, T& out, std::string* error = nullptr,
              std::vector<std::string>* warnings = nullptr) {
    nlohmann::json tree;
    if (!json_detail::Parse(text, tree, error)) {
        if (warnings) warnings->clear();
        return false;
    }
    return FromJsonValue(tree, out, error, warnings);
}

}  // namespace sg::platform
