// The save service over the in-memory database: player id, a new player's nodes, stored data,
// saving on hero changes, erase.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "core/DebugService.h"
#include "core/GlobalEventService.h"
#include "data/HeroAsset.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/log/MemoryLogSink.h"
#include "platform/log/PlatformLog.h"
#include "platform/storage/JsonCodec.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "services/MemorySaveService.h"

using namespace sg;
using Source = ISavingData::SavingSource;
using Node = ISavingData::SavingData;

namespace {

// Runs the save service through a player's life with storage held in memory. SetUp gives the
// service two heroes and the names of items, resources and mobs, from which it builds default
// records. Tests then load, change a hero or plant stored text, and look at the result both in the
// stored JSON and in the hero objects. Heroes are shared state: loading writes into them and their
// changes flow back into storage. SetHeroes and SetContentNames must come before a load, and
// stored paths contain the player id, so a path taken before an erase names the old player.
std::shared_ptr<HeroAsset> MakeHero(PlayerType type) {
    HeroAssetContent content;
    content.playerType = type;
    content.statsValues = StatsValues(100.0f, 20);
    return std::make_shared<HeroAsset>(content);
}

class MemorySaveServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The event service is global and outlives a single test. It is cleared before the debug
        // service is created, so nothing that service registers is lost.
        GlobalEventService::Clear();
        world.CreateObject("debug").AddComponent<DebugService>().SetDebugMode(true);
        save = std::make_unique<MemorySaveService>(preferences, random);
        save->SetHeroes(heroes);
        save->SetContentNames({"GreaterHealingPotion", "PotionOfSpeed", "Bomb"}, {"Gold"},
                              {"YellowButterfly", "Snail"});
    }
    void TearDown() override { GlobalEventService::Clear(); }

    // A missing node comes back as empty text, so a comparison with expected JSON fails in the
    // ordinary way instead of throwing.
    std::string Stored(Node node) {
        return save->NodeJson(save->NodePath(Source::Users, node)).value_or("");
    }

    platform::World world;
    platform::MemoryLogSink sink;
    platform::ScopedLogSink scoped{sink};
    platform::MemoryPreferenceStore preferences;
    // A fixed seed makes the generated player id the same from run to run.
    platform::Random random{11};
    std::vector<std::shared_ptr<HeroAsset>> heroes{MakeHero(PlayerType::Ashmo),
                                                   MakeHero(PlayerType::Mushembo)};
    // Declared last so that it is destroyed first, while the preferences, random source and heroes
    // it was given still exist.
    std::unique_ptr<MemorySaveService> save;
};

TEST_F(MemorySaveServiceTest, PlayerIdIsADigitAnUnderscoreAndSixDigitsAndIsKept) {
    const std::string id = save->PlayerID();
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9]_[0-9]{6}"))) << id;
    EXPECT_EQ(preferences.GetString("PLAYER_ID"), id);
    // A different seed, so an id that was generated again instead of read back would almost surely
    // differ.
    platform::Random other{99};
    MemorySaveService restarted(preferences, other);
    EXPECT_EQ(restarted.PlayerID(), id);
}

TEST_F(MemorySaveServiceTest, NewPlayerGetsEveryNodeWrittenWithDefaults) {
    int finished = 0;
    // Subscribed before the load, because the event is raised during StartupLoad and a later
    // listener would miss it.
    save->OnDataLoadedFinishEvent().Add(this, "finished", [&] { ++finished; });
    save->StartupLoad();

    EXPECT_EQ(finished, 1);
    // The stored text is compared whole, so field order and number format (50.0, not 50) are part
    // of the check. Changing the serialisation breaks these expectations even when the values are
    // right.
    EXPECT_EQ(Stored(Node::Resources),
              R"({"resourcesSaveDatas":[{"resourceType":"Gold","amount":50.0}]})");
    EXPECT_EQ(Stored(Node::Items),
              R"({"itemsSaveDatas":[{"itemName":"GreaterHealingPotion","amount":3,"isNew":false},)"
              R"({"itemName":"PotionOfSpeed","amount":0,"isNew":false},)"
              R"({"itemName":"Bomb","amount":3,"isNew":false}]})");
    // Three empty slots, written as the string "null" and not as a JSON null.
    EXPECT_EQ(Stored(Node::Inventory),
              R"({"InventorySaveDatas":[{"inventoryElement":"null"},{"inventoryElement":"null"},)"
              R"({"inventoryElement":"null"}]})");
    EXPECT_EQ(
        Stored(Node::Statistics),
        R"({"TotalMobKillAmountSaveData":{"TotalMobKill":0},"MobKillStatisticsSaveDatas":)"
        R"([{"MobType":"YellowButterfly","DeathsAmount":0},{"MobType":"Snail","DeathsAmount":0}]})");
    // With nothing stored, the first hero in the list becomes the current one and is owned; the
    // second starts unowned at level 1.
    EXPECT_TRUE(heroes[0]->IsCurrent());
    EXPECT_TRUE(heroes[0]->IsPurchased());
    EXPECT_FALSE(heroes[1]->IsPurchased());
    EXPECT_EQ(heroes[1]->CurrentLevel(), 1);
    EXPECT_EQ(heroes[1]->Level(), 1);
    EXPECT_EQ(heroes[1]->MaxExpValue(), 50u);
    // The fetched value is logged: a new player has none yet.
    EXPECT_TRUE(sink.Contains("Load Task Completed with null"));
}

