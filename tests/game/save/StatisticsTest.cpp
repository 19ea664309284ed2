// Statistics: the stored preference keys and their defaults, scores, thresholds and rewards,
// and kills reaching the saved statistics record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SaveFixture.h"
#include "data/IResourceStorageService.h"
#include "platform/services/games/LocalGamesService.h"
#include "platform/storage/JsonCodec.h"
#include "services/GamesServiceAchievements.h"
#include "services/GamesServiceReporter.h"
#include "services/MemorySaveService.h"
#include "services/Statistics.h"
#include "services/StoredPreferences.h"

namespace sg::test {
namespace {

using Source = ISavingData::SavingSource;
using Node = ISavingData::SavingData;

// Purse that adds up the gold paid out as rewards, so a test can compare one running total. A
// reward in another resource, or one marked as a multiplication, fails the running test from
// inside the call.
struct GoldPurse : IResourceStorageService {
    Notification<>& GoldAmountChanged() override { return changed; }
    void ChangeMultiplyValueOnResource(ResourceType, float) override {}
    void ChangeResourceAmount(ResourceType type, std::int32_t value, bool isMultiply) override {
        EXPECT_EQ(type, ResourceType::Gold);
        EXPECT_FALSE(isMultiply);
        gold += value;
    }
    bool CheckResourcesIsEnough(ResourceType, std::int32_t value) override { return gold >= value; }
    float GetResourceAmount(ResourceType) override { return static_cast<float>(gold); }

    // The purse does not raise it; it is a member because GoldAmountChanged returns a reference
    // that has to stay valid after the call.
    Notification<> changed;
    int gold = 0;
};

// The tests call Statistics through static functions, yet the effects land in this fixture: values
// in preferences, rewards in purse, achievements in games. The statistics member therefore has to
// be alive and constructed before a test body makes such a call.
class StatisticsTest : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        reporter.ConfigureService();
        // Handed over here because purse and reporter are declared after statistics and do not
        // exist yet when it is initialised.
        statistics.Construct(&purse, &reporter);
    }

    /// The achievements the games service holds as unlocked, by name, in catalogue order.
    std::vector<std::string> Unlocked() const {
        std::vector<std::string> names;
        // The service knows achievements by id, the tests by name. The result of FindById is
        // dereferenced unchecked, so an id held by the service has to be in the reporter's
        // catalogue.
        for (const auto& state : games.Achievements())
            if (state.unlocked)
                names.push_back(reporter.Achievements().FindById(state.description.id)->name);
        return names;
    }

    // Loads the achievements from the content directory. It is static because the initialiser of
    // reporter calls it while the fixture is still being built.
    static GamesServiceAchievements Catalogue() {
        std::vector<std::string> errors;
        auto catalogue = GamesServiceAchievements::Load(SG_CONTENT_DIR, &errors);
        EXPECT_TRUE(errors.empty());
        // A failed load gives an empty catalogue, so the fixture can still be constructed.
        return catalogue.value_or(GamesServiceAchievements{});
    }

    Statistics statistics{preferences};
    GoldPurse purse;
    platform::LocalGamesService games;
    // Has to stay below games, which it is built with: members are initialised in the order of
    // their declaration.
    GamesServiceReporter reporter{games, Catalogue()};
};

