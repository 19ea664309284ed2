// The autoplay bot's use of the item buttons in a real game scene: a healing potion when the
// hero is low, a bomb when mobs crowd round it, and items_used counting what took effect.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "app/Autoplay.h"
#include "app/AutoplayBetweenRuns.h"
#include "app/GameSceneWait.h"
#include "app/Options.h"
#include "app/Platform.h"
#include "app/TempDir.h"
#include "authoring/ProjectServices.h"
#include "authoring/RunHud.h"
#include "data/GameContentService.h"
#include "data/ItemAsset.h"
#include "game_scene/EnemySpawner.h"
#include "game_scene/GameSceneWindows.h"
#include "game_scene/RunRecord.h"
#include "platform/storage/IPreferenceStore.h"
#include "services/SaveService.h"
#include "services/ui/EducationType.h"
#include "units/hero/HeroState.h"
#include "units/hero/IHero.h"

namespace sg::app {
namespace {

using test::TempDir;

constexpr float kStep = 1.f / 60.f;

class AutoplayItemsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Options options;
        options.headless = true;
        options.autoplay = true;
        options.dataDir = _data.Path().string();
        options.seed = 5;
        options.seedGiven = true;
        options.scene = "game";
        std::string error;
        _game = Platform::Create(options, {}, error);
        ASSERT_TRUE(_game) << error;
        _game->Preferences().SetInt(EDUCATION_ACTIVED_PREFS,
                                    1);  // items are tested, not the tutorial
        _game->Start();
        // The slots are filled before the run, as the bot does between runs, once the launch
        // screen has the player's data.
        _game->Project().WaitForPlayerData();
        SetSlotsFromHoldings(_game->Project().SaveService(), *_game->Project().ContentService());
        int frames = 0;
        test::StepUntilGameScene(World(), frames);
        ASSERT_NE(RunRecord::Instance(), nullptr);
        _hero = RunRecord::Instance()->Hero();
        ASSERT_NE(_hero, nullptr);
        while (_hero->HeroState()->Health() <= 0 && ++frames < 60 * 20) World().Step(kStep);
        ASSERT_GT(_hero->HeroState()->Health(), 0);
    }

    platform::World& World() { return _game->GetWorld(); }

    /// The stock of every item the player holds, by kind.
    std::map<std::string, int> Stock() const {
        std::map<std::string, int> out;
        for (const auto& item : _game->Project().ContentService()->ItemAssets())
            out[std::string(item->TypeName())] = item->Amount();
        return out;
    }

    /// Plays until `done` holds or `seconds` of game time have passed.
    template <class F>
    void PlayUntil(F done, float seconds) {
        for (float t = 0; t < seconds && !done(); t += kStep) {
            _bot.BeforeFrame(World(), _game->Input(), {1920, 1080});
            World().Step(kStep);
        }
    }
    /// Lets thrown items land, without the bot's hands.
    void Settle() {
        for (int i = 0; i < 60; ++i) World().Step(kStep);
        _bot.Observe(World());
    }

    TempDir _data;
    std::unique_ptr<Platform> _game;
    IHero* _hero = nullptr;
    AutoplayBot _bot{5};
};

TEST_F(AutoplayItemsTest, ALowHeroDrinksAHealingPotionAndACrowdGetsABomb) {
    const auto start = Stock();
    ASSERT_EQ(start.at("GreaterHealingPotion"), 3);
    ASSERT_EQ(start.at("Bomb"), 3);

    // Above the threshold nothing is drunk, at it a potion is.
    HeroState& hero = *_hero->HeroState();
    const float max = hero.Stats().maxHealth;
    hero.SetupHealth(max);
    PlayUntil([] { return false; }, 1.5f);
    EXPECT_EQ(Stock().at("GreaterHealingPotion"), 3);
    hero.SetupHealth(std::floor(max * AutoplayBot::HEAL_AT_HEALTH));
    const float low = hero.Health();
    PlayUntil([&] { return Stock().at("GreaterHealingPotion") < 3; }, 3);
    Settle();
    EXPECT_EQ(Stock().at("GreaterHealingPotion"), 2) << "one potion, not two for one low moment";
    EXPECT_GT(hero.Health(), low);
    EXPECT_EQ(_bot.ItemsUsed(), 1);

    // A crowd: mobs come from every side at once.
    EnemySpawner* spawner = EnemySpawner::Instance();
    ASSERT_NE(spawner, nullptr);
    for (int i = 0; i < 9; ++i) spawner->SpawnMob(spawner->GetRandomAvailableEnemyData());
    hero.SetupHealth(max + 20);  // the crowd must not end the run first
    PlayUntil([&] { return Stock().at("Bomb") < 3; }, 20);
    Settle();
    EXPECT_EQ(Stock().at("Bomb"), 2);

    // items_used is what the game spent and applied, whatever else the bot reached for.
    int spent = 0;
    for (const auto& [kind, amount] : Stock()) spent += start.at(kind) - amount;
    EXPECT_EQ(_bot.ItemsUsed(), spent);
}

}  // namespace
}  // namespace sg::app