TEST_F(MemorySaveServiceTest, HeroChangesOfANewPlayerReachTheStoredHeroes) {
    save->StartupLoad();
    heroes[1]->SetPurchased(true);
    // Level 1 needs 50 experience, so this amount exactly fills the bar and must lift the hero to
    // level 2.
    heroes[1]->AddExperience(50);
    heroes[1]->SetCurrent();

    // No save call is made before this: the changes above must have reached storage through the
    // hero's own update events.
    HeroesData stored;
    ASSERT_TRUE(platform::FromJson(Stored(Node::Heroes), stored));
    EXPECT_EQ(stored.currentHero->currentPlayerType, "Mushembo");
    const auto& entry = (*stored.heroesSaveDatas)[1];
    EXPECT_TRUE(entry.isPurchased);
    EXPECT_EQ(entry.currentLevel, 2);

    // The next load (a scene change) starts from what was written, not from the defaults.
    save->LoadData(Source::Users);
    EXPECT_EQ(heroes[1]->Level(), 2);
    EXPECT_TRUE(heroes[1]->IsCurrent());
}

TEST_F(MemorySaveServiceTest, StoredDataIsReconciledOnlyWhereTheRulesSay) {
    const std::string user = "Users/" + save->PlayerID() + "/";
    // Two of the three stored heroes are not in the game's list, and Mushembo is missing. Three
    // entries therefore become two: Ashmo keeps level 4, the strangers go, and Mushembo is added
    // as new.
    save->SetNodeJson(user + "Heroes",
                      R"({"currentHero":{"currentPlayerType":"Ashmo"},"heroesSaveDatas":[)"
                      R"({"index":0,"playerType":"Ashmo","isPurchased":true,"currentLevel":4},)"
                      R"({"playerType":"Mushmando"},{"playerType":"Mushnibal"}]})");
    save->SetNodeJson(user + "Resources", R"({"resourcesSaveDatas":[]})");
    // Has the total but no list per mob, so the total of 7 must survive while the list is filled
    // in with zeros.
    save->SetNodeJson(user + "Statistics", R"({"TotalMobKillAmountSaveData":{"TotalMobKill":7}})");
    save->SetNodeJson(user + "Items", "not json");
    const auto load = save->LoadData(Source::Users);
    // The task is already complete on return, so the test can look at the results without waiting
    // or stepping the world.
    ASSERT_TRUE(load.IsCompleted() && !load.IsFaulted());
    EXPECT_TRUE(load.Result().Exists());

    HeroesData stored;
    ASSERT_TRUE(platform::FromJson(Stored(Node::Heroes), stored));
    ASSERT_EQ(stored.heroesSaveDatas->size(), 2u);
    EXPECT_EQ((*stored.heroesSaveDatas)[0].currentLevel, 4);
    EXPECT_EQ((*stored.heroesSaveDatas)[1].playerType, "Mushembo");
    EXPECT_TRUE((*stored.heroesSaveDatas)[1].IsNew);
    EXPECT_EQ(heroes[0]->Level(), 4);
    // Stored resources and statistics keep their values; a kind they lack gets an empty entry
    // (a resource at 0, not a new player's 50 gold), so nothing it gains later is lost.
    EXPECT_EQ(Stored(Node::Resources),
              R"({"resourcesSaveDatas":[{"resourceType":"Gold","amount":0.0}]})");
    EXPECT_EQ(save->LocalStatisticsData().TotalMobKillAmountSaveData->TotalMobKill, 7);
    EXPECT_EQ(
        Stored(Node::Statistics),
        R"({"TotalMobKillAmountSaveData":{"TotalMobKill":7},"MobKillStatisticsSaveDatas":)"
        R"([{"MobType":"YellowButterfly","DeathsAmount":0},{"MobType":"Snail","DeathsAmount":0}]})");
    // A damaged node is kept aside by the database and replaced by a new player's record.
    EXPECT_EQ((*save->LocalItemsData().itemsSaveDatas)[0].amount, 3);
    ASSERT_EQ(save->MemoryDatabase().StoredRows().Aside().size(), 1u);
    EXPECT_EQ(save->MemoryDatabase().StoredRows().Aside()[0].json, "not json");
}

TEST_F(MemorySaveServiceTest, EraseStartsOverUnderANewId) {
    save->StartupLoad();
    // Gives the hero something to lose, so the zero experience checked after the erase shows a
    // real reset.
    heroes[0]->AddExperience(10);
    // Taken before the erase, because afterwards NodePath answers with the new id and the old
    // place could no longer be named.
    const std::string oldHeroes = save->NodePath(Source::Users, Node::Heroes);
    save->EraseSave(Source::Users);

    EXPECT_FALSE(save->NodeJson(oldHeroes));
    const std::string newHeroes = save->NodePath(Source::Users, Node::Heroes);
    EXPECT_NE(newHeroes, oldHeroes);
    // Must come before the load below, which writes a new player's records under the new id and
    // would make the source exist.
    EXPECT_FALSE(save->SavingSourceExists(Source::Users));
    // The result describes what was fetched, which was nothing, even though the same load then
    // writes defaults; the last check finds them.
    EXPECT_FALSE(save->LoadData(Source::Users).Result().Exists());
    EXPECT_FLOAT_EQ(heroes[0]->CurrentExpValue(), 0.0f);
    EXPECT_TRUE(save->NodeJson(newHeroes));
}

TEST_F(MemorySaveServiceTest, AGoneServiceIsNoLongerCalledByTheHeroes) {
    save->StartupLoad();
    // The heroes are shared pointers held by the fixture, so they outlive the service and can
    // still raise their events.
    save.reset();
    heroes[0]->HeroOnUpdate.Raise();  // must not reach the destroyed service
    SUCCEED();
}

}  // namespace
