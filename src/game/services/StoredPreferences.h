// Every key the game keeps in the device's preference store, with its type and its value when
// missing, and the reads that store that value the first time they find the key missing.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace sg::platform {
class IPreferenceStore;
}

namespace sg {

class StoredPreferences {
public:
    enum class Type { Integer, Float, Text };

    /// One key of the store. `hasDefault` false: a missing key stays missing (the code that owns
    /// it tells "never set" apart from any value, or makes the value itself, like the player id).
    struct Key {
        std::string_view name;
        Type type;
        bool hasDefault;
        std::int32_t intDefault = 0;
        float floatDefault = 0.0f;
        std::string_view textDefault = {};
    };

    static constexpr std::string_view PLAYER_ID = "PLAYER_ID";
    static constexpr std::string_view BEST_SCORE = "STATISTICS.BEST_SCORE";
    static constexpr std::string_view SESSION_SCORE = "STATISTICS.SESSION_SCORE";
    static constexpr std::string_view FIRST_HERO_LEVEL_GAIN = "STATISTICS.FIRST_HERO_LEVEL_GAIN";
    static constexpr std::string_view POTION_BUY_AMOUNT = "STATISTICS.POTION_BUY_AMOUNT";
    static constexpr std::string_view CURRENT_PLAYER =
        "PLAYER_DATA.CURRENT_PLAYER_SCRIPTRABLE_OBJECT";
    static constexpr std::string_view LAST_SELECTED_PLAYER =
        "PLAYER_DATA.LAST_SELECTED_PLAYER_SCRIPTRABLE_OBJECT";
    static constexpr std::string_view PURCHASES_HERO_INDEXES = "PURCHASES_HERO_INDEXES";
    static constexpr std::string_view LAST_SELECTED_ITEM =
        "SHOP_DATA.LAST_SELECTED_ITEM_SCRIPTRABLE_OBJECT";
    static constexpr std::string_view LAST_SELECTED_RESOURCE =
        "SHOP_DATA.LAST_SELECTED_RESOURCE_SCRIPTRABLE_OBJECT";
    static constexpr std::string_view IS_FIRST_ENTER_THE_GAME =
        "GAME_STATE.IS_FIRST_ENTER_THE_GAME";
    static constexpr std::string_view MUSIC_VOLUME = "AUDIO.MUSIC_VOLUME";
    static constexpr std::string_view SOUND_VOLUME = "AUDIO.SOUND_VOLUME";
    static constexpr std::string_view FIRST_LANGUAGE_SELECTED = "LANGUAGE.FIRST_LANGUAGE_SELECTED";
    static constexpr std::string_view EDUCATION_ACTIVED = "EDUCATION.ACTIVED";
    static constexpr std::string_view GAME_PLAY_TRAINING = "EDUCATION.GAME_PLAY_TRAINING";
    static constexpr std::string_view DAILY_REWARD = "DAILY_REWARD.MY_REWARD_KEY";

    /// The whole table, in a fixed order.
    [[nodiscard]] static std::span<const Key> Keys();
    /// The key of this name, or nullptr when the game has no such key.
    [[nodiscard]] static const Key* Find(std::string_view name);

    /// The stored value; a missing key with a default gets the default written first. A key
    /// without a default answers nullopt while missing. A name that is not in the table, or is
    /// of another type, fails with std::invalid_argument: it is a typo in the code.
    [[nodiscard]] static std::optional<std::int32_t> GetInt(platform::IPreferenceStore& store,
                                                            std::string_view name);
    [[nodiscard]] static std::optional<float> GetFloat(platform::IPreferenceStore& store,
                                                       std::string_view name);
    [[nodiscard]] static std::optional<std::string> GetText(platform::IPreferenceStore& store,
                                                            std::string_view name);
};

}  // namespace sg