// Defaults are written as text in the table, so one column serves integers, floats and strings.
// The switch brings what each typed read returns to the same form before comparing.
TEST_F(StatisticsTest, ReadsOfMissingKeysWriteTheirDefaultsFirst) {
    struct Expected {
        std::string_view key;
        StoredPreferences::Type type;
        const char* missing;  // the value a first read gives and stores; nullptr: stays missing
    };
    using T = StoredPreferences::Type;
    const Expected expected[] = {
        {"PLAYER_ID", T::Text, nullptr},
        {"STATISTICS.BEST_SCORE", T::Integer, "0"},
        {"STATISTICS.SESSION_SCORE", T::Integer, "0"},
        {"STATISTICS.FIRST_HERO_LEVEL_GAIN", T::Integer, "1"},
        {"STATISTICS.POTION_BUY_AMOUNT", T::Integer, "0"},
        {"PLAYER_DATA.CURRENT_PLAYER_SCRIPTRABLE_OBJECT", T::Integer, "0"},
        {"PLAYER_DATA.LAST_SELECTED_PLAYER_SCRIPTRABLE_OBJECT", T::Integer, "0"},
        {"PURCHASES_HERO_INDEXES", T::Text, "0"},
        {"SHOP_DATA.LAST_SELECTED_ITEM_SCRIPTRABLE_OBJECT", T::Integer, "0"},
        {"SHOP_DATA.LAST_SELECTED_RESOURCE_SCRIPTRABLE_OBJECT", T::Integer, "0"},
        {"GAME_STATE.IS_FIRST_ENTER_THE_GAME", T::Integer, nullptr},
        {"AUDIO.MUSIC_VOLUME", T::Float, "0"},
        {"AUDIO.SOUND_VOLUME", T::Float, "0"},
        {"LANGUAGE.FIRST_LANGUAGE_SELECTED", T::Integer, nullptr},
        {"EDUCATION.ACTIVED", T::Integer, "0"},
        {"EDUCATION.MAIN_MENU_EDUCATION_GENERAL", T::Integer, "0"},
        {"EDUCATION.SHOP_GENERAL", T::Integer, "0"},
        {"EDUCATION.SHOP_HEROES", T::Integer, "0"},
        {"EDUCATION.SHOP_ITEMS", T::Integer, "0"},
        {"EDUCATION.SHOP_RESOURCES", T::Integer, "0"},
        {"EDUCATION.SKILL_TREE_GENERAL", T::Integer, "0"},
        {"EDUCATION.INVENTORY_GENERAL", T::Integer, "0"},
        {"EDUCATION.GAME_PLAY_GENERAL", T::Integer, "0"},
        {"EDUCATION.GAME_PLAY_FIGHT", T::Integer, "0"},
        {"EDUCATION.GAME_PLAY_TRAINING", T::Integer, nullptr},
        {"DAILY_REWARD.MY_REWARD_KEY", T::Integer, "0"},
    };
    // A key added to StoredPreferences without a row here fails at once; the loop alone would
    // never look at it.
    ASSERT_EQ(StoredPreferences::Keys().size(), std::size(expected));

    for (const auto& e : expected) {
        SCOPED_TRACE(std::string(e.key));
        const auto* key = StoredPreferences::Find(e.key);
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->type, e.type);
        // Stays empty when the read finds neither a value nor a default.
        std::optional<std::string> first;
        switch (e.type) {
            case T::Integer:
                if (auto v = StoredPreferences::GetInt(preferences, e.key))
                    first = std::to_string(*v);
                break;
            case T::Float:
                // std::to_string of a float would give "0.000000"; going through int gives the "0"
                // that the table holds.
                if (auto v = StoredPreferences::GetFloat(preferences, e.key))
                    first = std::to_string(static_cast<int>(*v));
                break;
            case T::Text:
                first = StoredPreferences::GetText(preferences, e.key);
                break;
        }
        if (e.missing) {
            // An empty optional equals no text, so a read that gave nothing fails here as well.
            EXPECT_EQ(first, e.missing);
            EXPECT_TRUE(preferences.HasKey(e.key)) << "the default was written";
        } else {
            EXPECT_FALSE(first);
            EXPECT_FALSE(preferences.HasKey(e.key));
        }
    }
    // A stored value is answered as it is, not replaced by the default.
    preferences.SetInt("STATISTICS.FIRST_HERO_LEVEL_GAIN", 7);
    // The loop left the default 1 under this key, so 7 can only be the value just set.
    EXPECT_EQ(Statistics::GetFirstHeroLevelGain(), 7);
    // An unregistered key throws instead of reading as missing, so a misspelt name cannot pass for
    // an unset value.
    EXPECT_THROW((void)StoredPreferences::GetInt(preferences, "STATISTICS.TYPO"),
                 std::invalid_argument);
}

