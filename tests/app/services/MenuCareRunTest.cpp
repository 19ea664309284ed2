// A new player in the whole program: the language question, the main menu's tutorial, then the
// daily gift on the first day and, a day later, on the second.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "app/Options.h"
#include "app/Platform.h"
#include "app/TempDir.h"
#include "data/IResourceStorageService.h"
#include "data/ResourceType.h"
#include "platform/di/Container.h"
#include "platform/engine/World.h"
#include "platform/services/daily_rewards/DailyRewards.h"
#include "platform/storage/IPreferenceStore.h"
#include "platform/ui/Button.h"
#include "services/SceneType.h"
#include "services/ui/DailyRewardReadyNotificationHandler.h"
#include "services/ui/DailyRewardsInterface.h"
#include "services/ui/DialogueWindow.h"
#include "services/ui/EducationHandler.h"

namespace sg::app {
namespace {

TEST(MenuCareRunTest, ANewPlayerReadsTheMenuTutorialAndClaimsTwoDaysInARow) {
    test::TempDir data;
    Options options;
    options.headless = true;
    options.dataDir = data.Path().string();
    std::string error;
    auto game = Platform::Create(options, {}, error);
    ASSERT_TRUE(game) << error;
    game->Start();
    platform::World& world = game->GetWorld();
    auto frames = [&world](int n) {
        for (int i = 0; i < n; ++i) world.Step(1.f / 60.f);
    };
    for (int i = 0; i < 60 * 30 && world.CurrentScene() != static_cast<int>(SceneType::MainMenu);
         ++i)
        frames(1);
    ASSERT_EQ(world.CurrentScene(), static_cast<int>(SceneType::MainMenu));
    auto* gold = game->Project().Container().Resolve<IResourceStorageService>();
    const float goldBefore = gold->GetResourceAmount(ResourceType::Gold);

    // The language question comes first; nothing covers it.
    frames(120);
    auto* dialogue = world.FindComponent<DialogueWindow>(true);
    auto* daily = world.FindComponent<DailyRewardsInterface>(true);
    ASSERT_NE(dialogue, nullptr);
    ASSERT_NE(daily, nullptr);
    EXPECT_FALSE(dialogue->IsOpen());
    EXPECT_FALSE(daily->IsOpen());
    world.FindObject("EnglishChoiceButton")->GetComponent<platform::Button>()->OnSubmit();

    // Then, 1.25 s on, the menu's tutorial; the gift window opens once it is read. (The menu
    // may have been built again in the chosen language: look its parts up anew.)
    frames(60);
    dialogue = world.FindComponent<DialogueWindow>(true);
    daily = world.FindComponent<DailyRewardsInterface>(true);
    ASSERT_NE(dialogue, nullptr);
    ASSERT_NE(daily, nullptr);
    EXPECT_FALSE(dialogue->IsOpen());
    frames(30);
    ASSERT_TRUE(dialogue->IsOpen());
    EXPECT_FALSE(daily->IsOpen());
    EXPECT_EQ(dialogue->Handler()->CurrentEducationType(),
              EducationType::MainMenuEducation_General);
    EXPECT_EQ(dialogue->Handler()->PointTarget()->Name(), "StartButton");
    dialogue->CloseButton()->OnSubmit();
    EXPECT_EQ(game->Preferences().GetInt("EDUCATION.MAIN_MENU_EDUCATION_GENERAL", 0), 1);
    frames(30);
    EXPECT_TRUE(daily->IsOpen());  // a day is waiting

    // Day 1.
    auto* mark = world.FindComponent<DailyRewardReadyNotificationHandler>();
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->IsLit());
    daily->ClaimButton()->OnSubmit();
    daily->CloseRewardButton()->OnSubmit();
    EXPECT_FALSE(daily->IsOpen());
    EXPECT_FALSE(mark->IsLit());
    EXPECT_FLOAT_EQ(gold->GetResourceAmount(ResourceType::Gold), goldBefore + 20);

    // A day later (the clock moved on, as --days-between-runs and the debug panel move it): the
    // mark lights, the gift button opens the window, and day 2 pays.
    daily->Package()->SetDebugTime(daily->Package()->DebugTime() + std::chrono::hours(24));
    frames(2);
    EXPECT_TRUE(mark->IsLit());
    mark->Object().GetComponent<platform::Button>()->OnSubmit();
    EXPECT_TRUE(daily->IsOpen());
    EXPECT_EQ(daily->Package()->AvailableReward(), 2);
    daily->ClaimButton()->OnSubmit();
    EXPECT_FLOAT_EQ(gold->GetResourceAmount(ResourceType::Gold), goldBefore + 60);
    EXPECT_EQ(game->Preferences().GetInt(DailyRewardsInterface::REWARD_KEY, 0), 60);
    EXPECT_EQ(game->Preferences().GetInt(platform::DailyRewards::CLAIM_COUNT_KEY, 0), 2);
}

}  // namespace
}  // namespace sg::app
