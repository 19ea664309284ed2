// The cloud save over both backends: records surviving a restart on disk, damaged data, erase
// and the change listener, and a load that fails.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <filesystem>
#include <memory>
#include <string>

#include "ReadNode.h"
#include "SaveFixture.h"
#include "platform/cloud/CloudTestSupport.h"
#include "platform/cloud/IRowStore.h"
#include "platform/cloud/MemoryCloudDatabase.h"
#include "platform/cloud/MemoryRowStore.h"
#include "platform/cloud/NodeDatabase.h"
#include "platform/cloud/NodeJson.h"
#include "platform/cloud/sqlite/SqliteCloudDatabase.h"
#include "platform/storage/JsonCodec.h"
#include "platform/storage/TempDir.h"

namespace sg::test {
namespace {

using Source = ISavingData::SavingSource;
using Node = ISavingData::SavingData;

using ScratchDirectory = platform::test::TempDir;

// The tests in this class share the fixture's preferences, random source and log sinks, but make
// the database, the content and the service as locals. The database is declared first, so it is
// destroyed last and is still there while the service goes away.
class SaveServiceTest : public SaveFixture {};

// The end of the inner block is the restart: database, content and service are destroyed and built
// anew. What the second session finds has to come from the directory on disk or from the fixture's
// preferences, which both sessions share.
TEST_F(SaveServiceTest, EveryRecordSurvivesARestartOfTheSqliteDatabase) {
    ScratchDirectory dir;
    std::string heroesBefore, itemsBefore, resourcesBefore, inventoryBefore, statisticsBefore;
    {
        platform::SqliteCloudDatabase db(dir.Path(), storageSink);
        // A database that keeps nothing on disk could not carry records into the second session,
        // so the test stops here instead of failing later with misleading differences.
        ASSERT_TRUE(db.IsPersistent());
        SaveContent content;
        SaveService save(db, preferences, random);
        content.GiveTo(save);
        save.StartupLoad();
        ASSERT_TRUE(save.WaitForStartupLoad());

        // The changes go to the second hero because Ashmo is the one a fresh save makes current. A
        // load that fell back to the defaults would therefore show.
        content.heroes[1]->SetPurchased(true);
        content.heroes[1]->AddExperience(70);
        content.heroes[1]->SetCurrent();
        auto tree = std::make_shared<TreeSkillData>();
        // The nested list holds one true and one false flag, so a flag dropped or defaulted in
        // either direction changes the JSON compared after the restart.
        tree->treeSkillBranchDatas.push_back({2, true, {{0, true}, {1, false}}});
        content.heroes[1]->UpdateSkillTreeData(tree);
        content.items[1]->AddAmount(4);
        content.resources[0]->AddAmount(125, false);
        (*save.LocalInventoryData().InventorySaveDatas)[1].inventoryElement = "Bomb";
        // The slot was edited straight in the local record, which raises no event, so it has to be
        // saved by hand. The asset setters above and the kills below reach the save through their
        // own handlers.
        save.SaveData(save.LocalInventoryData());
        content.mobs[1]->AddStatistics(1);
        content.mobs[1]->AddStatistics(1);

        // Text copies are taken while the first session is alive, because its local records are
        // destroyed with the service at the end of the block.
        heroesBefore = platform::ToJson(save.LocalHeroesData());
        itemsBefore = platform::ToJson(save.LocalItemsData());
        resourcesBefore = platform::ToJson(save.LocalResourcesData());
        inventoryBefore = platform::ToJson(save.LocalInventoryData());
        statisticsBefore = platform::ToJson(save.LocalStatisticsData());
        // No flush: closing the database must finish every write that was started.
    }

    platform::SqliteCloudDatabase db(dir.Path(), storageSink);
    SaveContent content;
    SaveService save(db, preferences, random);
    // The assets have to be handed over before the load starts, since the load pushes the stored
    // records into them.
    content.GiveTo(save);
    save.StartupLoad();
    ASSERT_TRUE(save.WaitForStartupLoad());

    // Comparing whole records as JSON covers all the fields they serialise. The checks on the
    // assets further down prove something else: that the loaded values also reached the heroes,
    // items, resources and mobs.
    EXPECT_EQ(platform::ToJson(save.LocalHeroesData()), heroesBefore);
    EXPECT_EQ(platform::ToJson(save.LocalItemsData()), itemsBefore);
    EXPECT_EQ(platform::ToJson(save.LocalResourcesData()), resourcesBefore);
    EXPECT_EQ(platform::ToJson(save.LocalInventoryData()), inventoryBefore);
    EXPECT_EQ(platform::ToJson(save.LocalStatisticsData()), statisticsBefore);
    EXPECT_TRUE(content.heroes[1]->IsCurrent());
    // The 70 experience levelled the hero up and was the session's last gain: it comes back at
    // level 2 with an empty bar, not with 70 of the 53 that level 2 needs (a free level-up).
    EXPECT_EQ(content.heroes[1]->Level(), 2);
    EXPECT_FLOAT_EQ(content.heroes[1]->ExpValue(), 0.0f);
    // With an empty bar, one point is far from the 53 needed. A level-up here would mean that the
    // old 70 had come back with the record.
    EXPECT_FALSE(content.heroes[1]->AddExperience(1));
    EXPECT_EQ(content.heroes[1]->TreeSkillData()->treeSkillBranchDatas.size(), 1u);
    EXPECT_EQ(content.items[1]->Amount(), 4);
    // A fresh save starts with 50 gold, so the 125 added in the first session make 175.
    EXPECT_FLOAT_EQ(content.resources[0]->Amount(), 175.0f);
    EXPECT_EQ(content.mobs[1]->DeathAmountsFromPlayer(), 2);
    EXPECT_TRUE(save.UserDataSnapshot() && save.UserDataSnapshot()->Exists());
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(ProblemLines().empty()) << ProblemLines().front();
    EXPECT_TRUE(storageReports.empty());
}

/// One damaged node per case: the start-up load still finishes, writes one problem line that
/// names the node, keeps the stored data aside and goes on with what is sound.
struct HostileCase {
    const char* name;
    const char* node;  // below Users/<id>; "" for the player's node itself
    const char* stored;
    bool malformed;  // not JSON: kept aside by the database, else copied under Corrupt/
    // Runs after the load and the checks common to all cases, and looks at what this kind of
    // damage must leave in the local records and in the assets.
    std::function<void(SaveService&, const SaveContent&)> check;
};

// The table runs on the in-memory database and on the server backend (its local store).
class DamagedSaveTest : public SaveFixture,
                        public ::testing::WithParamInterface<platform::test::BackendParam> {};

TEST_P(DamagedSaveTest, DamagedNodesAreReportedKeptAsideAndTheSoundPartIsUsed) {
    const HostileCase cases[] = {
        {"malformed heroes", "Heroes", R"({"currentHero":{"currentPlayerType":"Mushembo"},)", true,
         [](SaveService& save, const SaveContent& c) {
             EXPECT_EQ(save.LocalHeroesData().currentHero->currentPlayerType, "Ashmo");
             EXPECT_TRUE(c.heroes[0]->IsPurchased());
         }},
        {"items of the wrong shape", "Items", R"([1,2,3])", false,
         [](SaveService&, const SaveContent& c) { EXPECT_EQ(c.items[2]->Amount(), 3); }},
        {"gold beyond any float", "Resources",
         R"({"resourcesSaveDatas":[{"resourceType":"Gold","amount":1e300}]})", false,
         [](SaveService& save, const SaveContent& c) {
             EXPECT_FLOAT_EQ(c.resources[0]->Amount(), 0.0f);
             EXPECT_EQ(save.LocalResourcesData().resourcesSaveDatas->size(), 1u);
         }},
        {"kill total beyond 32 bits", "Statistics",
         R"({"TotalMobKillAmountSaveData":{"TotalMobKill":99999999999},)"
         R"("MobKillStatisticsSaveDatas":[{"MobType":"Snail","DeathsAmount":4}]})",
         false,
         [](SaveService& save, const SaveContent& c) {
             EXPECT_EQ(save.LocalStatisticsData().TotalMobKillAmountSaveData->TotalMobKill, 0);
             EXPECT_EQ(c.mobs[1]->DeathAmountsFromPlayer(), 4);
         }},
        {"unknown hero", "Heroes",
         R"({"currentHero":{"currentPlayerType":"Ashmo"},"heroesSaveDatas":[)"
         R"({"index":0,"playerType":"Ashmo","isPurchased":true,"currentLevel":3},)"
         R"({"index":1,"playerType":"Mushzilla","isPurchased":true,"currentLevel":9}]})",
         false,
         [](SaveService& save, const SaveContent& c) {
             EXPECT_EQ(c.heroes[0]->Level(), 3);
             ASSERT_EQ(save.LocalHeroesData().heroesSaveDatas->size(), 2u);
             EXPECT_EQ((*save.LocalHeroesData().heroesSaveDatas)[1].playerType, "Mushembo");
         }},
        {"unknown item", "Items",
         R"({"itemsSaveDatas":[{"itemName":"Elixir","amount":99},)"
         R"({"itemName":"Bomb","amount":7}]})",
         false, [](SaveService&, const SaveContent& c) { EXPECT_EQ(c.items[2]->Amount(), 7); }},
        {"values play never makes", "Resources",
         R"({"resourcesSaveDatas":[{"resourceType":"Gold","amount":-40000.0}]})", false,
         [](SaveService&, const SaveContent& c) {
             EXPECT_FLOAT_EQ(c.resources[0]->Amount(), 0.0f);
         }},
        {"levels outside the hero's range", "Heroes",
         R"({"currentHero":{"currentPlayerType":"Mushembo"},"heroesSaveDatas":[)"
         R"({"index":0,"playerType":"Ashmo","isPurchased":true,"currentLevel":0},)"
         R"({"index":1,"playerType":"Mushembo","isPurchased":true,"currentLevel":21,)"
         R"("currentExpValue":-3.0}]})",
         false,
         [](SaveService&, const SaveContent& c) {
             EXPECT_EQ(c.heroes[0]->Level(), 1);
             EXPECT_EQ(c.heroes[1]->Level(), 1);
             EXPECT_FLOAT_EQ(c.heroes[1]->ExpValue(), 0.0f);
             EXPECT_TRUE(c.heroes[1]->IsCurrent());  // the sound part of the record stays
         }},
        {"unknown current hero", "Heroes",
         R"({"currentHero":{"currentPlayerType":"Mushzilla"},"heroesSaveDatas":[)"
         R"({"index":0,"playerType":"Ashmo","isPurchased":true,"currentLevel":3}]})",
         false,
         [](SaveService& save, const SaveContent& c) {
             EXPECT_EQ(save.LocalHeroesData().currentHero->currentPlayerType, "Ashmo");
             EXPECT_TRUE(c.heroes[0]->IsCurrent());
             EXPECT_EQ(c.heroes[0]->Level(), 3);
         }},
        {"player node of the wrong shape", "", "42", false,
         [](SaveService&, const SaveContent& c) { EXPECT_EQ(c.items[0]->Amount(), 3); }},
    };

    for (const auto& hostile : cases) {
        SCOPED_TRACE(hostile.name);
        sink.Clear();
        auto backend = GetParam().make();
        platform::ICloudDatabase& db = backend->Db();
        SaveContent content;
        SaveService save(db, preferences, random);
        content.GiveTo(save);
        const std::string user = "Users/" + save.PlayerID();
        const std::string path = *hostile.node ? user + "/" + hostile.node : user;
        backend->PlantRow(path, hostile.stored);
        int finished = 0;
        save.OnDataLoadedFinishEvent().Add(this, "finished", [&] { ++finished; });

        save.StartupLoad();
        ASSERT_TRUE(save.WaitForStartupLoad());
        db.Flush();  // the backend with a worker reports once the write setting it aside has run
        db.Pump();

        EXPECT_EQ(finished, 1);
        // One line for the one problem, whoever writes it: the save, or the database that keeps
        // text that is not JSON aside.
        auto problems = ProblemLines();
        problems.insert(problems.end(), backend->reports.begin(), backend->reports.end());
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(path), std::string::npos) << problems[0];
        if (hostile.malformed) {
            const auto aside = backend->AsideRows();
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(aside[0].second, hostile.stored);
        } else {
            const std::string record = *hostile.node ? hostile.node : "Node";
            const std::string aside = ReadNode(db, "Corrupt/" + save.PlayerID() + "/" + record);
            EXPECT_NE(aside.find(platform::NodeJson::Parse(hostile.stored).value->dump()),
                      std::string::npos)
                << aside;
        }
        hostile.check(save, content);
        // Every record is in place again, so the next session starts clean.
        for (const char* node : {"Heroes", "Items", "Resources", "Inventory", "Statistics"})
            EXPECT_NE(ReadNode(db, user + "/" + node), "null") << node;
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, DamagedSaveTest, ::testing::ValuesIn([] {
                             auto all = platform::test::AllBackends();
                             std::erase_if(all, [](const auto& b) {
                                 return std::string(b.name) == "Sqlite";  // as Memory
                             });
                             return all;
                         }()),
                         platform::test::BackendName);

// The amounts differ on purpose: 30 experience before the erase and 20 after it. A result of 30 or
// 50 would show that progress of the old player had leaked into the new one.
TEST_F(SaveServiceTest, AfterAnEraseTheListenerAndTheLoadsFollowTheNewPlayer) {
    platform::MemoryCloudDatabase db(storageSink);
    SaveContent content;
    SaveService save(db, preferences, random);
    content.GiveTo(save);
    int menus = 0;
    save.SetSceneChanger([&](SceneType scene) { menus += scene == SceneType::MainMenu; });
    save.StartupLoad();
    ASSERT_TRUE(save.WaitForStartupLoad());
    content.heroes[0]->AddExperience(30);
    // The path is kept before the erase because PlayerID() answers with a new id afterwards.
    const std::string oldUser = "Users/" + save.PlayerID();

    save.EraseSave(Source::Users);
    const std::string newUser = "Users/" + save.PlayerID();
    ASSERT_NE(newUser, oldUser);
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(ReadNode(db, oldUser), "null");

    // The first load under the new id writes the defaults; progress made afterwards is what the
    // listener reports and what the next load keeps.
    save.LoadData(Source::Users);
    // The load has to be finished and applied before experience is added, or its values would land
    // on top of the 20 points.
    db.Flush();
    db.Pump();
    content.heroes[0]->AddExperience(20);
    db.Flush();
    db.Pump();
    ASSERT_TRUE(save.UserDataSnapshot());
    EXPECT_EQ(save.UserDataSnapshot()->Path().ToString(), newUser);
    HeroesData reported;
    // The record is decoded from the listener's snapshot, not taken from the service's local data,
    // so this checks what the database reported under the new id.
    ASSERT_TRUE(
        platform::FromJsonValue(save.UserDataSnapshot()->Child("Heroes").Value(), reported));
    EXPECT_FLOAT_EQ((*reported.heroesSaveDatas)[0].currentExpValue, 20.0f);

    save.LoadData(Source::Users);
    db.Flush();
    db.Pump();
    EXPECT_FLOAT_EQ(content.heroes[0]->CurrentExpValue(), 20.0f);
    EXPECT_EQ(ReadNode(db, oldUser), "null") << "nothing is written under the erased id";
}

// The player id lives only in the preference store. When that store is new (a damaged file was
// set aside, a cleaner app wiped it) but the save still holds the player, the player is taken
// back instead of being orphaned behind a new id; with several, the one who played last.
TEST_F(SaveServiceTest, ANewPreferenceStoreTakesBackThePlayerTheSaveHolds) {
    const std::string gold = R"({"resourcesSaveDatas":[{"resourceType":"Gold","amount":201.0}]})";
    const std::string poor = R"({"resourcesSaveDatas":[{"resourceType":"Gold","amount":7.0}]})";
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> nodes;  // path -> JSON
        const char* takenBack;                                   // nullptr: a new player
        const char* says;
    };
    const Case cases[] = {
        {"one player",
         {{"Users/3_141592/Resources", gold}},
         "3_141592",
         "took back the player 3_141592"},
        {"several, the last one to play known",
         {{"Users/1_111111/Resources", poor},
          {"Users/3_141592/Resources", gold},
          {"Users/5_555555/Resources", poor},
          {"LastPlayer", R"("3_141592")"}},
         "3_141592",
         "holds 3 players (1_111111, 3_141592, 5_555555); took back 3_141592"},
        {"an empty save", {}, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sink.Clear();
        platform::MemoryCloudDatabase db(storageSink);
        for (const auto& [path, json] : c.nodes) db.Root().Child(path).SetRawJsonValueAsync(json);
        db.Pump();
        platform::MemoryPreferenceStore fresh;
        SaveContent content;
        SaveService save(db, fresh, random);
        content.GiveTo(save);
        save.StartupLoad();
        ASSERT_TRUE(save.WaitForStartupLoad());
        if (c.takenBack) {
            EXPECT_EQ(save.PlayerID(), c.takenBack);
            EXPECT_EQ(fresh.GetString("PLAYER_ID"), c.takenBack);
            EXPECT_FLOAT_EQ((*save.LocalResourcesData().resourcesSaveDatas)[0].amount, 201.0f);
            ASSERT_EQ(ProblemLines().size(), 1u);
            EXPECT_NE(ProblemLines()[0].find(c.says), std::string::npos) << ProblemLines()[0];
        } else {
            EXPECT_EQ(save.PlayerID().size(), 8u);
            EXPECT_TRUE(ProblemLines().empty());
        }
        EXPECT_EQ(ReadNode(db, "LastPlayer"), "\"" + save.PlayerID() + "\"");
    }
}

/// Rows that cannot be reached at all, as a failing disk gives them.
class FailingRows final : public platform::IRowStore {
public:
    // The count is raised before the throw, so even a write that fails leaves a trace. A read
    // passes false, adds 0 and throws all the same.
    void Begin(bool forWriting) override {
        writes += forWriting;
        throw platform::RowStoreError("disk I/O error");
    }
    void Commit() override {}
    void Rollback() noexcept override {}
    std::optional<std::string> Get(const std::string&) override { return std::nullopt; }
    void ForEachBelow(const std::string&, const RowVisitor&) override {}
    void Put(const std::string&, std::string_view) override {}
    void Erase(const std::string&) override {}
    void EraseBelow(const std::string&) override {}
    void PutAside(const std::string&, std::string_view, const std::string&) override {}
    std::string AsideLocation() const override { return "nowhere"; }
    // Static because the store is moved into the database, which leaves the test no object to ask.
    static inline int writes = 0;
};

// A failed read says nothing about what is stored. Writing defaults after it could replace a good
// save, so the service must hold back its writes.
TEST_F(SaveServiceTest, AFailedLoadIsReportedAndWritesNoDefaults) {
    platform::NodeDatabase db(std::make_unique<FailingRows>(),
                              platform::NodeDatabase::Threading::Inline, storageSink);
    SaveContent content;
    SaveService save(db, preferences, random);
    content.GiveTo(save);
    std::string reason;
    int finished = 0;
    save.OnDataLoadFailedEvent.Add(this, "failed", [&](const std::string& why) { reason = why; });
    save.OnDataLoadedFinishEvent().Add(this, "finished", [&] { ++finished; });

    save.StartupLoad();
    EXPECT_FALSE(save.WaitForStartupLoad());
    EXPECT_TRUE(save.IsStartupLoadFailed());
    EXPECT_NE(reason.find("disk I/O error"), std::string::npos) << reason;
    EXPECT_EQ(finished, 0);
    // The list exists but is empty: a failed load does not fill the local records with defaults
    // either.
    EXPECT_TRUE(save.LocalHeroesData().heroesSaveDatas->empty());
    // The inventory slots write their record directly: the empty one must not replace the save.
    save.SaveData(save.LocalInventoryData());
    // Had the save above reached the database, Begin would have counted it before throwing. Zero
    // means that it was stopped earlier, in the service.
    EXPECT_EQ(FailingRows::writes, 0);
}

// Writes that fail on a full disk keep the earlier progress on disk, tell the player once, and
// bring the later gains to disk at the first retry after space is back.
TEST_F(SaveServiceTest, WritesThatFailOnAFullDiskAreToldOnceAndRetriedUntilTheyLand) {
    auto rows = std::make_unique<FillableRows>();
    FillableRows& disk = *rows;
    platform::NodeDatabase db(std::move(rows), platform::NodeDatabase::Threading::Inline,
                              storageSink);
    SaveContent content;
    SaveService save(db, preferences, random);
    content.GiveTo(save);
    int told = 0;
    save.OnSaveFailedEvent.Add(this, "told", [&] { ++told; });
    save.StartupLoad();
    ASSERT_TRUE(save.WaitForStartupLoad());
    const std::string stats = save.NodePath(Source::Users, Node::Statistics);
    auto storedKills = [&] {
        StatisticsData stored;
        EXPECT_TRUE(platform::FromJson(ReadNode(db, stats), stored));
        return stored.TotalMobKillAmountSaveData->TotalMobKill;
    };
    content.mobs[0]->AddStatistics(1);
    db.Pump();
    EXPECT_EQ(storedKills(), 1);
    EXPECT_FALSE(save.HasUnsavedProgress());

    disk.full = true;
    for (int kill = 0; kill < 5; ++kill) content.mobs[0]->AddStatistics(1);
    content.heroes[0]->SetLevel(2);
    db.Pump();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(save.FailedWrites(), 6u);
    EXPECT_TRUE(save.HasUnsavedProgress());
    EXPECT_EQ(storedKills(), 1) << "the earlier progress stays on disk";
    EXPECT_EQ(ProblemLines().size(), 1u);
    save.RetryFailedWrites();  // still full: nothing lands, nothing more is told
    db.Pump();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(ProblemLines().size(), 1u);

    disk.full = false;
    save.RetryFailedWrites();
    db.Pump();
    EXPECT_FALSE(save.HasUnsavedProgress());
    EXPECT_EQ(storedKills(), 6);
    HeroesData heroes;
    ASSERT_TRUE(
        platform::FromJson(ReadNode(db, save.NodePath(Source::Users, Node::Heroes)), heroes));
    EXPECT_EQ((*heroes.heroesSaveDatas)[0].currentLevel, 2);
    EXPECT_TRUE(sink.Contains("save: progress is being saved again"));

    // A later spell of failures is told again.
    disk.full = true;
    content.mobs[1]->AddStatistics(1);
    db.Pump();
    EXPECT_EQ(told, 2);
}

// A reload (a screen that reads the player's data again) never brings back an older state of a
// record: not of one whose writes the full disk refused, nor of one written while the reload's
// read was on its way.
TEST_F(SaveServiceTest, AReloadNeverBringsBackAnOlderRecord) {
    struct Case {
        const char* name;
        bool diskFull;  // else the gains come between the reload's start and its outcome
    };
    for (const Case c : {Case{"while the disk is full", true}, Case{"during the reload", false}}) {
        SCOPED_TRACE(c.name);
        auto rows = std::make_unique<FillableRows>();
        FillableRows& disk = *rows;
        platform::NodeDatabase db(std::move(rows), platform::NodeDatabase::Threading::Inline,
                                  storageSink);
        SaveContent content;
        SaveService save(db, preferences, random);
        content.GiveTo(save);
        save.StartupLoad();
        ASSERT_TRUE(save.WaitForStartupLoad());
        content.mobs[0]->AddStatistics(1);
        db.Pump();

        auto gains = [&] {
            content.mobs[0]->AddStatistics(1);
            content.heroes[0]->SetLevel(3);
        };
        disk.full = c.diskFull;
        if (c.diskFull) {
            gains();
            db.Pump();
        }
        const auto reload = save.LoadData(Source::Users);
        if (!c.diskFull) gains();
        for (int frame = 0; frame < 3; ++frame) db.Pump();
        ASSERT_TRUE(reload.IsCompleted());
        EXPECT_EQ(save.LocalStatisticsData().TotalMobKillAmountSaveData->TotalMobKill, 2);
        EXPECT_EQ(content.mobs[0]->DeathsAmountFromPlayerCache(), 2);
        EXPECT_EQ(content.heroes[0]->Level(), 3);

        disk.full = false;
        save.RetryFailedWrites();
        db.Pump();
        StatisticsData stored;
        ASSERT_TRUE(platform::FromJson(ReadNode(db, save.NodePath(Source::Users, Node::Statistics)),
                                       stored));
        EXPECT_EQ(stored.TotalMobKillAmountSaveData->TotalMobKill, 2);
        HeroesData heroes;
        ASSERT_TRUE(
            platform::FromJson(ReadNode(db, save.NodePath(Source::Users, Node::Heroes)), heroes));
        EXPECT_EQ((*heroes.heroesSaveDatas)[0].currentLevel, 3);
    }
}

}  // namespace
}  // namespace sg::test
