// The table of the game's preference keys and the reads that write their defaults.
#include "services/StoredPreferences.h"

#include <array>
#include <stdexcept>
#include <string>

#include "platform/storage/IPreferenceStore.h"

namespace sg {

namespace {

using Key = StoredPreferences::Key;
using Type = StoredPreferences::Type;

// The fourth field is the integer default; the float and text defaults keep their empty values.
constexpr Key Int(std::string_view name, std::int32_t value) {
    return Key{name, Type::Integer, true, value};
}
// With hasDefault false, GetInt answers nullopt while the key is missing, so the 0 left in
// intDefault is not reported as a stored value.
constexpr Key IntWithoutDefault(std::string_view name) {
    return Key{name, Type::Integer, false};
}

// The array's size is deduced, which needs every row to be a Key. Fields are positional: the row
// with text default "0" must fill the integer and float defaults first. Names must be unique,
// because Find returns the first match and a second row would never be reached.
constexpr std::array KEYS = {
    Key{StoredPreferences::PLAYER_ID, Type::Text, false},
    Int(StoredPreferences::BEST_SCORE, 0),
    Int(StoredPreferences::SESSION_SCORE, 0),
    Int(StoredPreferences::FIRST_HERO_LEVEL_GAIN, 1),
    Int(StoredPreferences::POTION_BUY_AMOUNT, 0),
    Int(StoredPreferences::CURRENT_PLAYER, 0),
    Int(StoredPreferences::LAST_SELECTED_PLAYER, 0),
    Key{StoredPreferences::PURCHASES_HERO_INDEXES, Type::Text, true, 0, 0.0f, "0"},
    Int(StoredPreferences::LAST_SELECTED_ITEM, 0),
    Int(StoredPreferences::LAST_SELECTED_RESOURCE, 0),
    IntWithoutDefault(StoredPreferences::IS_FIRST_ENTER_THE_GAME),
    Key{StoredPreferences::MUSIC_VOLUME, Type::Float, true, 0, 0.0f},
    Key{StoredPreferences::SOUND_VOLUME, Type::Float, true, 0, 0.0f},
    IntWithoutDefault(StoredPreferences::FIRST_LANGUAGE_SELECTED),
    Int(StoredPreferences::EDUCATION_ACTIVED, 0),
    Int("EDUCATION.MAIN_MENU_EDUCATION_GENERAL", 0),
    Int("EDUCATION.SHOP_GENERAL", 0),
    Int("EDUCATION.SHOP_HEROES", 0),
    Int("EDUCATION.SHOP_ITEMS", 0),
    Int("EDUCATION.SHOP_RESOURCES", 0),
    Int("EDUCATION.SKILL_TREE_GENERAL", 0),
    Int("EDUCATION.INVENTORY_GENERAL", 0),
    Int("EDUCATION.GAME_PLAY_GENERAL", 0),
    Int("EDUCATION.GAME_PLAY_FIGHT", 0),
    IntWithoutDefault(StoredPreferences::GAME_PLAY_TRAINING),
    Int(StoredPreferences::DAILY_REWARD, 0),
};

// Runs before the store is touched, so a wrong name or type throws without writing anything. The
// reference points into the static table and stays valid.
const Key& Require(std::string_view name, Type type) {
    const Key* key = StoredPreferences::Find(name);
    if (!key) throw std::invalid_argument("no preference key " + std::string(name));
    if (key->type != type)
        throw std::invalid_argument("preference key " + std::string(name) + " has another type");
    return *key;
}

}  // namespace

std::span<const Key> StoredPreferences::Keys() {
    return KEYS;
}

// A linear scan by exact name; the pointer leads into the static table, so callers must not free
// it.
const Key* StoredPreferences::Find(std::string_view name) {
    for (const auto& key : KEYS)
        if (key.name == name) return &key;
    return nullptr;
}

// On a missing BEST_SCORE this writes 0 and then reads it back, so HasKey is true from then on,
// provided the store kept the write.
std::optional<std::int32_t> StoredPreferences::GetInt(platform::IPreferenceStore& store,
                                                      std::string_view name) {
    const Key& key = Require(name, Type::Integer);
    if (!store.HasKey(name)) {
        // Leaving before the write keeps the key missing, so a later call can still tell that it
        // was never set.
        if (!key.hasDefault) return std::nullopt;
        store.SetInt(name, key.intDefault);
    }
    return store.GetInt(name, key.intDefault);
}

// Follows the same steps as GetInt with the float default; asking for an integer key here throws,
// as no conversion is made.
std::optional<float> StoredPreferences::GetFloat(platform::IPreferenceStore& store,
                                                 std::string_view name) {
    const Key& key = Require(name, Type::Float);
    if (!store.HasKey(name)) {
        if (!key.hasDefault) return std::nullopt;
        store.SetFloat(name, key.floatDefault);
    }
    return store.GetFloat(name, key.floatDefault);
}

// A missing PURCHASES_HERO_INDEXES is stored and returned as "0", while a missing PLAYER_ID gives
// nullopt and writes nothing.
std::optional<std::string> StoredPreferences::GetText(platform::IPreferenceStore& store,
                                                      std::string_view name) {
    const Key& key = Require(name, Type::Text);
    if (!store.HasKey(name)) {
        if (!key.hasDefault) return std::nullopt;
        store.SetString(name, key.textDefault);
    }
    return store.GetString(name, key.textDefault);
}

}  // namespace sg
