// Whole seeded runs played by the autoplay bot, from the launch scene to the lose window: the
// numbers of the run must add up, the forest boss must be announced when the location's target
// is met, and the same seed must play the same run.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/AutoplayBetweenRuns.h"
#include "app/GameSceneWait.h"
#include "app/Options.h"
#include "app/Platform.h"
#include "app/TempDir.h"
#include "authoring/ProjectServices.h"
#include "authoring/RunHud.h"
#include "core/GameSceneEvents.h"
#include "core/GlobalEventService.h"
#include "data/EnemyContentCatalog.h"
#include "data/EnemyContentLoader.h"
#include "data/GameContentService.h"
#include "data/LocationData.h"
#include "game_scene/EnemySpawner.h"
#include "game_scene/GameSceneWindows.h"
#include "game_scene/GameState.h"
#include "game_scene/LoseWindow.h"
#include "game_scene/RunRecord.h"
#include "game_scene/ScoreBar.h"
#include "game_scene/Tombstone.h"
#include "platform/storage/IPreferenceStore.h"
#include "services/SaveService.h"
#include "services/SceneType.h"
#include "services/ui/EducationType.h"
#include "units/UnitState.h"
#include "units/hero/HeroState.h"
#include "units/hero/IHero.h"
#include "units/hero/IHeroOpponent.h"

namespace sg::app {
namespace {

using test::TempDir;

constexpr float kStep = 1.f / 60.f;
/// A run this bot plays lasts a few minutes; one that does not end is a fault.
constexpr int kMostFrames = 60 * 60 * 15;
constexpr std::uint64_t kSeed = 1;
/// Extra health for the hero of the full run, so that the bot's run reaches the forest's
/// target whatever the balance of the day; the run still ends when the hero falls.
constexpr float kExtraHeroHealth = 8;

/// Counts, from the bus, what the hero's kills are worth, independently of the game's record.
struct KillLedger {
    const platform::SceneObject* hero = nullptr;
    int heroKills = 0;
    int otherKills = 0;
    std::int64_t rewards = 0;
    int bossKills = 0;

