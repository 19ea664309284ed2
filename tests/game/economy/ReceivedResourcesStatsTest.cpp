// The end-of-run summary: rows per kind in the order first received, the slide-in after the
// lose window, the count-up and the multiplier bonus, and the runs that show nothing.
#include "EconomyFixture.h"

#include "core/GameSceneEvents.h"
#include "data/HeroAsset.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/ui/Text.h"
#include "services/ReceivedResourcesStats.h"
#include "services/ResourceStats.h"

namespace sg::test {
namespace {

using platform::SceneObject;
using platform::Text;

// Plays whole runs against the end-of-run summary using nothing but broadcasts: a hero spawn, a
// number of kills, then the game over. The results are read back from the summary's rows, their
// texts and the height of the panel. The constructor builds the summary with a storage of 100 gold
// and a short, known timing, and the tests then move the clock by Seconds to land just before or
// just after each stage. Spawn has to come before Kill for a kill to get a row, and the rows must
// exist before Lose for the panel to move.
class Summary : public EconomyTest {
protected:
    Summary() {
        MakeStorage(100);
        HeroAssetContent content;
        content.playerType = PlayerType::Ashmo;
        hero = std::make_shared<HeroAsset>(content);

        // The child names given here are the ones TextOf looks up, so renaming one means changing
        // the tests' lookups too.
        const platform::ObjectTemplate row("ResourceStats", [](SceneObject& root) {
            auto& stats = root.AddComponent<ResourceStats>();
            auto& w = root.GetWorld();
            stats.SetTexts(&w.CreateObject("Name", &root).AddComponent<Text>(),
                           &w.CreateObject("Value", &root).AddComponent<Text>(),
                           &w.CreateObject("Multiply", &root).AddComponent<Text>());
            stats.SetValueFillAnimationDuration(1.0f);
        });
        auto& object = world.CreateObject("Summary");
        // Stays inactive while the component is added and wired, so that activation happens only
        // once the storage, the content object and the settings are all in place.
        object.SetActive(false);
        content_ = &world.CreateObject("Content", &object);
        // Gives the content one child before activation, so that the later count of 0 children
        // proves a clearing took place.
        world.CreateObject("left over from authoring", content_);
        summary = &object.AddComponent<ReceivedResourcesStats>();
        summary->Construct(ResourceStorageService::Instance(), nullptr);
        summary->SetResourcesContent(content_);
        ReceivedResourcesStats::Settings settings;
        settings.showPosition = {0, 0, 0};
        settings.showDuration = 0.5f;
        settings.showDelay = 1.0f;
        settings.resourceGoldTranslationName = "HUD.GOLD";
        settings.resourceExperienceTranslationName = "HUD.EXPERIENCE";
        settings.resourceStatsTemplate = row;
        summary->SetSettings(settings);
        object.SetActive(true);
        world.Step();
    }

    void Spawn() {
        // The event carries a plain pointer, so the fixture's shared pointer is what keeps the
        // asset alive through the test.
        GameSceneEvents::HeroSpawnEvent.SpawnedPlayerAsset = hero.get();
        GlobalEventService::Broadcast(GameSceneEvents::HeroSpawnEvent);
    }
    // What the hero's kill handler does for one kill.
    void Kill(int goldReward, int experience = 1) {
        auto& received = GameSceneEvents::ReceiveResourceEvent;
        // One shared event object serves both broadcasts, so type and value must be set again
        // before each of them.
        received.ReceivedResourceType = ReceivedResourceType::Experience;
        received.Value = static_cast<float>(experience);
        GlobalEventService::Broadcast(received);
        ResourceStorageService::Instance()->ChangeResourceAmount(ResourceType::Gold, goldReward,
                                                                 true);
        received.ReceivedResourceType = ReceivedResourceType::Gold;
        received.Value = static_cast<float>(goldReward);
        GlobalEventService::Broadcast(received);
    }
    void Lose() { GlobalEventService::Broadcast(GameSceneEvents::GameOverEvent); }

    static Text* TextOf(ResourceStats* row, const char* name) {
        // The result of Find is used unchecked, so the name has to be one of the row template's
        // children.
        return row->Object().Find(name)->GetComponent<Text>();
    }
    float Y() const { return summary->GetTransform().LocalPosition().y; }

