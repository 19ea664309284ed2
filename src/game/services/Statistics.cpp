// The counters, their thresholds and the rewards.
#include "services/Statistics.h"

#include <fmt/format.h>

#include "core/DebugService.h"
#include "data/Counter.h"
#include "data/IResourceStorageService.h"
#include "platform/storage/IPreferenceStore.h"
#include "services/GamesServiceReporter.h"
#include "services/ISaveService.h"
#include "services/SaveService.h"

namespace sg {

// Keeps the player's counters and turns certain values into achievements and gold. The static
// methods go through the one registered instance: run score, best score, hero level and potions
// are read and written in its preference store, while kill figures come from the save service's
// statistics record. Setters that can reward compare the new value with a threshold for equality
// and hand a match to Unlock, which reports, logs and pays. Construct supplies the services for
// that, so until it is called an unlock is only logged.
const Statistics::Threshold Statistics::HERO_LEVEL_THRESHOLDS[10] = {
    {5, 10, "achievement_this_mushroom_bites"},
    {10, 20, "achievement_dangerous_mushroom"},
    {20, 50, "achievement_insect_danger"},
    {30, 100, "achievement_punisher"},
    {40, 150, "achievement_maniac"},
    {50, 200, "achievement_mr_dichlorvos"},
    {60, 250, "achievement_steel_balls"},
    {70, 300, "achievement_herald_of_death"},
    {80, 350, "achievement_first_after_gods"},
    {90, 400, "achievement_stump_crusher"},
};

// Matched by equality like the hero levels: a total of 1000 pays 50 gold, while 1001 pays nothing.
const Statistics::Threshold Statistics::TOTAL_KILL_THRESHOLDS[8] = {
    {50, 10, "achievement_amanita"},        {200, 20, "achievement_the_fly_fisher"},
    {500, 30, "achievement_geratizer"},     {1000, 50, "achievement_insect_horror"},
    {5000, 80, "achievement_massacre"},     {10000, 100, "achievement_meatgrinder"},
    {50000, 300, "achievement_widowmaker"}, {100000, 1000, "achievement_what_the_hell_are_you"},
};

namespace {
constexpr std::int32_t MASTER_OF_POTIONS_AMOUNT = 10;
constexpr std::int32_t ALCHEMIST_AMOUNT = 30;
}  // namespace

// Registers only when no instance is registered; a later object leaves the first in place.
Statistics::Statistics(platform::IPreferenceStore& preferences) : _preferences(preferences) {
    if (!s_instance) s_instance = this;
}

// Destroying an unregistered object must not clear the registration of the live one.
Statistics::~Statistics() {
    if (s_instance == this) s_instance = nullptr;
}

// The pointers are stored without ownership, so the services must stay alive as long as this
// object may use them.
void Statistics::Construct(IResourceStorageService* resourceStorage,
                           GamesServiceReporter* gamesService, ISaveService* saveService) {
    _resourceStorage = resourceStorage;
    _gamesService = gamesService;
    _saveService = saveService;
}

// Without an instance the result of Find is dereferenced directly, so the key must be one that
// StoredPreferences knows.
std::int32_t Statistics::ReadCounter(std::string_view key) {
    if (!s_instance) return StoredPreferences::Find(key)->intDefault;
    return StoredPreferences::GetInt(s_instance->_preferences, key).value_or(0);
}

void Statistics::WriteCounter(std::string_view key, std::int32_t value) {
    if (s_instance) s_instance->_preferences.SetInt(key, value);
}

ISaveService* Statistics::Save() {
    // A save given to Construct takes precedence; otherwise the single instance is used, which may
    // be null, so callers check the result.
    if (s_instance && s_instance->_saveService) return s_instance->_saveService;
    return SaveService::Instance();
}

void Statistics::Unlock(std::string_view achievement, std::int32_t gold) {
    if (_gamesService) _gamesService->ReportAchievement(achievement);
    DebugService::LogMessage(fmt::format("You open \"{}\" achievement", achievement),
                             LogMessageType::ACHIEVEMENTS);
    // Potion achievements pass 0 gold and so never touch the storage.
    if (gold > 0 && _resourceStorage)
        _resourceStorage->ChangeResourceAmount(ResourceType::Gold, gold, false);
}

void Statistics::SetSessionScore(std::int32_t value) {
    WriteCounter(SESSION_SCORE_PREFS, value);
}

std::int32_t Statistics::GetSessionScore() {
    return ReadCounter(SESSION_SCORE_PREFS);
}

void Statistics::DeleteSessionScore() {
    if (s_instance) s_instance->_preferences.DeleteKey(SESSION_SCORE_PREFS);
}

bool Statistics::SetBestScore() {
    const std::int32_t session = GetSessionScore();
    // An equal score is no new best: with 120 stored, a run of 120 returns false and 121 is
    // written.
    if (GetBestScore() >= session) return false;
    WriteCounter(BEST_SCORE_PREFS, session);
    return true;
}

std::int32_t Statistics::GetBestScore() {
    return ReadCounter(BEST_SCORE_PREFS);
}

void Statistics::SetFirstHeroLevelGain(std::int32_t value) {
    // The stored level only rises here, so reaching level 10 again in a later run returns early
    // and does not pay its 20 gold twice.
    if (!s_instance || GetFirstHeroLevelGain() >= value) return;
    WriteCounter(FIRST_HERO_LEVEL_GAIN, value);
    DebugService::LogMessage(fmt::format("Set new First Hero Level Gain as {}", value),
                             LogMessageType::STATISTICS);
    for (const auto& threshold : HERO_LEVEL_THRESHOLDS)
        if (threshold.value == value) s_instance->Unlock(threshold.achievement, threshold.gold);
}

std::int32_t Statistics::GetFirstHeroLevelGain() {
    return ReadCounter(FIRST_HERO_LEVEL_GAIN);
}

void Statistics::AddPotionBuyAmount(std::int32_t value) {
    if (!s_instance) return;
    // The saturating sum keeps a count near the 32-bit limit from wrapping to a negative number.
    // The stored 9 plus 1 gives 10, which unlocks the first potion achievement.
    const std::int32_t amount = SaturatingAdd(GetPotionBuyAmount(), value);
    WriteCounter(POTION_BUY_AMOUNT, amount);
    DebugService::LogMessage(fmt::format("You buy {} potions", amount), LogMessageType::STATISTICS);
    if (amount == MASTER_OF_POTIONS_AMOUNT) s_instance->Unlock("achievement_master_of_potions", 0);
    if (amount == ALCHEMIST_AMOUNT) s_instance->Unlock("achievement_the_alchemist", 0);
}

// Overwrites the count without checking the achievement amounts, unlike AddPotionBuyAmount.
void Statistics::SetPotionBuyAmount(std::int32_t value) {
    WriteCounter(POTION_BUY_AMOUNT, value);
}

std::int32_t Statistics::GetPotionBuyAmount() {
    return ReadCounter(POTION_BUY_AMOUNT);
}

// Stores nothing and remembers no earlier call, so passing 50 twice would pay its 10 gold twice.
// The caller must hand in each total once.
void Statistics::ReportTotalKillProgress(std::int32_t value) {
    if (!s_instance) return;
    for (const auto& threshold : TOTAL_KILL_THRESHOLDS)
        if (threshold.value == value) s_instance->Unlock(threshold.achievement, threshold.gold);
}

std::int32_t Statistics::GetTotalMobKillAmount() {
    ISaveService* save = Save();
    if (!save) return 0;
    // The entry can be absent from the record, which counts as zero kills.
    const auto total = save->LocalStatisticsData().TotalMobKillAmountSaveData;
    return total ? total->TotalMobKill : 0;
}

void Statistics::SetTotalMobKillAmount(std::int32_t value) {
    ISaveService* save = Save();
    if (!save) return;
    const StatisticsData statistics = save->LocalStatisticsData();
    if (!statistics.TotalMobKillAmountSaveData) return;
    // The local record is const, but the total is changed through its pointer-like member;
    // SaveData then receives the record with the new value. A record without that entry is left
    // unsaved.
    statistics.TotalMobKillAmountSaveData->TotalMobKill = value;
    save->SaveData(statistics);
}

std::int32_t Statistics::GetMobKillAmount(MobType mobType) {
    ISaveService* save = Save();
    if (!save) return 0;
    const auto kinds = save->LocalStatisticsData().MobKillStatisticsSaveDatas;
    if (!kinds) return 0;
    const std::string_view name = ToString(mobType);
    // Entries are keyed by the kind's name, not its enum value, so the name from ToString must
    // equal the saved text. The first match wins.
    for (const auto& entry : *kinds)
        if (entry.MobType == name) return entry.DeathsAmount;
    return 0;
}

}  // namespace sg
