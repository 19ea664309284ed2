// A new player's first session through the menus, end to end: the language question, a seeded
// run, back to the menu, a hero bought in the shop and made current, a run with him, and on a
// restart of the program everything bought is still there.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Autoplay.h"
#include "app/AutoplayMenus.h"
#include "app/Options.h"
#include "app/Platform.h"
#include "app/TempDir.h"
#include "authoring/ProjectServices.h"
#include "data/GameContentService.h"
#include "data/ResourceStorageService.h"
#include "data/ResourceType.h"
#include "game_scene/GameSceneWindows.h"
#include "game_scene/RunRecord.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/storage/IPreferenceStore.h"
#include "platform/ui/Button.h"
#include "services/ChoiceLanguage.h"
#include "services/Localization.h"
#include "services/SaveService.h"
#include "services/SceneType.h"
#include "units/hero/IHero.h"

namespace sg::app {
namespace {

// Plays a headless game through two runs and a restart on one temporary data directory. Session
// holds the program, the bot and the pilot, and its two loops move the world one fixed step per
// pass until a condition holds or the budget is spent. The order matters: IntoRun has to succeed
// before UntilLost is called or the run's hero is read, and the first Session has to be gone
// before the second one opens the directory. What the first leaves in boughtHero and goldLeft is
// then compared with what the second loads.
constexpr std::uint64_t kSeed = 5;
constexpr float kStep = 1.f / 60.f;
// Ten minutes of game time at 60 steps a second, 36000 steps. Each loop has this budget for
// itself, so a menu or a run that gets stuck ends in a false result and not in a test that hangs.
constexpr int kMostFrames = 60 * 60 * 10;

// The game gets the same seed as the bot in Session, so two sessions on one directory differ only
// in what that directory already holds.
Options SessionOptions(const test::TempDir& data) {
    Options options;
    options.headless = true;
    options.autoplay = true;
    options.dataDir = data.Path().string();
    options.seed = kSeed;
    options.seedGiven = true;
    return options;
}

/// The program and the player's hands: the bot in runs, the pilot in the menus.
struct Session {
    // A constructor cannot use the ASSERT macros, so a failed start is recorded and leaves game
    // and pilot null; a test has to check game before it calls anything else. The pilot is made
    // last because it takes the project's content and storage, which are wanted with the player's
    // data loaded.
    explicit Session(const test::TempDir& data) {
        std::string error;
        game = Platform::Create(SessionOptions(data), {}, error);
        EXPECT_TRUE(game) << error;
        if (!game) return;
        game->Start();
        EXPECT_TRUE(game->Project().WaitForPlayerData());
        pilot = std::make_unique<MenuPilot>(game->Project().ContentService(),
                                            game->Project().ResourceStorage());
    }
    platform::World& World() { return game->GetWorld(); }
    /// Through the menus until a run has started; false when it did not within the budget.
    bool IntoRun() {
        for (int frames = 0; frames < kMostFrames; ++frames) {
            // Looked up again on each pass, since a step can change the scene. The test goes
            // straight through Hero()->HeroAsset() after a true result, so both must exist, and
            // the scene must be the game's own.
            const RunRecord* record = RunRecord::Instance();
            if (record && record->Hero() && record->Hero()->HeroAsset() &&
                World().CurrentScene() == static_cast<int>(SceneType::Game))
                return true;
            // Both act on the state the last step left, and the step then carries it on; the check
            // at the top of the next pass sees the outcome.
            bot.BetweenRuns(World(), game->Input());
            pilot->BeforeFrame(World(), game->Input());
            World().Step(kStep);
        }
        return false;
    }
    /// Plays until the lose window is up; false when the hero outlived the budget.
    bool UntilLost() {
        for (int frames = 0; frames < kMostFrames; ++frames) {
            const GameSceneWindows* windows = GameSceneWindows::Instance();
            // No windows instance counts as not lost yet, so the loop simply plays on.
            if (windows && windows->IsLoseShown()) return true;
            bot.BeforeFrame(World(), game->Input(), {1920, 1080});
            World().Step(kStep);
        }
        return false;
    }
    std::unique_ptr<Platform> game;
    AutoplayBot bot{kSeed};
    // Built from services that belong to game. Members are destroyed in reverse order, so standing
    // after game means the pilot goes first and never outlives them.
    std::unique_ptr<MenuPilot> pilot;
};

TEST(MenuEndToEndTest, ANewPlayersPurchasesLastFromOneSessionToTheNext) {
    test::TempDir data;
    std::string boughtHero;
    float goldLeft = 0;
    {
        Session session(data);
        ASSERT_TRUE(session.game);
        ASSERT_TRUE(session.IntoRun()) << "the language question, play and the forest";
        auto& prefs = session.game->Preferences();
        EXPECT_EQ(prefs.GetInt(ChoiceLanguage::FIRST_LANGUAGE_SELECTED, 0), 1);
        EXPECT_EQ(Localization::Instance()->Package().CurrentLanguage(), "English");
        EXPECT_EQ(RunRecord::Instance()->Hero()->HeroAsset()->TypeName(), "Ashmo");
        session.pilot->NoteHoldings();
        ASSERT_TRUE(session.UntilLost());

        // Back in the menu with enough gold for the cheapest hero (two runs' worth and more).
        auto* storage = session.game->Project().ResourceStorage();
        storage->ChangeResourceAmount(ResourceType::Gold, 400, false);
        // Read back after the grant, not taken to be 400, because the total also holds whatever
        // gold was there before. The difference checked later is then the shopping alone.
        const float goldBefore = storage->GetResourceAmount(ResourceType::Gold);
        // The button is submitted directly, because neither loop is running here to press it.
        session.World().FindObject("LoseMenuButton")->GetComponent<platform::Button>()->OnSubmit();
        session.pilot->RunEnded();
        // Only the world is stepped, without the pilot, so the scene can be checked before he
        // starts on the shop.
        for (int i = 0; i < 3; ++i) session.World().Step(kStep);
        ASSERT_EQ(session.World().CurrentScene(), static_cast<int>(SceneType::MainMenu));
        ASSERT_TRUE(session.IntoRun()) << "the shop, then play again";

        auto* content = session.game->Project().ContentService();
        // Stays null when no hero is marked current, and the assert below stops the test before it
        // is used.
        std::shared_ptr<HeroAsset> current;
        for (const auto& hero : content->HeroAssets())
            if (hero->IsCurrent()) current = hero;
        ASSERT_NE(current, nullptr);
        boughtHero = std::string(current->TypeName());
        EXPECT_NE(boughtHero, "Ashmo") << "the bought hero was made current";
        EXPECT_TRUE(current->IsPurchased());
        // The hero the game began with and the one just bought.
        EXPECT_EQ(session.pilot->HeroesOwned(), 2);
        EXPECT_EQ(session.pilot->GoldSpent(), current->StorePrice())
            << "the hero cost exactly his price (no potion was used in the first run or bought)";
        // Holds the pilot's own count of spending against the storage: a payment he failed to
        // count would show up here.
        EXPECT_FLOAT_EQ(storage->GetResourceAmount(ResourceType::Gold),
                        goldBefore - static_cast<float>(session.pilot->GoldSpent()));
        EXPECT_EQ(RunRecord::Instance()->Hero()->HeroAsset()->TypeName(), boughtHero)
            << "the second run is played with him";
        // Five seconds of play, 300 steps, and then the session ends in the middle of the run. The
        // gold is read after them, so anything picked up on the way has to survive the restart
        // too.
        for (int i = 0; i < 60 * 5; ++i) {
            session.bot.BeforeFrame(session.World(), session.game->Input(), {1920, 1080});
            session.World().Step(kStep);
        }
        goldLeft = storage->GetResourceAmount(ResourceType::Gold);
    }

    Session again(data);
    ASSERT_TRUE(again.game);
    ASSERT_TRUE(again.game->Project().WaitForPlayerData());
    auto* content = again.game->Project().ContentService();
    const auto hero = content->GetAssetHeroByTypeName(boughtHero);
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->IsPurchased()) << "bought before the restart";
    EXPECT_TRUE(hero->IsCurrent());
    // Compared before IntoRun, since the menus and the new run may change the amount.
    EXPECT_FLOAT_EQ(again.game->Project().ResourceStorage()->GetResourceAmount(ResourceType::Gold),
                    goldLeft);
    // The pilot has not acted in this session yet, so the language cannot come from him answering
    // the question again.
    EXPECT_EQ(Localization::Instance()->Package().CurrentLanguage(), "English");
    ASSERT_TRUE(again.IntoRun()) << "no language question this time";
    EXPECT_EQ(RunRecord::Instance()->Hero()->HeroAsset()->TypeName(), boughtHero);
}

}  // namespace
}  // namespace sg::app
