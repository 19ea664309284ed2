// Which shop item and which resource package card were last selected, kept on the device.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sg::platform {
class IPreferenceStore;
}

namespace sg {

/// Static operations on the preference store, like PlayerData; getters store 0 first when the
/// key is missing.
class ShopData {
public:
    enum class ShopElement : std::int32_t {
        Item = 0,
        Resource = 1,
    };

    static constexpr std::string_view LAST_SELECTED_ITEM_SCRIPTRABLE_OBJECT_PREFS =
        "SHOP_DATA.LAST_SELECTED_ITEM_SCRIPTRABLE_OBJECT";
    static constexpr std::string_view LAST_SELECTED_RESOURCE_SCRIPTRABLE_OBJECT_PREFS =
        "SHOP_DATA.LAST_SELECTED_RESOURCE_SCRIPTRABLE_OBJECT";

    ShopData() = delete;

    static std::int32_t GetSelectedIndex(platform::IPreferenceStore& preferences,
                                         ShopElement shopElement);
    static void SetSelectedIndex(platform::IPreferenceStore& preferences, ShopElement shopElement,
                                 std::int32_t index);
    /// The key of an element; a value outside the enumeration throws std::invalid_argument.
    static std::string_view KeyOf(ShopElement shopElement);
};

inline std::string_view ToString(ShopData::ShopElement value) {
    switch (value) {
        case ShopData::ShopElement::Item:
            return "Item";
        case ShopData::ShopElement::Resource:
            return "Resource";
    }
    throw std::invalid_argument("unknown ShopElement value " +
                                std::to_string(static_cast<std::int32_t>(value)));
}

}  // namespace sg