    void OnKilled(EnemyKilledEvent& e) {
        if (!hero || e.EnemyKillerObject.Get() != hero) {
            ++otherKills;
            return;
        }
        ++heroKills;
        if (e.IsBoss) ++bossKills;
        const UnitState* mob = e.KilledEnemyUnitState.Get();
        if (const auto* opponent = mob ? mob->Object().GetComponent<IHeroOpponent>() : nullptr)
            rewards += opponent->KillReward();
    }
};

Options RunOptions(const TempDir& data, std::uint64_t seed) {
    Options options;
    options.headless = true;
    options.autoplay = true;
    options.dataDir = data.Path().string();
    options.seed = seed;
    options.seedGiven = true;
    return options;
}

TEST(AutoplayRunTest, ASeededRunFromTheLaunchSceneToTheLoseWindowAddsUp) {
    TempDir data;
    std::string error;
    auto game = Platform::Create(RunOptions(data, kSeed), {}, error);
    ASSERT_TRUE(game) << error;
    platform::World& world = game->GetWorld();
    game->Start();
    ASSERT_EQ(world.CurrentScene(), static_cast<int>(SceneType::Launch));
    // The bot puts what it holds into the slots before the run, once the launch screen has the
    // player's data.
    ASSERT_TRUE(game->Project().WaitForPlayerData());
    SetSlotsFromHoldings(game->Project().SaveService(), *game->Project().ContentService());

    // The launch flow hands over to the main menu, where play and the forest start the run.
    int frames = 0;
    test::StepUntilGameScene(world, frames);
    ASSERT_EQ(world.CurrentScene(), static_cast<int>(SceneType::Game));
    const RunRecord& record = *RunRecord::Instance();
    IHero* hero = record.Hero();
    ASSERT_NE(hero, nullptr);
    while (hero->HeroState()->Health() <= 0 && ++frames < 60 * 40) world.Step(kStep);
    hero->HeroState()->ChangeMaxHealth(kExtraHeroHealth);
    KillLedger ledger;
    ledger.hero = &hero->SceneObject();
    GlobalEventService::AddListener<EnemyKilledEvent>(&ledger, &KillLedger::OnKilled);

    AutoplayBot bot(kSeed);
    const platform::Vec2 screen{1920, 1080};
    const GameSceneWindows* windows = GameSceneWindows::Instance();
    ASSERT_NE(windows, nullptr);
    for (frames = 0; !windows->IsLoseShown() && frames < kMostFrames; ++frames) {
        bot.BeforeFrame(world, game->Input(), screen);
        world.Step(kStep);
    }
    GlobalEventService::RemoveListener<EnemyKilledEvent>(&ledger, &KillLedger::OnKilled);
    ASSERT_TRUE(windows->IsLoseShown()) << "the hero was still alive after " << frames << " frames";
    EXPECT_GT(bot.Taps(), 0);
    // Along the way the bot pressed the ability's button and threw items, as the game saw it.
    bot.Observe(world);
    EXPECT_GE(bot.AbilitiesUsed(), 2);
    EXPECT_GE(bot.ItemsUsed(), 1);

    // The run is lost: the stone lies on the hero, every mob is gone, the window is up while the
    // game goes on playing behind it.
    HeroState* heroState = hero->HeroState();
    ASSERT_NE(heroState, nullptr);
    EXPECT_TRUE(heroState->IsDead());
    auto stones = world.FindComponents<Tombstone>();
    ASSERT_EQ(stones.size(), 1u);
    EXPECT_TRUE(stones[0]->HasFallen());
    ASSERT_NE(EnemySpawner::Instance(), nullptr);
    EXPECT_TRUE(EnemySpawner::Instance()->SpawnedMobs().empty());
    EXPECT_TRUE(windows->IsLoseOpen());
    EXPECT_EQ(world.FindComponents<LoseWindow>().size(), 1u);
    ASSERT_NE(GameState::Instance(), nullptr);
    EXPECT_EQ(GameState::Instance()->GetGamePlayStatus(), GamePlayStatus::Play);

    // Score = the hero's kills, counted four ways; the gold received = the rewards of exactly
    // the mobs the hero killed (mobs dying by other hands pay nothing).
    const int kills = heroState->GetMobKillCount();
    EXPECT_EQ(ledger.heroKills, kills);
    EXPECT_EQ(record.Kills(), kills);
    EXPECT_EQ(game->Preferences().GetInt(GameState::SESSION_SCORE_PREFS, -1), kills);
    auto bars = world.FindComponents<ScoreBar>();
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0]->NewScoreBarValue(), kills);
    EXPECT_EQ(record.Gold(), ledger.rewards);
    EXPECT_EQ(record.BossesDefeated(), ledger.bossKills);

    // The forest boss is announced at the kill that meets the location's target.
    const auto forest = EnemyContentCatalog(EnemyContentLoader::LoadAll(game->ContentDirectory()))
                            .GetLocationData(LocationType::Location01_Forest);
    ASSERT_NE(forest, nullptr);
    const int target = forest->LocationTarget();
    ASSERT_GE(kills, target) << "pick a seed whose run reaches the forest's target";
    EXPECT_EQ(record.BossAnnouncedAtScore(), std::max(target, 5));
}

/// Seconds of game time from the game scene's start to its first mob.
struct FirstSpawn {
    double at = -1;
    const platform::World* world = nullptr;
    void OnSpawn(EnemySpawnEvent&) {
        if (at < 0) at = world->GetTime().time;
    }
};

TEST(AutoplayRunTest, MobsComeFourSecondsIntoTheVeryFirstRunAndTwoIntoLaterOnes) {
    TempDir data;
    for (const double expected : {4.0, 2.0}) {
        SCOPED_TRACE(expected);
        std::string error;
        auto game = Platform::Create(RunOptions(data, kSeed), {}, error);
        ASSERT_TRUE(game) << error;
        platform::World& world = game->GetWorld();
        // Nothing closes the tutorial's windows here, and they would hold the spawner's wait.
        game->Preferences().SetInt(EDUCATION_ACTIVED_PREFS, 1);
        game->Start();
        FirstSpawn first;
        first.world = &world;
        GlobalEventService::AddListener<EnemySpawnEvent>(&first, &FirstSpawn::OnSpawn);
        int frames = 0;
        test::StepUntilGameScene(world, frames);
        ASSERT_NE(RunRecord::Instance(), nullptr);
        const double sceneStart = world.GetTime().time;
        while (first.at < 0 && ++frames < 60 * 40) world.Step(kStep);
        GlobalEventService::RemoveListener<EnemySpawnEvent>(&first, &FirstSpawn::OnSpawn);
        // The forest is entered on the scene's first frame, the spawner's wait starts there.
        EXPECT_NEAR(first.at - sceneStart, expected, 3 * kStep);
    }
}