TEST_F(StatisticsTest, BestScoreIsStoredOnlyWhenARunBeatsIt) {
    EXPECT_EQ(Statistics::GetBestScore(), 0);
    Statistics::SetSessionScore(12);
    EXPECT_TRUE(Statistics::SetBestScore());
    EXPECT_EQ(Statistics::GetBestScore(), 12);
    // 12 ties with the best and 3 is below it. Both must be refused, so the comparison is strict.
    for (int score : {12, 3}) {
        Statistics::DeleteSessionScore();
        EXPECT_EQ(Statistics::GetSessionScore(), 0);
        Statistics::SetSessionScore(score);
        EXPECT_FALSE(Statistics::SetBestScore()) << score;
    }
    EXPECT_EQ(Statistics::GetBestScore(), 12);
}

TEST_F(StatisticsTest, HeroLevelThresholdsPayOnceAndPotionThresholdsReportOnce) {
    Statistics::SetFirstHeroLevelGain(4);
    EXPECT_TRUE(Unlocked().empty());
    Statistics::SetFirstHeroLevelGain(5);
    Statistics::SetFirstHeroLevelGain(5);  // a second hero reaching level 5 later
    // A lower level must not replace the stored one; the read below still gives 5.
    Statistics::SetFirstHeroLevelGain(3);
    EXPECT_EQ(Unlocked(), std::vector<std::string>{"achievement_this_mushroom_bites"});
    // One reward of 10: paying again for the repeated 5 would make it 20.
    EXPECT_EQ(purse.gold, 10);
    EXPECT_EQ(Statistics::GetFirstHeroLevelGain(), 5);
    EXPECT_TRUE(sink.Contains("Set new First Hero Level Gain as 5"));
    EXPECT_TRUE(sink.Contains("You open \"achievement_this_mushroom_bites\" achievement"));

    // Bought one at a time, so the count passes through each value from 1 to 11 and the
    // achievement must still be listed once.
    for (int i = 0; i < 11; ++i) Statistics::AddPotionBuyAmount(1);
    EXPECT_EQ(Unlocked(), (std::vector<std::string>{"achievement_this_mushroom_bites",
                                                    "achievement_master_of_potions"}));
    EXPECT_EQ(purse.gold, 10) << "potion achievements give no gold";
    EXPECT_TRUE(sink.Contains("You buy 11 potions"));
}

TEST_F(StatisticsTest, EachKillRewritesTheStatisticsNodeAndTheFiftiethPays) {
    MemorySaveService save(preferences, random);
    SaveContent content;
    content.GiveTo(save);
    const std::string user = "Users/" + save.PlayerID() + "/";
    // A record made before snails existed: the snail gets its entry instead of losing kills.
    save.SetNodeJson(
        user + "Statistics",
        R"({"TotalMobKillAmountSaveData":{"TotalMobKill":47},)"
        R"("MobKillStatisticsSaveDatas":[{"MobType":"YellowButterfly","DeathsAmount":47}]})");
    // The lines below rely on the load being complete when this call returns.
    save.StartupLoad();
    const std::string node = save.NodePath(Source::Users, Node::Statistics);
    // Taken after the load, so that writes made by the load are not counted with those of the
    // kills.
    const int writes = save.WriteCount(node);

    // The total goes 48, 49, 50, 51: the third kill reaches fifty and pays, the fourth must not
    // pay again.
    for (int kill = 0; kill < 4; ++kill) content.mobs[1]->AddStatistics(1);

    EXPECT_EQ(save.WriteCount(node), writes + 4);
    StatisticsData stored;
    ASSERT_TRUE(platform::FromJson(save.NodeJson(node).value_or(""), stored));
    EXPECT_EQ(stored.TotalMobKillAmountSaveData->TotalMobKill, 51);
    ASSERT_EQ(stored.MobKillStatisticsSaveDatas->size(), 2u);
    EXPECT_EQ((*stored.MobKillStatisticsSaveDatas)[1].MobType, "Snail");
    EXPECT_EQ((*stored.MobKillStatisticsSaveDatas)[1].DeathsAmount, 4);
    EXPECT_EQ(Statistics::GetTotalMobKillAmount(), 51);
    EXPECT_EQ(Statistics::GetMobKillAmount(MobType::Snail), 4);
    EXPECT_EQ(Unlocked(), std::vector<std::string>{"achievement_amanita"});
    EXPECT_EQ(purse.gold, 10);
}

}  // namespace
}  // namespace sg::test

