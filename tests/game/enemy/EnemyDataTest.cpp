// Mob and location content: the shipped files, the loader's refusals, and kill statistics.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>

#include "data/BossEnemyData.h"
#include "data/EnemyContentCatalog.h"
#include "data/EnemyContentLoader.h"
#include "services/ISaveService.h"

namespace sg::test {
namespace {

// Checks mob and location content from the files on disk up to the counting of kills. The loader
// tests read the shipped folder, and the refusal tests take one valid shipped file, break a single
// member and compare the start of the error text. The statistics tests build mob data by hand on
// top of a small save service whose lists they can inspect afterwards. Because the refusal cases
// start from GreenSpider.json and Location01_Forest.json, a change to those two files can break
// tests that never name the changed value.
const std::filesystem::path kContent = SG_CONTENT_DIR_FOR_TESTS;

// A file that cannot be opened gives an empty string, which makes parse throw, so a wrong path
// fails the test instead of yielding an empty object.
nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return nlohmann::json::parse(s.str());
}

TEST(EnemyContent, ShippedFilesLoadCleanAndUseEveryAction) {
    const EnemyContentLoadResult loaded = EnemyContentLoader::LoadAll(kContent);
    // Reports each loading error as its own failure and carries on, so one run lists them all.
    for (const auto& e : loaded.errors) ADD_FAILURE() << e;
    // The counts are asserted because the lines below index into these lists.
    ASSERT_EQ(loaded.ordinary.size(), 10u);
    ASSERT_EQ(loaded.bosses.size(), 1u);
    EXPECT_EQ(loaded.bosses[0]->MobType(), MobType::ForestBoss);
    ASSERT_EQ(loaded.locations.size(), 2u);
    EXPECT_EQ(loaded.locations[0]->LocationType(), LocationType::Location01_Forest);
    EXPECT_EQ(loaded.locations[1]->LocationType(), LocationType::Location02_Swamp);

    // Gathers the actions of all ordinary mobs, on attack and after death, and the boss's actions
    // after death, to find any kind of action that no shipped mob uses.
    std::set<ActionType> used;
    bool healer = false;
    for (const auto& data : loaded.ordinary) {
        for (const auto& a : data->ActionAfterDeads()) used.insert(a.ActionType);
        for (const auto& a : data->ActionAttacks()) used.insert(a.ActionType);
        // Negative damage heals the hero, and at least one shipped mob has to do that.
        healer = healer || data->Damage() < 0;
        // A hero hit deals about 10: ordinary mobs take one to three.
        EXPECT_GE(data->Stats().maxHealth, 10) << data->MobName();
        EXPECT_LE(data->Stats().maxHealth, 30) << data->MobName();
    }
    for (const auto& a : loaded.bosses[0]->ActionAfterDeads()) used.insert(a.ActionType);
    // Walks the enum by number from 1, so it relies on GetPoisonDamage being the last value to
    // check and on the values having no gaps. Value 0 is left out.
    for (int t = 1; t <= static_cast<int>(ActionType::GetPoisonDamage); ++t)
        EXPECT_TRUE(used.count(static_cast<ActionType>(t))) << ToString(static_cast<ActionType>(t));
    EXPECT_TRUE(healer);

    // Both locations have their boss and something to send from the first second.
    for (const auto& location : loaded.locations) {
        EXPECT_FALSE(location->BossEnemyDatas().empty());
        EXPECT_GT(location->LocationTarget(), 0);
    }
}

/// A valid mob file to break one member at a time.
nlohmann::json ValidMob() {
    // The cases index into this file: it needs a first action after death to replace, and a second
    // one of type GetPoisonDamage to take the effect from.
    return ReadJson(kContent / "mobs" / "GreenSpider.json");
}

TEST(EnemyContent, RefusesBadMobFilesWithFileFieldAndProblem) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> change;
        // Only the beginning of the expected error; the loader may add details after it.
        const char* line;
    };
    const std::vector<Case> cases = {
        {"not the file's kind", [](auto& j) { j["mobType"] = "Snail"; },
         "GreenSpider.json: mobType: \"Snail\" is not the kind this file is named after"},
        {"unknown kind", [](auto& j) { j["mobType"] = "Dragon"; },
         "GreenSpider.json: mobType: unknown name \"Dragon\""},
        {"missing member", [](auto& j) { j.erase("damage"); }, "GreenSpider.json: damage: missing"},
        {"wrong type", [](auto& j) { j["killReward"] = "lots"; },
         "GreenSpider.json: killReward: wrong type: expected a whole number, found string"},
        {"zero divider", [](auto& j) { j["xColliderDivider"] = 0; },
         "GreenSpider.json: xColliderDivider: must be above 0"},
        {"negative divider", [](auto& j) { j["yColliderDivider"] = -2; },
         "GreenSpider.json: yColliderDivider: must be above 0"},
        {"no health", [](auto& j) { j["stats"]["maxHealth"] = 0; },
         "GreenSpider.json: stats.maxHealth: must be above 0"},
        {"no spawn group",
         [](auto& j) {
             // Turns off each group the file lists, whatever their names, because a single one
             // left on would make the mob valid.
             for (auto& [k, v] : j["spawnPointPosition"].items()) v = false;
         },
         "GreenSpider.json: spawnPointPosition: no spawn-point group allowed"},
        {"effect action without effect",
         [](auto& j) { j["actionAfterDeads"][1]["InfluenceEffect"] = ""; },
         "GreenSpider.json: actionAfterDeads[1].InfluenceEffect: GetPoisonDamage needs an effect"},
        {"attack action that does nothing",
         [](auto& j) {
             // The braces build an array with one object in it: each inner pair starts with a
             // string, so the JSON library reads the list of pairs as an object.
             j["actionAttacks"] = nlohmann::json::array(
                 {{{"ActionType", "GetHeal"}, {"ActionTarget", "Hero"}, {"Value", 1}}});
         },
         "GreenSpider.json: actionAttacks[0].ActionType: GetHeal does nothing on attack"},
        {"heal of nothing",
         [](auto& j) {
             // Replaces the whole first entry, leaving out the target and the effect, and the
             // expected complaint is still about the value.
             j["actionAfterDeads"][0] = {{"ActionType", "GetHeal"}, {"Value", 0}};
         },
         "GreenSpider.json: actionAfterDeads[0].Value: a heal must be above 0"},
        {"boss without its timing", [](auto& j) { j["dataKind"] = "Boss"; },
         "GreenSpider.json: rebornTime: missing"},
        {"not an object", [](auto& j) { j = nlohmann::json::array(); },
         "GreenSpider.json: (file): wrong type"},
    };
    for (const auto& c : cases) {
        // Reads the file again for each case, so one case's damage does not carry over into the
        // next.
        nlohmann::json j = ValidMob();
        c.change(j);
        std::string error;
        EXPECT_EQ(EnemyContentLoader::ParseMob(j.dump(), "GreenSpider.json", &error), nullptr)
            << c.what;
        // Searching backwards from position 0 can only match at the very start, so this compares
        // the prefix.
        EXPECT_EQ(error.rfind(c.line, 0), 0u) << c.what << "\n  got: " << error;
    }
    std::string error;
    // Text that is not JSON has no field to blame, so the error names the file as a whole.
    EXPECT_EQ(EnemyContentLoader::ParseMob("{ broken", "GreenSpider.json", &error), nullptr);
    EXPECT_EQ(error.rfind("GreenSpider.json: (file): not valid JSON", 0), 0u) << error;
}

