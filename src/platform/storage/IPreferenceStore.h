// The device's preference store: small named integers, floats and texts that survive restarts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sg::platform {

// Every key holds exactly one value of one type; setting a key with another type replaces the old
// value and its type. Reading a key as a type it does not hold answers the caller's default, just
// like reading a missing key, so a stored text is never misread as a number.
//
// Getters never write: a caller that wants "read, and store the default when missing" checks
// HasKey first and writes the default itself.
//
// The setters and deletes answer true when the change is stored durably (for the in-memory store:
// always). A false answer means the value is kept for this session only; the store has already
// reported why through its error sink.
//
// Stores are used from the main thread only.
class IPreferenceStore {
public:
    virtual ~IPreferenceStore() = default;

    [[nodiscard]] virtual bool HasKey(std::string_view key) const = 0;

    [[nodiscard]] virtual std::int32_t GetInt(std::string_view key,
                                              std::int32_t defaultValue = 0) const = 0;
    [[nodiscard]] virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    [[nodiscard]] virtual std::string GetString(std::string_view key,
                                                std::string_view defaultValue = {}) const = 0;

    virtual bool SetInt(std::string_view key, std::int32_t value) = 0;
    virtual bool SetFloat(std::string_view key, float value) = 0;
    virtual bool SetString(std::string_view key, std::string_view value) = 0;

    virtual bool DeleteKey(std::string_view key) = 0;
    virtual bool DeleteAll() = 0;

    // Has everything written so far flushed to stable storage (beyond what a process crash
    // needs: every setter is already crash-safe on its own). A store may finish the flush off
    // the caller's thread; false when a change could not be written at all.
    virtual bool Save() = 0;
};

}  // namespace sg::platform