namespace sg::test {
namespace {

// Counters stop at the largest 32-bit value: a kill (or a bought potion) past it neither wraps
// negative nor gets the stored value reset to 0 by the next load.
TEST_F(StatisticsTest, CountersAtTheirMaximumStayThereAndSurviveTheNextLoad) {
    constexpr std::int32_t MAX = 2147483647;
    const std::string stats =
        R"({"TotalMobKillAmountSaveData":{"TotalMobKill":2147483647},)"
        R"("MobKillStatisticsSaveDatas":[{"MobType":"YellowButterfly","DeathsAmount":2147483647},)"
        R"({"MobType":"Snail","DeathsAmount":2147483646}]})";
    // Outlives the first session, to carry its record into the second.
    std::string written;
    {
        MemorySaveService save(preferences, random);
        SaveContent content;
        content.GiveTo(save);
        save.SetNodeJson("Users/" + save.PlayerID() + "/Statistics", stats);
        save.StartupLoad();
        // The butterfly and the total start at the maximum. The snail starts one below, so its
        // first kill reaches the maximum and the next two must leave it there.
        for (int kill = 0; kill < 3; ++kill) {
            content.mobs[0]->AddStatistics(1);
            content.mobs[1]->AddStatistics(1);
        }
        EXPECT_EQ(content.mobs[0]->DeathAmountsFromPlayer(), MAX);
        EXPECT_EQ(content.mobs[1]->DeathAmountsFromPlayer(), MAX);
        EXPECT_EQ(Statistics::GetTotalMobKillAmount(), MAX);
        written = save.NodeJson(save.NodePath(Source::Users, Node::Statistics)).value_or("");

        // The same for potions: the first purchase reaches the maximum, the second must not move
        // it.
        Statistics::SetPotionBuyAmount(MAX - 1);
        Statistics::AddPotionBuyAmount(1);
        Statistics::AddPotionBuyAmount(1);
        EXPECT_EQ(Statistics::GetPotionBuyAmount(), MAX);
    }
    StatisticsData stored;
    ASSERT_TRUE(platform::FromJson(written, stored)) << written;
    // Checks the stored record too, since correct counts in memory would not show what the next
    // load reads.
    EXPECT_EQ(stored.TotalMobKillAmountSaveData->TotalMobKill, MAX);
    EXPECT_EQ((*stored.MobKillStatisticsSaveDatas)[0].DeathsAmount, MAX);
    EXPECT_EQ((*stored.MobKillStatisticsSaveDatas)[1].DeathsAmount, MAX);

    // A new session reads the saturated record back as it is.
    MemorySaveService again(preferences, random);
    // Fresh assets, so the counts checked below come from the load and not from the kills above.
    SaveContent content;
    content.GiveTo(again);
    again.SetNodeJson("Users/" + again.PlayerID() + "/Statistics", written);
    again.StartupLoad();
    EXPECT_EQ(Statistics::GetTotalMobKillAmount(), MAX);
    EXPECT_EQ(content.mobs[0]->DeathAmountsFromPlayer(), MAX);
    // The maximum itself is still in range; DamagedSaveTest shows a total beyond 32 bits being
    // reported and read as 0. The message calls front() only when the expectation fails, which
    // means there is a line to show.
    EXPECT_TRUE(ProblemLines().empty()) << ProblemLines().front();
}

}  // namespace
}  // namespace sg::test
