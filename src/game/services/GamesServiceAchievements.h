// The achievement catalogue: kinds, level thresholds and the games-service ids of the game's
// twenty achievements and its best-score leaderboard (content/achievements.json).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/games/IGamesService.h"

namespace sg {

/// The ids are configuration of the game's entry in the games service; the names are the ones
/// the statistics report (`achievement_amanita`, ...). The file lists every one of the twenty
/// names once, each with its id and the translation names of its title and description, and the
/// leaderboard's id and title:
///
///     { "leaderboard": { "id": ..., "nameTranslationName": ... },
///       "achievements": [ { "name": ..., "id": ..., "nameTranslationName": ...,
///                           "descriptionTranslationName": ... }, ... ] }
///
/// A file with a missing, unknown or repeated name, an empty or repeated id or an empty
/// translation name is refused with one "<file>: <field>: <problem>" line per problem.
class GamesServiceAchievements {
public:
    /// The three test kinds are development achievements of the debug tools.
    enum class AchievmentType : std::int32_t {
        TestSimple = 0,
        TestIncrement = 1,
        TestHidden = 2,
        UpgradeHero = 3,
        DefeatOpponents = 4,
        ReachScores = 5,
        BuyPotions = 6,
        BuyBombs = 7,
    };
    // Level thresholds: each value is its threshold.
    enum class UpgradeHeroLevel : std::int32_t {
        level_1 = 5,
        level_2 = 10,
        level_3 = 20,
        level_4 = 30,
        level_5 = 40,
        level_6 = 50,
    };
    enum class DefeatOpponentsLevel : std::int32_t {
        level_1 = 50,
        level_2 = 200,
        level_3 = 500,
        level_4 = 1000,
        level_5 = 5000,
        level_6 = 10000,
        level_7 = 50000,
        level_8 = 100000,
    };
    enum class ReachScoresLevel : std::int32_t {
        level_1 = 50,
        level_2 = 100,
        level_3 = 200,
        level_4 = 300,
        level_5 = 400,
        level_6 = 500,
        level_7 = 600,
        level_8 = 700,
        level_9 = 800,
        level_10 = 900,
        level_11 = 1000,
        level_12 = 1500,
        level_13 = 2000,
    };
    enum class BuyPotionLevel : std::int32_t { level_1 = 10, level_2 = 30 };
    enum class BuyBombsLevel : std::int32_t { level_1 = 5, level_2 = 20 };

    static constexpr std::int32_t DEFAULT_MAX_STEPS = 5;

    /// The names the statistics report, in the order the screens list them: hero levels,
    /// total kills, potions bought.
    static constexpr std::array<std::string_view, 20> ACHIEVEMENT_NAMES{
        "achievement_this_mushroom_bites",
        "achievement_dangerous_mushroom",
        "achievement_insect_danger",
        "achievement_punisher",
        "achievement_maniac",
        "achievement_mr_dichlorvos",
        "achievement_steel_balls",
        "achievement_herald_of_death",
        "achievement_first_after_gods",
        "achievement_stump_crusher",
        "achievement_amanita",
        "achievement_the_fly_fisher",
        "achievement_geratizer",
        "achievement_insect_horror",
        "achievement_massacre",
        "achievement_meatgrinder",
        "achievement_widowmaker",
        "achievement_what_the_hell_are_you",
        "achievement_master_of_potions",
        "achievement_the_alchemist",
    };
    static constexpr std::string_view FILE_NAME = "achievements.json";

    struct Achievement {
        std::string name;
        std::string id;
        std::string nameTranslationName;
        std::string descriptionTranslationName;
    };
    struct Leaderboard {
        std::string id;
        std::string nameTranslationName;
    };

    /// Reads the catalogue from JSON text; nothing, and `errors` filled, when refused.
    static std::optional<GamesServiceAchievements> Parse(std::string_view text,
                                                         std::string_view fileName,
                                                         std::vector<std::string>* errors);
    /// Reads <contentDirectory>/achievements.json.
    static std::optional<GamesServiceAchievements> Load(
        const std::filesystem::path& contentDirectory, std::vector<std::string>* errors);

    /// In ACHIEVEMENT_NAMES order.
    [[nodiscard]] const std::vector<Achievement>& Achievements() const { return _achievements; }
    [[nodiscard]] const Leaderboard& BestScoreLeaderboard() const { return _leaderboard; }
    [[nodiscard]] const Achievement* FindByName(std::string_view name) const;
    [[nodiscard]] const Achievement* FindById(std::string_view id) const;

    /// The game's entry as the games service is configured with it (translation names as the
    /// titles and descriptions).
    [[nodiscard]] std::vector<platform::AchievementDescription> ServiceAchievements() const;
    [[nodiscard]] std::vector<platform::LeaderboardDescription> ServiceLeaderboards() const;

private:
    std::vector<Achievement> _achievements;
    Leaderboard _leaderboard;
};

}  // namespace sg