TEST(EnemyContent, RefusesLocationsThatNameUnknownKindsOrCannotSpawn) {
    // A location names its mobs, so the parser needs the loaded kinds. ForestBoss and Snail both
    // exist but in the other list, which is what the first two cases rely on.
    const EnemyContentLoadResult loaded = EnemyContentLoader::LoadAll(kContent);
    struct Case {
        std::function<void(nlohmann::json&)> change;
        const char* line;
    };
    const std::vector<Case> cases = {
        {[](auto& j) { j["enemySpawnParameters"][1]["mobsAsset"] = "ForestBoss"; },
         "Location01_Forest.json: enemySpawnParameters[1].mobsAsset: \"ForestBoss\" is not a "
         "loaded ordinary kind"},
        {[](auto& j) { j["bossEnemyDatas"][0] = "Snail"; },
         "Location01_Forest.json: bossEnemyDatas[0]: \"Snail\" is not a loaded boss kind"},
        {[](auto& j) { j["locationTarget"] = -1; },
         "Location01_Forest.json: locationTarget: must be at least 0"},
        // Weights count by their integer part: 0.9 can never be drawn.
        {[](auto& j) {
             // Only entries available from the start (firstEnter 0) are weakened. A weight of 0.9
             // counts as 0, so nothing is left to draw at that moment even if later entries keep
             // their weight.
             for (auto& e : j["enemySpawnParameters"])
                 if (e["firstEnter"] == 0) e["spawnChance"] = 0.9;
         },
         "Location01_Forest.json: enemySpawnParameters: no entry can be drawn at the start"},
        {[](auto& j) { j["locationType"] = "Location02_Swamp"; },
         "Location01_Forest.json: locationType: \"Location02_Swamp\" is not the location"},
    };
    for (const auto& c : cases) {
        nlohmann::json j = ReadJson(kContent / "locations" / "Location01_Forest.json");
        c.change(j);
        std::string error;
        EXPECT_EQ(EnemyContentLoader::ParseLocation(j.dump(), "Location01_Forest.json",
                                                    loaded.ordinary, loaded.bosses, &error),
                  nullptr);
        EXPECT_EQ(error.rfind(c.line, 0), 0u) << error;
    }
}

