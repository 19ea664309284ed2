// The shop's last selections in the preference store.
#include "data/ShopData.h"

#include "data/PlayerData.h"
#include "platform/storage/IPreferenceStore.h"

namespace sg {

// Keeps one selected index for each kind of shop element in the preference store. KeyOf chooses
// the key for both the getter and the setter, so they cannot drift apart. Reading shares
// PlayerData's rule for missing keys.
std::string_view ShopData::KeyOf(ShopElement shopElement) {
    switch (shopElement) {
        case ShopElement::Item:
            return LAST_SELECTED_ITEM_SCRIPTRABLE_OBJECT_PREFS;
        case ShopElement::Resource:
            return LAST_SELECTED_RESOURCE_SCRIPTRABLE_OBJECT_PREFS;
    }
    throw std::invalid_argument("unknown ShopElement value " +
                                std::to_string(static_cast<std::int32_t>(shopElement)));
}

std::int32_t ShopData::GetSelectedIndex(platform::IPreferenceStore& preferences,
                                        ShopElement shopElement) {
    // KeyOf runs before the store is touched, so an invalid element throws without writing
    // anything.
    return PlayerData::GetOrWriteZero(preferences, KeyOf(shopElement));
}

void ShopData::SetSelectedIndex(platform::IPreferenceStore& preferences, ShopElement shopElement,
                                std::int32_t index) {
    preferences.SetInt(KeyOf(shopElement), index);
}

}  // namespace sg
