// What the save hands the database: one write per record when a load rebuilds them, and records
// written as they were when saved even when the database gets to them later.
#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "ReadNode.h"
#include "SaveFixture.h"
#include "platform/cloud/MemoryCloudDatabase.h"
#include "platform/cloud/sqlite/SqliteCloudDatabase.h"
#include "platform/storage/JsonCodec.h"
#include "platform/storage/TempDir.h"

namespace sg::test {
namespace {

using Source = ISavingData::SavingSource;

class SaveWritesTest : public SaveFixture {};

// A reload pushes the records into assets whose handlers are registered: every setter of every
// hero raises its update, which used to rewrite the heroes record five times per hero.
TEST_F(SaveWritesTest, AReloadWritesEachRecordOnceInOrderWithItsFinalValue) {
    platform::MemoryCloudDatabase db(storageSink);
    SaveContent content;
    SaveService save(db, preferences, random);
    content.GiveTo(save);
    save.StartupLoad();
    ASSERT_TRUE(save.WaitForStartupLoad());
    content.heroes[1]->AddExperience(40);
    content.resources[0]->AddAmount(30, false);
    db.Flush();
    db.Pump();

    const std::string user = "Users/" + save.PlayerID();
    std::vector<std::string> written;
    for (const char* record : {"Heroes", "Items", "Resources", "Inventory", "Statistics"})
        db.Root().Child(user).Child(record).AddValueListener(
            [&written, record](const platform::ValueChange&) { written.emplace_back(record); });
    db.Flush();
    db.Pump();
    written.clear();  // the listeners' first calls carry the current values

    auto load = save.LoadData(Source::Users);
    while (!load.IsCompleted()) db.Pump();
    db.Flush();
    db.Pump();  // the outcomes of the writes the load made

    EXPECT_EQ(written, (std::vector<std::string>{"Heroes", "Resources", "Items", "Statistics"}));
    EXPECT_EQ(ReadNode(db, user + "/Heroes"), platform::ToJson(save.LocalHeroesData()));
    EXPECT_EQ(ReadNode(db, user + "/Resources"), platform::ToJson(save.LocalResourcesData()));
    EXPECT_FLOAT_EQ(content.resources[0]->Amount(), 80.0f);
    EXPECT_FLOAT_EQ(content.heroes[1]->CurrentExpValue(), 40.0f);

    // The handlers write again as soon as the load is over.
    written.clear();
    content.heroes[0]->AddExperience(1);
    db.Flush();
    db.Pump();
    EXPECT_EQ(written, (std::vector<std::string>{"Heroes"}));
}

// The file database makes the JSON on its worker, perhaps frames later; what lands must be the
// record at the moment it was saved, nested skill tree included (it is shared with the hero).
TEST_F(SaveWritesTest, ARecordIsWrittenAsItWasWhenSavedNotAsItIsWhenTheWorkerGetsToIt) {
    platform::test::TempDir dir;
    platform::SqliteCloudDatabase db(dir.Path(), storageSink);
    SaveContent content;
    SaveService save(db, preferences, random);
    content.GiveTo(save);
    save.StartupLoad();
    ASSERT_TRUE(save.WaitForStartupLoad());
    const std::string heroes = save.NodePath(Source::Users, ISavingData::SavingData::Heroes);

    // Holds the worker until the game has changed the record after saving it.
    std::promise<void> started, release;
    auto go = release.get_future().share();
    db.Root().Child("Hold").SetJsonValueAsync([&started, go] {
        started.set_value();
        go.wait();
        return std::string("1");
    });
    // Writes wait to be sent on together until something else is started: a read sends it.
    (void)db.Root().Child("Hold").GetValueAsync();
    started.get_future().wait();

    content.heroes[0]->AddExperience(7);  // saved: experience 7, no learned branch
    const std::string saved = platform::ToJson(save.LocalHeroesData());
    auto& entry = (*save.LocalHeroesData().heroesSaveDatas)[0];
    entry.currentExpValue = 99.0f;
    entry.treeSkillData->treeSkillBranchDatas.push_back({1, true, {{0, true}}});
    release.set_value();

    EXPECT_EQ(ReadNode(db, heroes), saved);
    EXPECT_NE(saved.find("\"currentExpValue\":7"), std::string::npos) << saved;
}

}  // namespace
}  // namespace sg::test