TEST(EnemyContent, OneBadFileLeavesTheOthersLoaded) {
    const auto dir = std::filesystem::temp_directory_path() / "sg_enemy_content_test";
    // Clears what an earlier run may have left, since a failed assertion below returns before the
    // final clean-up. A folder that does not exist is no error here.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "mobs");
    std::filesystem::create_directories(dir / "locations");
    std::filesystem::copy_file(kContent / "mobs" / "Snail.json", dir / "mobs" / "Snail.json");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // loading. An empty array is valid JSON but not a mob, so the refusal is about its type, not
    // its syntax.
    std::ofstream(dir / "mobs" / "Wisp.json") << "[]";
    const EnemyContentLoadResult loaded = EnemyContentLoader::LoadAll(dir);
    ASSERT_EQ(loaded.ordinary.size(), 1u);
    EXPECT_EQ(loaded.ordinary[0]->MobType(), MobType::Snail);
    ASSERT_EQ(loaded.errors.size(), 1u);
    // Loading from a folder puts the full path in front of the error, where the parse tests above
    // see just the name they passed in.
    EXPECT_TRUE(loaded.errors[0].starts_with((dir / "mobs" / "Wisp.json").string() + ": (file):"))
        << loaded.errors[0];
    std::filesystem::remove_all(dir);
}

/// The statistics record as the save service keeps it: lists shared with whoever reads them.
struct StatisticsSave : ISaveService {
    StatisticsData statistics;
    Notification<> loaded;
    // A member because PlayerID returns a reference, which needs something that outlives the call.
    std::string id = "test";
    Notification<>& OnDataLoadedFinishEvent() override { return loaded; }
    HeroesData LocalHeroesData() const override { return {}; }
    ResourcesData LocalResourcesData() const override { return {}; }
    ItemsData LocalItemsData() const override { return {}; }
    InventoryData LocalInventoryData() const override { return {}; }
    // Hands out a copy of the record, but the lists inside are reached through pointers that the
    // copy shares, so kills added by a mob show up in this object's own field.
    StatisticsData LocalStatisticsData() const override { return statistics; }
    const std::string& PlayerID() override { return id; }
    // Stores nothing and returns its argument, so the tests can only see changes made through the
    // shared lists.
    const ISavingData& SaveData(const ISavingData& data) override { return data; }
};

// Counts how often a mob's data announces a change.
struct UpdateCounter {
    int raised = 0;
    void OnUpdate() { ++raised; }
};

