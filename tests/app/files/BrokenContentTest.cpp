// One shipped file of each content kind, damaged in one field, read by the game's own loader
// from disk: the problem is one line "<path>: <field>: <problem>", whatever the kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/TempDir.h"
#include "authoring/AbilityTemplates.h"
#include "data/EnemyContentLoader.h"
#include "data/HeroContentLoader.h"
#include "data/ItemContentLoader.h"
#include "game_scene/EnemySpawnerSettings.h"
#include "game_scene/SpawnPointLayout.h"
#include "platform/animation/AnimatorControllerLoader.h"
#include "platform/audio/synth/RecipeLoader.h"
#include "platform/log/MemoryLogSink.h"
#include "platform/log/PlatformLog.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/services/ads/HouseAdMediation.h"
#include "platform/services/daily_rewards/DailyRewards.h"
#include "services/GamesServiceAchievements.h"
#include "services/ui/SkillTreeLayout.h"
#include "units/abilities/InfluenceEffectLoader.h"
#include "units/hero/KeyboardInput.h"

namespace sg {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

/// Every line the loader of one kind gave for the content folder `dir`.
using Load = std::function<std::vector<std::string>(const fs::path& dir)>;

// One shipped file, one edit to it and the message that must come back. The test copies just this
// file into an empty folder, so a loader that also complains about other files being absent still
// passes, because lines are checked against the path of the damaged file.
struct Case {
    const char* kind;
    const char* file;  // where the loader looks, inside the content folder
    // Changes the parsed JSON in place before it is written out. The JSON library's operator[]
    // creates a key that does not exist, so an edit has to name exactly the field the loader
    // reads, or it adds a new one and leaves the real value intact.
    std::function<void(Json&)> damage;
    // Compared whole, not as a substring: the wording and punctuation of a loader's message are
    // part of the check.
    std::string line;  // after "<dir>/<file>: "
    Load load;
};

// Turns the single error string some loaders fill in into the list the test compares. An empty
// string becomes an empty list, so a loader that accepts the damaged file fails the test for
// lacking the expected line.
std::vector<std::string> One(const std::string& error) {
    return error.empty() ? std::vector<std::string>{} : std::vector<std::string>{error};
}

// Each row's last lambda hides how its loader reports: a string, a list returned or filled through
// a pointer, or, for recipes, entries in separate parts. The loaded content is thrown away.
std::vector<Case> Cases() {
    // Indexes in the expected lines are the zero-based ones of the edit: the skill tree row
    // changes branch [1], template [2], and its line names
    // skillBranchParameters[1].skillBranchTemplates[2].price. Assigning {0} makes an array of one
    // number, hence "found 1" for heroPosition.
    return {
        {"hero", "heroes/Ashmo.json", [](Json& j) { j["statsValues"]["maxHealth"] = 0; },
         "statsValues.maxHealth: must be above 0",
         [](const fs::path& dir) {
             std::string error;
             HeroContentLoader::LoadFile(dir / "heroes" / "Ashmo.json", &error);
             return One(error);
         }},
        {"mob", "mobs/GraySpider.json", [](Json& j) { j["killReward"] = -1; },
         "killReward: must be at least 0",
         [](const fs::path& dir) { return EnemyContentLoader::LoadAll(dir).errors; }},
        {"mob with a misspelt optional field", "mobs/Snail.json",
         [](Json& j) { j["moveTrial"] = j["moveTrail"]; }, "moveTrial: unknown field",
         [](const fs::path& dir) { return EnemyContentLoader::LoadAll(dir).errors; }},
        {"item", "items/Bomb.json", [](Json& j) { j["itemName"] = ""; },
         "itemName: must not be empty",
         [](const fs::path& dir) { return ItemContentLoader::LoadAll(dir).errors; }},
        {"influence effect", "effects/Poison.json", [](Json& j) { j["frequencyValue"] = "often"; },
         "frequencyValue: wrong type: expected a number, found string",
         [](const fs::path& dir) { return InfluenceEffectLoader::LoadAll(dir).errors; }},
        {"ability", "abilities/FedyaKrukovAbility.json",
         [](Json& j) { j["abilityCollider"]["radius"] = 0; },
         "abilityCollider.radius: must be above 0",
         [](const fs::path& dir) { return authoring::LoadAbilityContent(dir).errors; }},
        {"spawn points", "paths/SpawnPoints.json", [](Json& j) { j["heroPosition"] = {0}; },
         "heroPosition: needs exactly 2 entries, found 1",
         [](const fs::path& dir) {
             std::string error;
             SpawnPointLayout::Load(dir, &error);
             return One(error);
         }},
        {"run pace", "run/EnemySpawner.json", [](Json& j) { j.erase("spawnDelay"); },
         "spawnDelay: missing",
         [](const fs::path& dir) {
             std::string error;
             EnemySpawnerSettings::Load(dir, &error);
             return One(error);
         }},
        {"skill tree", "skill_tree/Default.json",
         [](Json& j) { j["skillBranchParameters"][1]["skillBranchTemplates"][2]["price"] = -5; },
         "skillBranchParameters[1].skillBranchTemplates[2].price: must be at least 0",
         [](const fs::path& dir) {
             // The type passed here must select the file this row damages,
             // skill_tree/Default.json; any other tree was not copied into the folder.
             std::string error;
             SkillTreeLayoutLoader::Load(dir, SkillTreeType::Default, &error);
             return One(error);
         }},
        {"animator controller", "animations/mob.json",
         [](Json& j) { j["clips"][1]["events"][0]["frame"] = 600; },
         "clips[1].events[0].frame: must be between 0 and the clip length 0.5",
         [](const fs::path& dir) {
             // The 0.5 in the expected line is the length of clip 1 in the shipped mob.json, so
             // changing that clip's length there means changing this row too.
             return platform::AnimatorControllerLoader()
                 .LoadFile(dir / "animations" / "mob.json")
                 .errors;
         }},
        {"sound recipe", "audio/Click.json", [](Json& j) { j["layers"][0]["wave"] = "sqare"; },
         "layers[0].wave: unknown name \"sqare\" (sine, square, saw, triangle or noise)",
         [](const fs::path& dir) {
             // Recipes are named by their path inside the sound folder, so the line starts there.
             std::vector<std::string> lines;
             // Puts the folder back in front and joins the three parts: an entry for Click.json,
             // field layers[0].wave, becomes "<dir>/audio/Click.json: layers[0].wave: <problem>",
             // the same shape the other kinds give.
             for (const auto& e : platform::RecipeLoader::LoadDirectory(dir / "audio").errors)
                 lines.push_back((dir / "audio" / e.file).string() + ": " + e.field + ": " +
                                 e.problem);
             return lines;
         }},
        {"achievements", "achievements.json", [](Json& j) { j["achievements"][4].erase("id"); },
         "achievements[4].id: missing",
         [](const fs::path& dir) {
             std::vector<std::string> errors;
             GamesServiceAchievements::Load(dir, &errors);
             return errors;
         }},
        {"daily rewards", "daily_rewards.json", [](Json& j) { j["rewards"][6]["reward"] = 1.5; },
         "rewards[6].reward: wrong type: expected a whole number, found number",
         [](const fs::path& dir) {
             // 1.5 is a valid JSON number, so this row shows that the loader checks for a whole
             // number and does not round it.
             std::string error;
             platform::DailyRewardsLadder::Load(dir / "daily_rewards.json", &error);
             return One(error);
         }},
        {"ad placements", "ads/placements.json", [](Json& j) { j["placements"] = Json::array(); },
         "placements: needs at least 1 entry",
         [](const fs::path& dir) {
             // The field keeps its array type and is merely empty, so what is tested is the
             // minimum count, not the type check.
             std::string error;
             platform::HouseAdMediation::LoadSettings(dir / "ads" / "placements.json", &error);
             return One(error);
         }},
        {"translation", "translations/Spanish.json", [](Json& j) { j["LAUNCH.LOADING"] = 7; },
         "LAUNCH.LOADING: wrong type: expected a text, found number",
         [](const fs::path& dir) {
             // Asks for Spanish alone, since no other translation is in the folder.
             platform::LocalizationPackage package;
             return package.LoadDirectory(dir / "translations", {"Spanish"});
         }},
    };
}

// Copies, damages and loads one file per row, then demands the exact line once. Starting from the
// shipped file means that everything but the edited field is what the game really ships.
TEST(BrokenContent, EachKindReportsItsDamagedFieldOnOneLine) {
    const fs::path shipped = SG_CONTENT_DIR;
    platform::MemoryLogSink log;
    // Catches what the loaders log while the rows run; the test itself judges only the returned
    // lines. Declared after the sink, so it is destroyed before the sink it refers to.
    platform::ScopedLogSink scoped(log);
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.kind);
        // A new folder per row, so that a file damaged by an earlier row cannot add lines to this
        // one.
        app::test::TempDir dir;
        const fs::path file = dir.Path() / c.file;
        // Makes the subfolder a loader expects, such as heroes. For files at the top, such as
        // achievements.json, the parent is the temp folder itself, which already exists and is
        // accepted.
        fs::create_directories(file.parent_path());
        std::ifstream in(shipped / c.file);
        // Stops the whole test, not just the row, because parsing an unopened stream would throw.
        ASSERT_TRUE(in) << "no shipped " << c.file;
        Json json = Json::parse(in);
        c.damage(json);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the loader opens the file.
        std::ofstream(file) << json.dump(2);