std::vector<std::string> WithoutWallTime(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    const std::regex wall(R"(,"wall_ms":[0-9.]+)");
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(std::regex_replace(line, wall, ""));
    return lines;
}

TEST(AutoplayRunTest, TheSameSeedPlaysTheSameRunsAndPrintsOnlyTheirLines) {
    auto play = [](std::uint64_t seed) {
        TempDir data;
        Options options = RunOptions(data, seed);
        options.seconds = 45;
        options.runs = 2;
        ::testing::internal::CaptureStdout();
        const int code = RunAutoplay(options);
        const std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(code, 0);
        return out;
    };
    const std::string first = play(11);
    const auto lines = WithoutWallTime(first);
    ASSERT_EQ(lines.size(), 2u) << first;
    const std::regex shape(
        R"(\{"run":[12],"seed":11,"hero":"\w+","kills":\d+,"score":\d+,"gold":\d+,)"
        R"("experience":[0-9.]+,"level":\d+,"bosses_defeated":\d+,"boss_announced":(true|false),)"
        R"("boss_announced_at_score":-?\d+,"hero_died":(true|false),"game_seconds":[0-9.]+,)"
        R"("frames":\d+,"hero_level":\d+,"total_gold":-?\d+,"total_kills":\d+,"total_boss_kills":\d+,)"
        R"("abilities_used":\d+,"items_used":\d+,"item_kills":\d+,)"
        R"("locations_entered":\["Location01_Forest"(,"Location0\d_\w+")*\],)"
        R"("talents_bought":\d+,"slots":\[("\w+"(,"\w+")*)?\],"heroes_owned":\d+,)"
        R"("gold_spent":\d+,"scene_changes":\d+,"daily_claims":\d+,"tutorial_steps_seen":\d+,)"
        R"("saved":true\})");
    for (const auto& line : lines) EXPECT_TRUE(std::regex_match(line, shape)) << line;

    // The totals are read back from the save, so the second run carries the first one's on.
    const auto number = [](const std::string& line, const std::string& key) {
        std::smatch m;
        const std::regex field("\"" + key + "\":(-?\\d+)");
        return std::regex_search(line, m, field) ? std::stol(m[1]) : -1L;
    };
    // The saved statistics count every kill of the player's, a bomb's too; the run's own kills
    // are the hero's. A run cut at --seconds may still see a strike or a bomb already on its way
    // land in the frames before the menu, after its line was written: at most a couple.
    const long counted = number(lines[0], "total_kills") + number(lines[1], "kills") +
                         number(lines[1], "item_kills");
    EXPECT_GE(number(lines[1], "total_kills"), counted);
    EXPECT_LE(number(lines[1], "total_kills"), counted + 2);
    EXPECT_GT(number(lines[1], "total_gold"), number(lines[0], "total_gold"));
    EXPECT_GE(number(lines[1], "hero_level"), number(lines[0], "hero_level"));
    EXPECT_GE(number(lines[0], "hero_level"), 1);
    EXPECT_EQ(WithoutWallTime(play(11)), lines);
    EXPECT_NE(WithoutWallTime(play(12)), lines) << "another seed plays another run";
}

TEST(AutoplayRunTest, FramesLimitEachRunOfTheBot) {
    TempDir data;
    Options options = RunOptions(data, kSeed);
    options.frames = 150;
    options.runs = 2;
    ::testing::internal::CaptureStdout();
    ASSERT_EQ(RunAutoplay(options), 0);
    const auto lines = WithoutWallTime(::testing::internal::GetCapturedStdout());
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines) {
        EXPECT_NE(line.find(R"("frames":150,)"), std::string::npos) << line;
        EXPECT_NE(line.find(R"("hero_died":false)"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace sg::app