TEST(EnemyStatistics, KillsGrowTheKindAndTheTotalAlikeAndRaiseOnce) {
    StatisticsSave save;
    save.statistics.MobKillStatisticsSaveDatas->push_back({"Snail", 4});
    // The spider is second in the list, so it has to be found by its name and not by its position.
    save.statistics.MobKillStatisticsSaveDatas->push_back({"GraySpider", 7});
    save.statistics.TotalMobKillAmountSaveData->TotalMobKill = 11;

    EnemyDataContent c;
    c.mobType = MobType::GraySpider;
    OrdinaryEnemyData spider(c);
    spider.Construct(&save);
    // Fills the cached count from the saved list: 7 for the spider.
    spider.UpdateEnemy(*save.statistics.TotalMobKillAmountSaveData,
                       *save.statistics.MobKillStatisticsSaveDatas);
    EXPECT_EQ(spider.DeathsAmountFromPlayerCache(), 7);

    UpdateCounter counter;
    spider.EnemyOnUpdateEvent.Add(&counter, &UpdateCounter::OnUpdate);
    spider.AddStatistics(1);
    // One call updates both the kind's count and the total, but listeners hear of it once.
    EXPECT_EQ(counter.raised, 1);
    spider.AddStatistics(1);
    EXPECT_EQ(counter.raised, 2);

    // Two kills take the kind from 7 to 9 and the total from 11 to 13, while the Snail's 4 stays
    // as it was.
    EXPECT_EQ(spider.DeathAmountsFromPlayer(), 9);
    EXPECT_EQ((*save.statistics.MobKillStatisticsSaveDatas)[1].DeathsAmount, 9);
    EXPECT_EQ((*save.statistics.MobKillStatisticsSaveDatas)[0].DeathsAmount, 4);
    EXPECT_EQ(save.statistics.TotalMobKillAmountSaveData->TotalMobKill, 13);
}

TEST(EnemyStatistics, AKindWithoutRecordStillCountsItsKills) {
    StatisticsSave save;
    save.statistics.MobKillStatisticsSaveDatas->push_back({"Snail", 4});
    // The saved list holds no ForestBoss, so there is no entry for this data to update.
    BossEnemyData boss(EnemyDataContent{.mobType = MobType::ForestBoss}, 20, 1);
    boss.Construct(&save);
    UpdateCounter counter;
    boss.EnemyOnUpdateEvent.Add(&counter, &UpdateCounter::OnUpdate);
    boss.AddStatistics(1);
    EXPECT_EQ(counter.raised, 1);
    EXPECT_EQ(boss.DeathAmountsFromPlayer(), 1);
    EXPECT_EQ(save.statistics.TotalMobKillAmountSaveData->TotalMobKill, 1);
    // The list keeps its single Snail entry: the kill goes into the cache and the total, and no
    // new record is appended.
    EXPECT_EQ(save.statistics.MobKillStatisticsSaveDatas->size(), 1u);

    // No save service at all (a menu-less test run): the cache still counts.
    OrdinaryEnemyData loose(EnemyDataContent{});
    loose.AddStatistics(2);
    EXPECT_EQ(loose.DeathAmountsFromPlayer(), 2);
}

TEST(EnemyContent, CatalogFindsKindsAndLocationsByType) {
    EnemyContentCatalog catalog(EnemyContentLoader::LoadAll(kContent));
    ASSERT_NE(catalog.GetOrdinaryEnemyDataByType(MobType::GraySpider), nullptr);
    // ForestBoss is loaded, but as a boss, so a search among the ordinary kinds gives null.
    EXPECT_EQ(catalog.GetOrdinaryEnemyDataByType(MobType::ForestBoss), nullptr);
    ASSERT_NE(catalog.GetLocationData(LocationType::Location02_Swamp), nullptr);
    // No location file describes the shop, and an unmatched type gives null as well.
    EXPECT_EQ(catalog.GetLocationData(LocationType::Shop), nullptr);
}

}  // namespace
}  // namespace sg::test
