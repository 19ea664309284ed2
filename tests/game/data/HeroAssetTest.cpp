// Hero levelling: the experience curve, level-ups, the multiplier, level upgrades, saved progress.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/DebugService.h"
#include "core/GameSceneEvents.h"
#include "core/GlobalEventService.h"
#include "data/HeroAsset.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/log/MemoryLogSink.h"
#include "platform/log/PlatformLog.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "services/MemorySaveService.h"

using namespace sg;

namespace {

// Exercises HeroAsset together with an in-memory save service. Content and Health build authored
// data, Load hands the hero to the save service, and StartupLoad pushes stored or newly made
// records into it before the test acts. The tests then compare the hero's running values (Level,
// ExpValue), its saved values (CurrentLevel, CurrentExpValue) and the stored JSON, which agree
// after gains and level-ups but part when progress is taken away. Global events are shared between
// tests, so the fixture clears them before and after.
HeroAssetContent Content(PlayerType type, std::int32_t maxLevel = 30,
                         std::vector<LevelUpgrades> upgrades = {}) {
    HeroAssetContent c;
    c.playerType = type;
    c.playerName = std::string(ToString(type));
    c.statsValues = StatsValues(100.0f, maxLevel);
    c.levelUpgrades = std::move(upgrades);
    return c;
}

// An entry that concerns max health alone. With change set to false the entry still carries its
// number, so a test can prove that the number is ignored.
LevelUpgrades Health(std::int32_t level, float maxHealth, bool change = true) {
    LevelUpgrades u;
    u.level = level;
    u.isChangeMaxHealth = change;
    u.maxHealth = maxHealth;
    return u;
}

/// A loaded hero: the save holder made a new player's records and pushed them into the hero.
class HeroAssetTest : public ::testing::Test {
protected:
    // Clearing comes first, so a listener left by an earlier test cannot hear what this one
    // raises.
    void SetUp() override {
        GlobalEventService::Clear();
        world.CreateObject("debug").AddComponent<DebugService>().SetDebugMode(true);
    }
    void TearDown() override { GlobalEventService::Clear(); }

    // The order matters: the save service must know the heroes before StartupLoad can push records
    // into them. A test that needs special stored data writes it before calling this. The sink is
    // cleared last, so log assertions see just the lines the test itself causes.
    std::shared_ptr<HeroAsset> Load(HeroAssetContent content) {
        auto hero = std::make_shared<HeroAsset>(std::move(content));
        heroes.push_back(hero);
        save.SetHeroes(heroes);
        save.StartupLoad();
        sink.Clear();
        return hero;
    }
    // The lookup result is dereferenced unchecked, so the hero must already have a record, as it
    // does after Load.
    HeroesSaveData& Record(const HeroAsset& hero) {
        return *hero.FindCurrentHeroesSaveDataFrom(save.LocalHeroesData());
    }