        const std::vector<std::string> lines = c.load(dir.Path());
        // For the hero row this gives "<dir>/heroes/Ashmo.json: statsValues.maxHealth: must be
        // above 0".
        const std::string expected = file.string() + ": " + c.line;
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end())
            << "wanted " << expected << "\ngot " << ::testing::PrintToString(lines);
        // The damaged file is named once: one line per problem, no echo in another dialect.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& l) { return l.starts_with(file.string()); }),
                  1)
            << ::testing::PrintToString(lines);
    }
}

// A player's own key settings keep the game playable: a broken input.json is reported in the
// same form, left as it is, and the default keys are used.
TEST(BrokenContent, BrokenKeySettingsAreReportedAndTheDefaultKeysKept) {
    app::test::TempDir dir;
    const fs::path file = dir.Path() / KeyBindings::FILE_NAME;
    // Attack1 mixes a known key with an unknown one at index 1, while Attack2 is valid on its own.
    // This tells a loader that rejects the whole file from one that keeps the good half.
    const std::string mine = R"({"Attack1": {"keys": ["Q", "Hyper"]}, "Attack2": {"keys": ["W"]}})";
    std::ofstream(file) << mine;
    std::vector<std::string> errors;
    const KeyBindings keys = KeyBindings::Load(dir.Path(), errors);
    // The full list is compared, so the valid keys must not cause any extra line.
    EXPECT_EQ(errors,
              std::vector<std::string>{file.string() + ": Attack1.keys[1]: unknown key \"Hyper\""});
    // All actions are compared, so nothing from the file may be merged into the defaults, not even
    // the valid Attack2 entry.
    EXPECT_EQ(keys.actions, KeyBindings::Defaults().actions);
    std::ifstream in(file);
    // Read back as raw text: even writing the same settings again with other spacing would fail.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), mine);
}

}  // namespace
}  // namespace sg
