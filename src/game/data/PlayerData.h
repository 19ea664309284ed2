// Which hero the player plays with and which hero card was last selected, kept on the device.
#pragma once

#include <cstdint>
#include <string_view>

namespace sg::platform {
class IPreferenceStore;
}

namespace sg {

/// Static operations on the preference store. The store is passed in: the game has no global
/// one, and tests hand in a fresh in-memory store. Each getter first stores 0 under its key
/// when the key is missing, then returns the stored integer.
class PlayerData {
public:
    static constexpr std::string_view CURRENT_PLAYER_SCRIPTRABLE_OBJECT_PREFS =
        "PLAYER_DATA.CURRENT_PLAYER_SCRIPTRABLE_OBJECT";
    static constexpr std::string_view LAST_SELECTED_PLAYER_SCRIPTRABLE_OBJECT_PREFS =
        "PLAYER_DATA.LAST_SELECTED_PLAYER_SCRIPTRABLE_OBJECT";

    PlayerData() = delete;

    static std::int32_t GetCurrentPlayerIndex(platform::IPreferenceStore& preferences);
    static void SetCurrentPlayerIndex(platform::IPreferenceStore& preferences, std::int32_t index);
    static std::int32_t GetSelectedPlayerIndex(platform::IPreferenceStore& preferences);
    static void SetSelectedPlayerIndex(platform::IPreferenceStore& preferences, std::int32_t index);

    /// The stored integer under `key`, after storing 0 when it is missing.
    static std::int32_t GetOrWriteZero(platform::IPreferenceStore& preferences,
                                       std::string_view key);
};

}  // namespace sg