    platform::World world;
    platform::MemoryLogSink sink;
    // Refers to sink, so it has to be declared after it: members are destroyed in reverse order,
    // and the redirection ends while the sink still exists.
    platform::ScopedLogSink scoped{sink};
    platform::MemoryPreferenceStore preferences;
    // A fixed seed keeps runs repeatable.
    platform::Random random{7};
    // Built from preferences and random, which must therefore be declared above it.
    MemorySaveService save{preferences, random};
    std::vector<std::shared_ptr<HeroAsset>> heroes;
};

// needed is the size of one level's bar, total the experience for that level and those below it.
// Level 2 gives 50 + 53 = 103. At level 3 the rounded bars add up to 50 + 56 + 53 = 159 while the
// row expects 158, which shows that the total is not built from rounded parts.
TEST(HeroExperienceCurve, MatchesTheCheckRows) {
    struct Row {
        std::int32_t level;
        std::uint64_t needed;
        std::uint64_t total;
    };
    for (const Row& row :
         std::vector<Row>{{1, 50, 50}, {2, 53, 103}, {3, 56, 158}, {5, 62, 278}, {10, 80, 641}}) {
        EXPECT_EQ(HeroAsset::GetMaxExpForLevel(row.level), row.needed) << "level " << row.level;
        EXPECT_EQ(HeroAsset::GetGeneralExpAmountForLevel(row.level), row.total)
            << "level " << row.level;
    }
    // The closed form is rounded once, so it can differ from the sum of the rounded levels.
    std::uint64_t sum = 0;
    for (int level = 1; level <= 10; ++level) sum += HeroAsset::GetMaxExpForLevel(level);
    EXPECT_NE(sum, HeroAsset::GetGeneralExpAmountForLevel(10));
    // No level has been completed at 0, so the total is zero.
    EXPECT_EQ(HeroAsset::GetGeneralExpAmountForLevel(0), 0u);
}

TEST_F(HeroAssetTest, OneMoreExperienceAtFortyNineLevelsUpAndIsSaved) {
    auto hero = Load(Content(PlayerType::Ashmo));
    ASSERT_EQ(hero->Level(), 1);
    ASSERT_EQ(hero->MaxExpValue(), 50u);
    std::vector<std::int32_t> levels;
    // A local struct cannot use the variables of the function around it, so it carries a pointer
    // to the vector.
    struct Listener {
        std::vector<std::int32_t>* levels;
        void On(HeroLevelChangedEvent& e) { levels->push_back(e.LevelValue); }
    } listener{&levels};
    GlobalEventService::AddListener(&listener, &Listener::On);

    EXPECT_FALSE(hero->AddExperience(49));
    // Gains that complete no level reach the saved value too, not just the running one.
    EXPECT_FLOAT_EQ(hero->CurrentExpValue(), 49.0f);
    EXPECT_TRUE(hero->AddExperience(1));

    EXPECT_EQ(hero->Level(), 2);
    EXPECT_EQ(hero->CurrentLevel(), 2);
    EXPECT_FLOAT_EQ(hero->ExpValue(), 0.0f);
    EXPECT_EQ(hero->MaxExpValue(), 53u);
    EXPECT_EQ(levels, std::vector<std::int32_t>{2});
    // The event object is static and keeps the values last put into it, so it can be read
    // afterwards without a listener.
    const auto& evt = GameSceneEvents::HeroExperienceChangedEvent;
    EXPECT_EQ(evt.PlayerType, PlayerType::Ashmo);
    EXPECT_FLOAT_EQ(evt.CurrentExperienceValue, 0.0f);
    EXPECT_EQ(evt.MaxExperienceValue, 53u);
    // The saved record follows: the new level with an empty bar, not the experience that
    // completed the old one.
    EXPECT_FLOAT_EQ(Record(*hero).currentExpValue, 0.0f);
    EXPECT_FLOAT_EQ(hero->CurrentExpValue(), 0.0f);
    const auto stored = save.NodeJson(
        save.NodePath(ISavingData::SavingSource::Users, ISavingData::SavingData::Heroes));
    ASSERT_TRUE(stored);
    // Level and experience are matched as one piece of text, which proves they were stored
    // together. The match depends on the member order and on JSON written without spaces.
    EXPECT_NE(stored->find(R"("currentLevel":2,"currentExpValue":0)"), std::string::npos)
        << *stored;
    // The listener is a local variable, so it must be unregistered before the function returns. If
    // an ASSERT leaves early, TearDown clears it instead.
    GlobalEventService::RemoveListener(&listener, &Listener::On);
}

// 500 would pay for several levels, since levels 1 to 5 together take 278. One call still raises
// the level once and empties the bar instead of carrying 450 over.
TEST_F(HeroAssetTest, LevelsUpOnceAndDropsTheSurplus) {
    auto hero = Load(Content(PlayerType::Ashmo));
    EXPECT_TRUE(hero->AddExperience(500));
    EXPECT_EQ(hero->Level(), 2);
    EXPECT_FLOAT_EQ(hero->ExpValue(), 0.0f);
}

// With a top level of 2, the first 50 complete level 1. The next 60 pass the 53 of level 2, but
// there is no level to go to, so the bar stays overfull. SetLevel(9) is cut to 2 in both the
// running and the saved level.
TEST_F(HeroAssetTest, TopLevelKeepsGatheringAndSetLevelIsCapped) {
    auto hero = Load(Content(PlayerType::Ashmo, 2));
    ASSERT_TRUE(hero->AddExperience(50));
    EXPECT_FALSE(hero->AddExperience(60));
    EXPECT_FALSE(hero->LevelUp());
    EXPECT_EQ(hero->Level(), 2);
    EXPECT_GT(hero->ExpValue(), static_cast<float>(hero->MaxExpValue()));

    hero->SetLevel(9);
    EXPECT_EQ(hero->Level(), 2);
    EXPECT_EQ(hero->CurrentLevel(), 2);
}

TEST_F(HeroAssetTest, MultiplierIsABonusFractionThatNeverSubtracts) {
    struct Case {
        float multiplier;
        std::int32_t value;
        float added;
        float bonus;  // GetMultiplyResult(value): the bonus part alone
    };
    for (const Case& c : std::vector<Case>{{0.5f, 2, 3.0f, 1.0f},
                                           {-0.5f, 2, 2.0f, 0.0f},
                                           {0.0f, 3, 3.0f, 0.0f},
                                           {0.25f, 1, 1.25f, 0.25f}}) {
        save.EraseSave(ISavingData::SavingSource::Users);  // a fresh player each time
        // Wired by hand because Load would keep the heroes of earlier cases in the list. Construct
        // comes before LoadData so that the hero has its save service when the records arrive.
        auto hero = std::make_shared<HeroAsset>(Content(PlayerType::Mushembo, 30));
        hero->Construct(&save);
        save.SetHeroes({hero});
        save.LoadData(ISavingData::SavingSource::Users);
        hero->SetMultiplyValue(c.multiplier);
        EXPECT_FLOAT_EQ(hero->GetMultiplyValue(), c.multiplier);
        hero->AddExperience(c.value);
        EXPECT_FLOAT_EQ(hero->ExpValue(), c.added) << "multiplier " << c.multiplier;
        EXPECT_FLOAT_EQ(hero->GetMultiplyResult(static_cast<float>(c.value)), c.bonus);
    }
}

TEST_F(HeroAssetTest, ExperienceAndMultiplierRoundHalfToEven) {
    auto hero = Load(Content(PlayerType::Ashmo));
    hero->SetMultiplyValue(0.125f);  // exact in binary: a true tie, to the even 0.12
    EXPECT_FLOAT_EQ(hero->GetMultiplyValue(), 0.12f);
    hero->SetMultiplyValue(0.135f);  // a little above 0.135 as a float
    EXPECT_FLOAT_EQ(hero->GetMultiplyValue(), 0.14f);
    // 1.07 has no exact float: unrounded, ten gains would drift away from 10.7.
    hero->SetMultiplyValue(0.07f);
    for (int i = 0; i < 10; ++i) hero->AddExperience(1);
    // Compared exactly on purpose: EXPECT_FLOAT_EQ allows a few units of error in the last place
    // and could hide the drift.
    EXPECT_EQ(hero->ExpValue(), 10.7f);

    hero->SetMultiplyValue(0.0f);
    for (int i = 0; i < 10; ++i) {
        hero->ChangeMultiplyValue(0.1f);
        hero->ChangeMultiplyValue(0.15f);
    }
    // Ten rounds add 0.25 each, reaching 2.5, and ten take it away again. The result must be
    // exactly zero, so rounding has to happen at each change and not just when the value is read.
    for (int i = 0; i < 10; ++i) {
        hero->ChangeMultiplyValue(-0.15f);
        hero->ChangeMultiplyValue(-0.1f);
    }
    EXPECT_EQ(hero->GetMultiplyValue(), 0.0f);
}

TEST_F(HeroAssetTest, LogLinesAreExact) {
    auto hero = Load(Content(PlayerType::Ashmo));
    hero->ChangeMultiplyValue(0.5f);
    // The bonus is 3 * 0.5 = 1.5, and the line reports the gain with the bonus included, 4.5.
    hero->AddExperience(3);
    heroes.front()->SetCurrent();
    EXPECT_EQ(sink.Texts(),
              (std::vector<std::string>{
                  "<color=green>[PLAYER]:</color> Multiply Value for EXP changed on 0.5",
                  "<color=green>[PLAYER]:</color> EXP added with multiplier. Old EXP value: 0. [ "
                  "MULTIPLIER: 0.5 ] Added value: 4.5. New EXP value: 4.5",
                  "Current Player Changed: Ashmo"}));
}

TEST_F(HeroAssetTest, UpgradeAppliedIsTheHighestLevelNotAboveTheHero) {
    auto hero =
        Load(Content(PlayerType::Ashmo, 30, {Health(1, 110), Health(5, 150), Health(10, 200)}));
    // Of the entries at 1, 5 and 10, level 7 has reached the first two, and the higher one wins
    // with 150.
    hero->SetLevel(7);
    EXPECT_FLOAT_EQ(hero->StatsValues().maxHealth, 150.0f);
    EXPECT_EQ(hero->StatsValues().maxLevel, 30);

    auto keeper = std::make_shared<HeroAsset>(
        Content(PlayerType::Mushembo, 30, {Health(1, 120), Health(3, 999, false)}));
    keeper->Construct(&save);
    heroes.push_back(keeper);
    save.SetHeroes(heroes);
    save.LoadData(ISavingData::SavingSource::Users);
    // A hero loaded at level 1 already has its level-1 entry applied, so loading applies upgrades
    // as well as level changes do.
    EXPECT_FLOAT_EQ(keeper->StatsValues().maxHealth, 120.0f);
    keeper->SetLevel(4);  // the level-3 entry does not change the health
    EXPECT_FLOAT_EQ(keeper->StatsValues().maxHealth, 120.0f);
}

TEST_F(HeroAssetTest, UnsortedUpgradesApplyInAuthoredOrderUntilTheFirstLevelChange) {
    // Authored out of order; level 0 sorts first, before negative levels too.
    auto hero = Load(Content(PlayerType::Ashmo, 30,
                             {Health(5, 150), Health(0, 105), Health(2, 120), Health(-1, 90)}));
    hero->SetLevel(6);
    // Searched from the end: the level -1 entry is met first.
    EXPECT_FLOAT_EQ(hero->StatsValues().maxHealth, 90.0f);
    // A gain of exactly the bar's size completes level 6. By now the list is sorted as 0, -1, 2,
    // 5, so the search from the end meets level 5 first and gives 150.
    hero->AddExperience(static_cast<std::int32_t>(hero->MaxExpValue()));
    EXPECT_EQ(hero->Level(), 7);
    EXPECT_FLOAT_EQ(hero->StatsValues().maxHealth, 150.0f);
    std::vector<std::int32_t> order;
    for (const auto& u : hero->LevelUpgrades()) order.push_back(u.level);
    EXPECT_EQ(order, (std::vector<std::int32_t>{0, -1, 2, 5}));
}

TEST_F(HeroAssetTest, LevelDownAndRemovingExperienceStayInMemory) {
    auto hero = Load(Content(PlayerType::Ashmo, 30, {Health(1, 100), Health(2, 130)}));
    hero->SetLevel(3);
    hero->SetExperience(10);
    // Taken after the two setters, so the comparison at the end covers just the removals and the
    // level-downs.
    const int writes = save.WriteCount(
        save.NodePath(ISavingData::SavingSource::Users, ISavingData::SavingData::Heroes));

    hero->RemoveExperience(4);
    EXPECT_FLOAT_EQ(hero->ExpValue(), 6.0f);
    hero->RemoveExperience(6);  // reaching 0 goes down a level, just below its threshold
    EXPECT_EQ(hero->Level(), 2);
    // Level 2 needs 53, so the bar lands on 53 - 1 = 52.
    EXPECT_FLOAT_EQ(hero->ExpValue(), 52.0f);
    EXPECT_TRUE(hero->LevelDown());
    EXPECT_EQ(hero->Level(), 1);
    EXPECT_FLOAT_EQ(hero->StatsValues().maxHealth, 100.0f);
    // Level 1 is the floor: the call refuses and returns false.
    EXPECT_FALSE(hero->LevelDown());

    // The saved values still hold what the setters left, level 3 with 10 experience, although the
    // hero now runs at level 1.
    EXPECT_EQ(hero->CurrentLevel(), 3);
    EXPECT_FLOAT_EQ(hero->CurrentExpValue(), 10.0f);
    EXPECT_EQ(save.WriteCount(
                  save.NodePath(ISavingData::SavingSource::Users, ISavingData::SavingData::Heroes)),
              writes);
}

TEST_F(HeroAssetTest, StoredExperienceAboveTheThresholdLoadsWithoutLevelling) {
    // Must be written before Load, because StartupLoad reads the store. The adjacent raw strings
    // join into one JSON text.
    save.SetNodeJson(
        save.NodePath(ISavingData::SavingSource::Users, ISavingData::SavingData::Heroes),
        R"({"currentHero":{"currentPlayerType":"Mushembo"},"heroesSaveDatas":[)"
        R"({"index":4,"playerType":"Mushembo","isPurchased":true,"currentLevel":2,)"
        R"("currentExpValue":60,"IsNew":true}]})");
    auto hero = Load(Content(PlayerType::Mushembo));

    EXPECT_EQ(hero->Level(), 2);
    EXPECT_FLOAT_EQ(hero->ExpValue(), 60.0f);
    EXPECT_EQ(hero->MaxExpValue(), 53u);
    EXPECT_TRUE(hero->IsPurchased());
    EXPECT_TRUE(hero->IsCurrent());
    EXPECT_TRUE(hero->IsNew());
    hero->SetNotNew();
    EXPECT_FALSE(hero->IsNew());

    // The threshold is tested when experience is gained, not on loading: 60 + 1 = 61 is past 53,
    // so this small gain completes the level.
    EXPECT_TRUE(hero->AddExperience(1));
    EXPECT_EQ(hero->Level(), 3);
}

}  // namespace
