// In-memory preference store.
#include "platform/storage/MemoryPreferenceStore.h"

namespace sg::platform {

namespace {

// Keeps preferences in a map whose values each carry one of three types, and answers typed reads
// through one lookup helper. A getter returns the caller's default both when the key is missing
// and when its value has another type, so reads never convert. The typed setters funnel into Set,
// which replaces value and type together.
template <class T>
const T* Find(const MemoryPreferenceStore::Values& values, std::string_view key) {
    auto it = values.find(key);
    // get_if answers null on a type mismatch: after SetInt("volume", 3), GetFloat("volume", 0.5f)
    // gives 0.5, not 3.
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

bool MemoryPreferenceStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

std::int32_t MemoryPreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto* value = Find<std::int32_t>(_values, key);
    return value ? *value : defaultValue;
}

float MemoryPreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto* value = Find<float>(_values, key);
    return value ? *value : defaultValue;
}

std::string MemoryPreferenceStore::GetString(std::string_view key,
                                             std::string_view defaultValue) const {
    const auto* value = Find<std::string>(_values, key);
    return value ? *value : std::string(defaultValue);
}

void MemoryPreferenceStore::Set(std::string_view key, Value value) {
    // The map's transparent comparator accepts a string_view, so a std::string key is built only
    // for an insert.
    auto it = _values.find(key);
    if (it == _values.end()) {
        _values.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

bool MemoryPreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    Set(key, value);
    return true;
}

bool MemoryPreferenceStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
    return true;
}

bool MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
    return true;
}

bool MemoryPreferenceStore::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    // Deleting an absent key changes nothing and still counts as success.
    if (it != _values.end()) _values.erase(it);
    return true;
}

bool MemoryPreferenceStore::DeleteAll() {
    _values.clear();
    return true;
}

}  // namespace sg::platform