    std::shared_ptr<HeroAsset> hero;
    SceneObject* content_ = nullptr;
    ReceivedResourcesStats* summary = nullptr;
};

TEST_F(Summary, TenPlainKillsShowExperienceThenGoldWithoutBonusLines) {
    EXPECT_EQ(Y(), -1000) << "hidden from the start";
    EXPECT_EQ(content_->GetTransform().ChildCount(), 0) << "authored rows are cleared";
    Spawn();
    // Ten kills at 1 experience and 3 gold each give rows of 10 and 30.
    for (int i = 0; i < 10; ++i) Kill(3);
    ASSERT_EQ(summary->Rows().size(), 2u);
    EXPECT_EQ(summary->Rows()[0]->GetTranslationName(), "HUD.EXPERIENCE");
    EXPECT_EQ(summary->Rows()[1]->GetTranslationName(), "HUD.GOLD");
    ResourceStats* experience = summary->Row(ReceivedResourceType::Experience);
    ResourceStats* goldRow = summary->Row(ReceivedResourceType::Gold);
    EXPECT_EQ(experience->Value(), 10);
    EXPECT_EQ(goldRow->Value(), 30);
    EXPECT_EQ(TextOf(experience, "Name")->GetColor(), ReceivedResourcesStats::EXPERIENCE_COLOR);
    EXPECT_EQ(TextOf(goldRow, "Name")->GetColor(), ReceivedResourcesStats::GOLD_COLOR);

    Lose();
    // At 0.9 s the 1 s delay is still running. The next wait reaches 1.6 s, just past delay plus
    // slide (1 + 0.5 = 1.5 s).
    Seconds(0.9f);
    EXPECT_EQ(Y(), -1000) << "waits its delay first";
    Seconds(0.7f);
    EXPECT_EQ(Y(), 0) << "slid in";
    Seconds(4);
    EXPECT_EQ(TextOf(experience, "Value")->GetText(), "10");
    EXPECT_EQ(TextOf(goldRow, "Value")->GetText(), "30");
    EXPECT_FALSE(TextOf(goldRow, "Multiply")->Object().ActiveSelf());
    // 100 gold at the start plus 30 from the kills, with no multiplier.
    EXPECT_FLOAT_EQ(StoredGold(), 130);
}

TEST_F(Summary, AGoldMultiplierAtSpawnCountsToThirtyShowsTheBonusThenCountsToFortyFive) {
    // Must be set before Spawn, because the summary shows the multiplier that held at the spawn.
    gold->SetMultiplyValue(0.5f);
    Spawn();
    // A bonus that starts later changes what is added, not what the summary shows.
    hero->SetMultiplyValue(0.0f);
    for (int i = 0; i < 10; ++i) Kill(3);
    // 30 gold raised by half is 45, on top of the initial 100.
    EXPECT_FLOAT_EQ(StoredGold(), 145) << "the stored gold grew by 45";

    Lose();
    ResourceStats* goldRow = summary->Row(ReceivedResourceType::Gold);
    // Delay 1 s, slide 0.5 s, count 1 s, then the bonus wait of 2 s from the count's start.
    Seconds(2.8f);
    // At 2.8 s the first count has ended (1 + 0.5 + 1 = 2.5 s), but the bonus is not due until 1 +
    // 0.5 + 2 = 3.5 s.
    Text* multiply = TextOf(goldRow, "Multiply");
    EXPECT_EQ(TextOf(goldRow, "Value")->GetText(), "30");
    EXPECT_FALSE(multiply->Object().ActiveSelf());
    // Now at 3.4 s, the last look before the bonus is due.
    Seconds(0.6f);
    EXPECT_EQ(TextOf(goldRow, "Value")->GetText(), "30");
    EXPECT_FALSE(multiply->Object().ActiveSelf());
    // Now at 3.7 s, past the 3.5 s mark, so the bonus line is on.
    Seconds(0.3f);
    EXPECT_TRUE(multiply->Object().ActiveSelf());
    EXPECT_EQ(multiply->GetText(), "<color=green>+ 50 %</color>");
    // Now at 4.8 s, after the second one-second count from 30 to 45.
    Seconds(1.1f);
    EXPECT_EQ(TextOf(goldRow, "Value")->GetText(), "45");
    EXPECT_EQ(goldRow->Value(), 45);
    Seconds(5);
    EXPECT_EQ(goldRow->Value(), 45) << "the bonus is added once";
    EXPECT_EQ(TextOf(summary->Row(ReceivedResourceType::Experience), "Value")->GetText(), "10");
}

TEST_F(Summary, NothingToShowWithoutKillsOrBeforeTheHeroSpawned) {
    Kill(3);  // before the spawn: no label to file it under
    EXPECT_TRUE(summary->Rows().empty());
    Spawn();
    // The hero has spawned but no row exists, so losing neither moves the panel nor leaves a
    // routine running.
    Lose();
    Seconds(5);
    EXPECT_EQ(Y(), -1000);
    EXPECT_EQ(summary->RunningRoutines(), 0);
}

TEST(ResourceStatsText, BonusLinesShowWholePercentages) {
    EXPECT_EQ(ResourceStats::MultiplierText(0.5f), "<color=green>+ 50 %</color>");
    // 0.15 has no exact binary form, unlike 0.5 and 1.25, so this case checks that the percentage
    // still prints as a whole number.
    EXPECT_EQ(ResourceStats::MultiplierText(0.15f), "<color=green>+ 15 %</color>");
    EXPECT_EQ(ResourceStats::MultiplierText(1.25f), "<color=green>+ 125 %</color>");
}

}  // namespace
}  // namespace sg::test
