// The player's hero choices in the preference store.
#include "data/PlayerData.h"

#include "platform/storage/IPreferenceStore.h"

namespace sg {

// Keeps two independent indices as integers in the preference store, each under its own key. Both
// getters go through GetOrWriteZero, so even a read can write to the store. The setters overwrite
// whatever is there and check no range, so a stored index may lie outside the list it is later
// used on.
std::int32_t PlayerData::GetOrWriteZero(platform::IPreferenceStore& preferences,
                                        std::string_view key) {
    // Written only when the key is missing, so an index already stored survives.
    if (!preferences.HasKey(key)) preferences.SetInt(key, 0);
    return preferences.GetInt(key, 0);
}

std::int32_t PlayerData::GetCurrentPlayerIndex(platform::IPreferenceStore& preferences) {
    return GetOrWriteZero(preferences, CURRENT_PLAYER_SCRIPTRABLE_OBJECT_PREFS);
}

void PlayerData::SetCurrentPlayerIndex(platform::IPreferenceStore& preferences,
                                       std::int32_t index) {
    preferences.SetInt(CURRENT_PLAYER_SCRIPTRABLE_OBJECT_PREFS, index);
}

std::int32_t PlayerData::GetSelectedPlayerIndex(platform::IPreferenceStore& preferences) {
    return GetOrWriteZero(preferences, LAST_SELECTED_PLAYER_SCRIPTRABLE_OBJECT_PREFS);
}

void PlayerData::SetSelectedPlayerIndex(platform::IPreferenceStore& preferences,
                                        std::int32_t index) {
    preferences.SetInt(LAST_SELECTED_PLAYER_SCRIPTRABLE_OBJECT_PREFS, index);
}

}  // namespace sg
