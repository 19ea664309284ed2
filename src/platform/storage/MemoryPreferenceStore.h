// Preference store held in memory only: the headless runner's store and the cache of the file one.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/storage/IPreferenceStore.h"

namespace sg::platform {

class MemoryPreferenceStore final : public IPreferenceStore {
public:
    using Value = std::variant<std::int32_t, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    MemoryPreferenceStore() = default;
    explicit MemoryPreferenceStore(Values values) : _values(std::move(values)) {}

    [[nodiscard]] bool HasKey(std::string_view key) const override;
    [[nodiscard]] std::int32_t GetInt(std::string_view key,
                                      std::int32_t defaultValue = 0) const override;
    [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    [[nodiscard]] std::string GetString(std::string_view key,
                                        std::string_view defaultValue = {}) const override;

    bool SetInt(std::string_view key, std::int32_t value) override;
    bool SetFloat(std::string_view key, float value) override;
    bool SetString(std::string_view key, std::string_view value) override;
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;
    bool Save() override { return true; }

    // Stores a value of any of the three types (used by the file store to fill its cache).
    void Set(std::string_view key, Value value);
    [[nodiscard]] const Values& All() const { return _values; }

private:
    Values _values;
};

}  // namespace sg::platform
