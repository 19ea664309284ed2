// Deep copies of save records: a copy that shares nothing with the record it was made from.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/storage/JsonCodec.h"

namespace sg {

namespace record_copy_detail {

// All declared first: each one calls the others on what it holds.
template <class T>
void Unshare(T& value);
template <class T>
void Unshare(std::shared_ptr<T>& value);
template <class T, class A>
void Unshare(std::vector<T, A>& values);
template <class T>
void Unshare(std::optional<T>& value);
template <class V, class C, class A>
void Unshare(std::map<std::string, V, C, A>& values);

template <class T>
void Unshare(std::shared_ptr<T>& value) {
    if (!value) return;  // an empty pointer is written as a default value wherever it is
    value = std::make_shared<T>(*value);
    Unshare(*value);
}

template <class T, class A>
void Unshare(std::vector<T, A>& values) {
    for (auto& value : values) Unshare(value);
}

template <class T>
void Unshare(std::optional<T>& value) {
    if (value) Unshare(*value);
}

template <class V, class C, class A>
void Unshare(std::map<std::string, V, C, A>& values) {
    for (auto& [name, value] : values) Unshare(value);
}

template <class T>
void Unshare(T& value) {
    // Plain values copy whole; a record's members are walked for the pointers they hold.
    if constexpr (platform::JsonRecord<T>) {
        std::apply([&](const auto&... member) { (Unshare(value.*(member.field)), ...); },
                   platform::JsonRecordTraits<T>::Members());
    }
}

}  // namespace record_copy_detail

/// Records share their nested parts with the content assets (that is how an asset changes the
/// save service's state in place), so a plain copy would go on changing with the game. The copy
/// made here follows every shared pointer the record lists among its members and copies what it
/// points at, so it can be written out later, on another thread, exactly as it was now.
template <class Record>
[[nodiscard]] Record DeepCopy(const Record& record) {
    Record copy = record;
    record_copy_detail::Unshare(copy);
    return copy;
}

}  // namespace sg
