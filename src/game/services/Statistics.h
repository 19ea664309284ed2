// The player's counters: run score, best score, highest hero level, potions bought and the kill
// totals of the cloud save, and the achievements and gold rewards their thresholds give.
#pragma once

#include <cstdint>
#include <string_view>

#include "services/StoredPreferences.h"
#include "units/enemy/MobType.h"

namespace sg::platform {
class IPreferenceStore;
}

namespace sg {

class GamesServiceReporter;
class IResourceStorageService;
class ISaveService;

/// Every operation is class-wide and works on the single live instance (the first one made;
/// later ones stay unused). Without an instance reads answer the keys' defaults and writes do
/// nothing, so code under test that has no statistics runs unchanged.
///
/// The preference counters live in the store given at construction; every read of a missing
/// counter writes its default first. The kill totals live in the save service's statistics record
/// (SaveService::Instance unless another one is given): the mob kinds count the kills there and
/// the save service rewrites the record on each kill.
///
/// Achievements go to the games service through the reporter given by Construct, by name; the
/// gold of the kill and level thresholds is added to the gold storage at once, whatever the
/// service answers. Each threshold is met once because each counter only grows past it once. The
/// mob kinds hand in the new kill total after each counted kill (ReportTotalKillProgress).
class Statistics {
public:
    static constexpr std::string_view BEST_SCORE_PREFS = StoredPreferences::BEST_SCORE;
    static constexpr std::string_view SESSION_SCORE_PREFS = StoredPreferences::SESSION_SCORE;
    static constexpr std::string_view FIRST_HERO_LEVEL_GAIN =
        StoredPreferences::FIRST_HERO_LEVEL_GAIN;
    static constexpr std::string_view POTION_BUY_AMOUNT = StoredPreferences::POTION_BUY_AMOUNT;

    struct Threshold {
        std::int32_t value;
        std::int32_t gold;
        std::string_view achievement;
    };
    static const Threshold HERO_LEVEL_THRESHOLDS[10];
    static const Threshold TOTAL_KILL_THRESHOLDS[8];

    explicit Statistics(platform::IPreferenceStore& preferences);
    ~Statistics();
    Statistics(const Statistics&) = delete;
    Statistics& operator=(const Statistics&) = delete;

    static Statistics* Instance() { return s_instance; }

    /// The gold storage that pays the rewards, the games service's reporter and, when not the
    /// save service's single instance, the save whose kill totals are read. Either of the first
    /// two may be null: that reward or report is then left out.
    void Construct(IResourceStorageService* resourceStorage, GamesServiceReporter* gamesService,
                   ISaveService* saveService = nullptr);

    static void SetSessionScore(std::int32_t value);
    static std::int32_t GetSessionScore();
    static void DeleteSessionScore();
    /// Stores the run score as the best score when it beats it; true when it did.
    static bool SetBestScore();
    static std::int32_t GetBestScore();
    static void SetFirstHeroLevelGain(std::int32_t value);
    static std::int32_t GetFirstHeroLevelGain();
    static void AddPotionBuyAmount(std::int32_t value);
    static void SetPotionBuyAmount(std::int32_t value);
    static std::int32_t GetPotionBuyAmount();
    /// The kill-total achievements; called with the new total after each counted kill.
    static void ReportTotalKillProgress(std::int32_t value);
    static std::int32_t GetTotalMobKillAmount();
    static void SetTotalMobKillAmount(std::int32_t value);
    /// Lifetime kills of one mob kind (0 when the record has no entry for it).
    static std::int32_t GetMobKillAmount(MobType mobType);

private:
    static std::int32_t ReadCounter(std::string_view key);
    static void WriteCounter(std::string_view key, std::int32_t value);
    static ISaveService* Save();
    void Unlock(std::string_view achievement, std::int32_t gold);

    static inline Statistics* s_instance = nullptr;

    platform::IPreferenceStore& _preferences;
    IResourceStorageService* _resourceStorage = nullptr;
    GamesServiceReporter* _gamesService = nullptr;
    ISaveService* _saveService = nullptr;
};

}  // namespace sg
