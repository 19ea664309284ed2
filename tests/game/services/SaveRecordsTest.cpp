// The five save records: their JSON form, reading damaged or partial records, node names, and a
// new player's defaults and their reconciliation with the content.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/storage/JsonCodec.h"
#include "services/SaveDefaults.h"

using namespace sg;

namespace {

// Parses into a freshly built record and writes it out again, so absent members show up with their
// defaults and the text takes the writer's order and spacing. A parse failure is reported but does
// not stop the test; the function then returns whatever the record holds.
template <class Record>
std::string RoundTrip(const std::string& json) {
    Record record;
    std::string error;
    EXPECT_TRUE(platform::FromJson(json, record, &error)) << error;
    return platform::ToJson(record);
}

TEST(SaveRecords, WriteEveryMemberInOrderAndReadBackTheSame) {
    HeroesData heroes;
    // The nested records and lists are reached through pointers that a default-built record
    // already fills, so they can be used without creating them first.
    heroes.currentHero->currentPlayerType = "Mushembo";
    HeroesSaveData hero;
    hero.index = 2;
    hero.playerType = "Mushembo";
    hero.isPurchased = true;
    hero.currentLevel = 7;
    hero.currentExpValue = 12.5f;
    // One branch with index 1, learned, holding two skills: 0 is used and 1 is not. Opposite flags
    // show that each skill keeps its own value.
    hero.treeSkillData->treeSkillBranchDatas.push_back(
        {1, true, {TreeSkillBranchSkillData{0, true}, TreeSkillBranchSkillData{1, false}}});
    hero.IsNew = true;
    heroes.heroesSaveDatas->push_back(hero);

    ItemsData items;
    items.itemsSaveDatas->push_back(ItemsSaveData("Bomb"));
    items.itemsSaveDatas->back().amount = 3;
    ResourcesData resources;
    resources.resourcesSaveDatas->push_back({"Gold", 50.5f});
    StatisticsData statistics;
    statistics.TotalMobKillAmountSaveData->TotalMobKill = 9;
    statistics.MobKillStatisticsSaveDatas->push_back({"Snail", 4});

    // These texts pin the stored format exactly, including uneven spellings such as `IsNew` for
    // heroes and `isNew` for items. Renaming a member would make existing records lose its value,
    // because the reader gives a missing member its default.
    const std::string heroesJson =
        R"({"currentHero":{"currentPlayerType":"Mushembo"},"heroesSaveDatas":[{"index":2,)"
        R"("playerType":"Mushembo","isPurchased":true,"currentLevel":7,"currentExpValue":12.5,)"
        R"("treeSkillData":{"treeSkillBranchDatas":[{"branchIndex":1,"branchLearned":true,)"
        R"("branchSkills":[{"branchSkillIndex":0,"isBranchSkillUsed":true},)"
        R"({"branchSkillIndex":1,"isBranchSkillUsed":false}]}]},"IsNew":true}]})";
    const std::string itemsJson =
        R"({"itemsSaveDatas":[{"itemName":"Bomb","amount":3,"isNew":false}]})";
    const std::string resourcesJson =
        R"({"resourcesSaveDatas":[{"resourceType":"Gold","amount":50.5}]})";
    // The three slots hold the word "null" as a string, not a JSON null.
    const std::string inventoryJson =
        R"({"InventorySaveDatas":[{"inventoryElement":"null"},{"inventoryElement":"null"},)"
        R"({"inventoryElement":"null"}]})";
    const std::string statisticsJson =
        R"({"TotalMobKillAmountSaveData":{"TotalMobKill":9},)"
        R"("MobKillStatisticsSaveDatas":[{"MobType":"Snail","DeathsAmount":4}]})";

    // Writing is compared with literal text first, because a round trip alone would not notice a
    // member name that is wrong in both directions.
    EXPECT_EQ(platform::ToJson(heroes), heroesJson);
    EXPECT_EQ(platform::ToJson(items), itemsJson);
    EXPECT_EQ(platform::ToJson(resources), resourcesJson);
    EXPECT_EQ(platform::ToJson(SaveDefaults::NewPlayerInventoryData()), inventoryJson);
    EXPECT_EQ(platform::ToJson(statistics), statisticsJson);

    EXPECT_EQ(RoundTrip<HeroesData>(heroesJson), heroesJson);
    EXPECT_EQ(RoundTrip<ItemsData>(itemsJson), itemsJson);
    EXPECT_EQ(RoundTrip<ResourcesData>(resourcesJson), resourcesJson);
    EXPECT_EQ(RoundTrip<InventoryData>(inventoryJson), inventoryJson);
    EXPECT_EQ(RoundTrip<StatisticsData>(statisticsJson), statisticsJson);
    // Member order in the stored text does not matter to the reader.
    EXPECT_EQ(RoundTrip<ItemsData>(R"({"itemsSaveDatas":[{"isNew":false,"amount":3,)"
                                   R"("itemName":"Bomb"}]})"),
              itemsJson);
}

TEST(SaveRecords, MissingMembersTakeTheirDefaults) {
    // Even an empty object yields a complete record: nested records are present and lists are
    // empty rather than null.
    EXPECT_EQ(RoundTrip<HeroesData>("{}"),
              R"({"currentHero":{"currentPlayerType":""},"heroesSaveDatas":[]})");
    // A hero entry without a level reads as level 1, the level every hero starts at.
    EXPECT_EQ(RoundTrip<HeroesData>(R"({"heroesSaveDatas":[{"playerType":"Ashmo"}]})"),
              R"({"currentHero":{"currentPlayerType":""},"heroesSaveDatas":[{"index":0,)"
              R"("playerType":"Ashmo","isPurchased":false,"currentLevel":1,)"
              R"("currentExpValue":0.0,"treeSkillData":{"treeSkillBranchDatas":[]},)"
              R"("IsNew":false}]})");
    // Defaults are filled in at every depth. The empty branch gets index 0, not learned and no
    // skills, while the hero entry around it still gets level 1.
    EXPECT_EQ(RoundTrip<HeroesData>(
                  R"({"heroesSaveDatas":[{"treeSkillData":{"treeSkillBranchDatas":[{}]}}]})"),
              R"({"currentHero":{"currentPlayerType":""},"heroesSaveDatas":[{"index":0,)"
              R"("playerType":"","isPurchased":false,"currentLevel":1,"currentExpValue":0.0,)"
              R"("treeSkillData":{"treeSkillBranchDatas":[{"branchIndex":0,)"
              R"("branchLearned":false,"branchSkills":[]}]},"IsNew":false}]})");
    EXPECT_EQ(RoundTrip<ItemsData>(R"({"itemsSaveDatas":[{"itemName":"Bomb"}]})"),
              R"({"itemsSaveDatas":[{"itemName":"Bomb","amount":0,"isNew":false}]})");
    // Resource amounts are floating point and print as 0.0, whereas item amounts are whole numbers
    // and print as 0.
    EXPECT_EQ(RoundTrip<ResourcesData>(R"({"resourcesSaveDatas":[{}]})"),
              R"({"resourcesSaveDatas":[{"resourceType":"","amount":0.0}]})");
    // A slot without its member reads as an empty string, not as the "null" that a new player's
    // slots hold, so code reading slots can meet both.
    EXPECT_EQ(RoundTrip<InventoryData>(R"({"InventorySaveDatas":[{}]})"),
              R"({"InventorySaveDatas":[{"inventoryElement":""}]})");
    EXPECT_EQ(RoundTrip<StatisticsData>("{}"),
              R"({"TotalMobKillAmountSaveData":{"TotalMobKill":0},)"
              R"("MobKillStatisticsSaveDatas":[]})");
}

TEST(SaveRecords, NodeNamesAreTheEnumerationNames) {
    struct Case {
        // The table holds references, so the five records are named locals that outlive it.
        const ISavingData& record;
        const char* node;
    };
    const HeroesData heroes;
    const ItemsData items;
    const ResourcesData resources;
    const InventoryData inventory;
    const StatisticsData statistics;
    for (const Case& c : std::vector<Case>{{heroes, "Heroes"},
                                           {items, "Items"},
                                           {resources, "Resources"},
                                           {inventory, "Inventory"},
                                           {statistics, "Statistics"}}) {
        EXPECT_EQ(ToString(c.record.GetSavingData()), c.node);
        EXPECT_EQ(ToString(c.record.GetSavingSource()), "Users");
        ISavingData::SavingData parsed{};
        // Fatal, because `parsed` starts as a zero value that could equal the expected one even if
        // nothing had been parsed.
        ASSERT_TRUE(FromString(c.node, parsed));
        EXPECT_EQ(parsed, c.record.GetSavingData());
    }
    ISavingData::SavingSource source{};
    EXPECT_TRUE(FromString("Users", source));
    // Names must match exactly: case counts here, and below a mere beginning such as "Hero" is not
    // accepted for "Heroes".
    EXPECT_FALSE(FromString("users", source));
    ISavingData::SavingData data{};
    EXPECT_FALSE(FromString("Hero", data));
    // Pins the numeric value as well, so inserting an enumerator ahead of Statistics or reordering
    // them fails here.
    EXPECT_EQ(static_cast<int>(ISavingData::SavingData::Statistics), 4);
}

TEST(SaveDefaultsTest, NewPlayerStartsWithAshmoFiftyGoldAndStarterItems) {
    // The lists are positional: heroes, items, resources, then mobs.
    const PlayerSaveRecords records = SaveDefaults::NewPlayerRecords(
        {{"Mushembo", "Ashmo", "Mushmando"},
         {"HealingPotion", "GreaterHealingPotion", "EnergyPotion", "Bomb"},
         {"Gold"},
         {"YellowButterfly", "Snail"}});
    // Each index is the hero's place in the content list. Ashmo is picked by name, not by
    // position: it stands second here, yet it is the current hero and the only purchased one. No
    // hero of a new player is marked new.
    EXPECT_EQ(platform::ToJson(records.heroes),
              R"({"currentHero":{"currentPlayerType":"Ashmo"},"heroesSaveDatas":[)"
              R"({"index":0,"playerType":"Mushembo","isPurchased":false,"currentLevel":1,)"
              R"("currentExpValue":0.0,"treeSkillData":{"treeSkillBranchDatas":[]},"IsNew":false},)"
              R"({"index":1,"playerType":"Ashmo","isPurchased":true,"currentLevel":1,)"
              R"("currentExpValue":0.0,"treeSkillData":{"treeSkillBranchDatas":[]},"IsNew":false},)"
              R"({"index":2,"playerType":"Mushmando","isPurchased":false,"currentLevel":1,)"
              R"("currentExpValue":0.0,"treeSkillData":{"treeSkillBranchDatas":[]},)"
              R"("IsNew":false}]})");
    // Starter amounts also go by name: the first item gets 0 and the other three get 3 each.
    EXPECT_EQ(platform::ToJson(records.items),
              R"({"itemsSaveDatas":[{"itemName":"HealingPotion","amount":0,"isNew":false},)"
              R"({"itemName":"GreaterHealingPotion","amount":3,"isNew":false},)"
              R"({"itemName":"EnergyPotion","amount":3,"isNew":false},)"
              R"({"itemName":"Bomb","amount":3,"isNew":false}]})");
    EXPECT_EQ(platform::ToJson(records.resources),
              R"({"resourcesSaveDatas":[{"resourceType":"Gold","amount":50.0}]})");
    // Each mob of the content gets an entry at zero from the start, in content order.
    EXPECT_EQ(platform::ToJson(records.statistics),
              R"({"TotalMobKillAmountSaveData":{"TotalMobKill":0},"MobKillStatisticsSaveDatas":)"
              R"([{"MobType":"YellowButterfly","DeathsAmount":0},)"
              R"({"MobType":"Snail","DeathsAmount":0}]})");
    // Every tree is its own object: learning a talent of one hero must not teach another.
    EXPECT_NE((*records.heroes.heroesSaveDatas)[0].treeSkillData,
              (*records.heroes.heroesSaveDatas)[1].treeSkillData);
}

TEST(SaveDefaultsTest, StoredRecordsFollowTheContent) {
    // The two dropped heroes stand next to each other, which catches a removal loop that skips the
    // entry after an erased one. Mushembo moves from position 3 to 1 and must bring its level 5
    // along.
    HeroesData heroes = SaveDefaults::NewPlayerHeroesData({"Ashmo", "Gone1", "Gone2", "Mushembo"});
    (*heroes.heroesSaveDatas)[3].currentLevel = 5;
    SaveDefaults::ReconcileHeroesData(heroes, {"Ashmo", "Mushembo", "Mushmando"});
    // Fatal, because the entries at 1 and 2 are read next.
    ASSERT_EQ(heroes.heroesSaveDatas->size(), 3u);
    const auto& kept = (*heroes.heroesSaveDatas)[1];
    EXPECT_EQ(kept.playerType, "Mushembo");
    EXPECT_EQ(kept.currentLevel, 5);
    const auto& added = (*heroes.heroesSaveDatas)[2];
    EXPECT_EQ(added.playerType, "Mushmando");
    // The new entry's index is its place in the content list, the third, counted from 0.
    EXPECT_EQ(added.index, 2);
    EXPECT_EQ(added.currentLevel, 1);
    EXPECT_FALSE(added.isPurchased);
    // Unlike the heroes of a brand-new player, one that joins later is flagged as new.
    EXPECT_TRUE(added.IsNew);

    ItemsData items = SaveDefaults::NewPlayerItemsData({"Bomb", "Old", "Older"});
    // Bomb keeps its stored 3. EnergyPotion arrives with 0 although a new player would start with
    // 3: starter amounts are given only when the records are first made, not when content is added
    // later.
    SaveDefaults::ReconcileItemsData(items, {"Bomb", "EnergyPotion"});
    EXPECT_EQ(platform::ToJson(items),
              R"({"itemsSaveDatas":[{"itemName":"Bomb","amount":3,"isNew":false},)"
              R"({"itemName":"EnergyPotion","amount":0,"isNew":true}]})");
}

TEST(SaveDefaultsTest, ACurrentHeroThatLeftTheContentFallsBackToTheDefaultHero) {
    struct Case {
        std::vector<std::string> content;
        std::string expectedCurrent;
    };
    // With Ashmo in the content it wins even from second place. Without it, the first hero of the
    // content, Mushembo, takes over.
    for (const Case& c : std::vector<Case>{{{"Mushembo", "Ashmo"}, "Ashmo"},
                                           {{"Mushembo", "Mushmando"}, "Mushembo"}}) {
        // At this point only Ashmo is purchased. In the second case Ashmo is dropped, so the
        // reconciliation itself has to mark Mushembo as purchased.
        HeroesData heroes = SaveDefaults::NewPlayerHeroesData({"Ashmo", "Mushembo"});
        heroes.currentHero->currentPlayerType = "Mushriple";  // no longer a hero of the game
        SaveDefaults::ReconcileHeroesData(heroes, c.content);
        EXPECT_EQ(heroes.currentHero->currentPlayerType, c.expectedCurrent);
        for (const auto& entry : *heroes.heroesSaveDatas) {
            if (entry.playerType == c.expectedCurrent) {
                // The fallback must also be owned, otherwise the player would be left with a
                // current hero they have not bought.
                EXPECT_TRUE(entry.isPurchased);
            }
        }
    }
}

}  // namespace
