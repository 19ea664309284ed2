// Pausing a run in the game scene: the pause button, the Escape key and losing the window's
// focus all stop game time and open the pause window; resuming brings time back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Options.h"
#include "app/Platform.h"
#include "app/TempDir.h"
#include "authoring/RunHud.h"
#include "game_scene/GameSceneWindows.h"
#include "game_scene/GameState.h"
#include "game_scene/RunRecord.h"
#include "platform/input/Input.h"
#include "platform/storage/IPreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "services/ui/EducationType.h"

namespace sg::app {
namespace {

constexpr float kStep = 1.f / 60.f;

class PauseTest : public ::testing::Test {
protected:
    void SetUp() override {
        Options options;
        options.headless = true;
        options.dataDir = data.Path().string();
        options.scene = "game";
        std::string error;
        game = Platform::Create(options, {}, error);
        ASSERT_TRUE(game) << error;
        game->Preferences().SetInt(EDUCATION_ACTIVED_PREFS,
                                   1);  // the pause is tested, not the tutorial
        game->Start();
        Run(0.5f);
        windows = GameSceneWindows::Instance();
        ASSERT_NE(windows, nullptr);
        ASSERT_NE(GameState::Instance(), nullptr);
        ASSERT_EQ(GameState::Instance()->GetGamePlayStatus(), GamePlayStatus::Play);
    }
    void Run(float realSeconds) {
        for (float t = 0; t < realSeconds; t += kStep) game->GetWorld().Step(kStep);
    }
    void Tap(const platform::Button* button) {
        const platform::Rect r =
            button->Object().GetComponent<platform::RectTransform>()->ScreenRect();
        game->Input().Tap({r.x + r.w / 2, r.y + r.h / 2});
        Run(0.05f);
    }
    /// Game seconds that pass during a second of real time.
    double GameTimeOverOneSecond() {
        const double before = game->GetWorld().GetTime().time;
        Run(1);
        return game->GetWorld().GetTime().time - before;
    }

    test::TempDir data;
    std::unique_ptr<Platform> game;
    GameSceneWindows* windows = nullptr;
};

TEST_F(PauseTest, EveryWayOfPausingStopsTimeAndEveryWayOfResumingRestartsIt) {
    struct Case {
        const char* name;
        std::function<void()> pause;
        std::function<void()> resume;
    };
    const Case cases[] = {
        {"buttons", [&] { Tap(windows->PauseButton()); }, [&] { Tap(windows->ResumeButton()); }},
        {"Escape", [&] { game->Input().PressKey(platform::Key::Escape); },
         [&] { game->Input().PressKey(platform::Key::Escape); }},
        // Regaining the focus does not resume: the player does, in the pause window.
        {"focus", [&] { game->SetApplicationPaused(true); },
         [&] {
             game->SetApplicationPaused(false);
             Tap(windows->ResumeButton());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.pause();
        Run(0.3f);  // the time scale eases to 0 over 0.25 s of real time
        EXPECT_TRUE(windows->IsPauseOpen());
        EXPECT_EQ(GameState::Instance()->GetGamePlayStatus(), GamePlayStatus::Pause);
        EXPECT_EQ(GameTimeOverOneSecond(), 0);
        c.resume();
        Run(0.3f);
        EXPECT_FALSE(windows->IsPauseOpen());
        EXPECT_EQ(GameState::Instance()->GetGamePlayStatus(), GamePlayStatus::Play);
        EXPECT_NEAR(GameTimeOverOneSecond(), 1, 0.02);
    }
}

}  // namespace
}  // namespace sg::app
