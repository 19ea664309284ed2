// The windows of the menus and the run on every screen shape a player may hold: 16:9 at two
// sizes, a 720x1280 phone upright and a 1080x2340 one. Each window (statistics, daily gift,
// pause, lose, the tutorial's dialogue) lies inside the screen's safe area with every control
// and text it shows, and on an upright phone it spans most of the width instead of sitting
// shrunk in the middle.
//
// Each is looked at in the four languages. Set SG_SHOT_DIR to a folder to keep every window in
// every language as a PNG file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "authoring/SceneTestWorld.h"
#include "game_scene/GameSceneWindows.h"
#include "game_scene/GameState.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/RenderBackends.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/services/daily_rewards/DailyRewards.h"
#include "platform/storage/IPreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ShapeLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/sdl/SdlTextRasterizer.h"
#include "services/ChoiceLanguage.h"
#include "services/Localization.h"
#include "services/SceneType.h"
#include "services/ui/EducationType.h"
#include "units/hero/Hero.h"
#include "units/hero/HeroState.h"

namespace sg::authoring {
namespace {

struct Shape {
    int width, height;
};

std::string Name(const ::testing::TestParamInfo<Shape>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

class WindowLayoutTest : public test::SceneTestWorld, public ::testing::WithParamInterface<Shape> {
protected:
    void Begin(const char* scene) {
        const Shape shape = GetParam();
        if (std::getenv("SG_SHOT_DIR")) {
            device = platform::CreateSoftwareRenderDevice(shape.width, shape.height);
            text = platform::CreateSdlTextRasterizer();
        } else {
            device = platform::CreateNullRenderDevice(shape.width, shape.height);
        }
        options.width = shape.width;
        options.height = shape.height;
        options.scene = scene;
        Start();
        game->Preferences().SetInt(ChoiceLanguage::FIRST_LANGUAGE_SELECTED, 1);
    }
    void Load(SceneType scene, int frames = 90) {
        game->GetWorld().LoadScene(static_cast<int>(scene));
        Frames(frames);
    }
    platform::SceneObject* Object(const char* name) { return game->GetWorld().FindObject(name); }
    bool Shown(const char* name) {
        platform::SceneObject* o = Object(name);
        return o && o->ActiveInHierarchy();
    }
    /// Presses the button at `path` under the object named `root`.
    void Press(const char* root, const char* path) {
        platform::SceneObject* o = Object(root);
        platform::SceneObject* button = o ? o->Find(path) : nullptr;
        ASSERT_NE(button, nullptr) << root << "/" << path;
        button->GetComponent<platform::Button>()->OnSubmit();
        Frames(2);
    }
    bool Portrait() const { return GetParam().height > GetParam().width; }

    /// The screen less the insets a phone of this shape keeps clear, in pixels.
    platform::Rect SafeArea() const {
        const float w = static_cast<float>(GetParam().width);
        const float h = static_cast<float>(GetParam().height);
        const auto insets = platform::ShapeLayout::AllowanceFor(w, h);
        return {insets.left, insets.bottom, w - insets.left - insets.right,
                h - insets.bottom - insets.top};
    }

    /// Everything `window` shows lies in the safe area, and its panel spans most of an upright
    /// phone's width (`portraitShare` of it).
    void ExpectFits(const char* windowName, const char* panelPath, float portraitShare = 0.85f) {
        SCOPED_TRACE(windowName);
        platform::SceneObject* window = Object(windowName);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->ActiveInHierarchy());
        const platform::Rect safe = SafeArea();
        auto inside = [&](const platform::SceneObject& o, const platform::Rect& r) {
            EXPECT_GE(r.x, safe.x - 0.5f) << o.Name();
            EXPECT_GE(r.y, safe.y - 0.5f) << o.Name();
            EXPECT_LE(r.x + r.w, safe.x + safe.w + 0.5f) << o.Name();
            EXPECT_LE(r.y + r.h, safe.y + safe.h + 0.5f) << o.Name();
        };
        for (auto* button : window->GetComponentsInChildren<platform::Button>())
            if (auto* rect = button->Object().GetComponent<platform::RectTransform>())
                inside(button->Object(), rect->ScreenRect());
        for (auto* label : window->GetComponentsInChildren<platform::Text>())
            if (auto* rect = label->Object().GetComponent<platform::RectTransform>();
                rect && !label->GetText().empty())
                inside(label->Object(), rect->ScreenRect());
        platform::SceneObject* panel = window->Find(panelPath);
        ASSERT_NE(panel, nullptr) << panelPath;
        const platform::Rect r = panel->GetComponent<platform::RectTransform>()->ScreenRect();
        inside(*panel, r);
        if (Portrait()) {
            EXPECT_GE(r.w, portraitShare * safe.w)
                << "the panel sits shrunk in the middle of the phone";
        }
    }

    /// The screen as it is now, kept under SG_SHOT_DIR as `name`_<shape>_<language>.png.
    void Shot(const std::string& name) {
        const char* dir = std::getenv("SG_SHOT_DIR");
        if (!dir) return;
        Frames(1);
        const std::string file = std::string(dir) + "/" + name + "_" +
                                 std::to_string(GetParam().width) + "x" +
                                 std::to_string(GetParam().height) + "_" +
                                 Localization::Instance()->Package().CurrentLanguage() + ".png";
        EXPECT_TRUE(device->SavePng(file)) << file;
    }
    /// Runs `check` once in each language, chosen before the screen is built.
    void InEachLanguage(const std::function<void()>& check) {
        for (auto language :
             {Localization::LanguageList::English, Localization::LanguageList::Russian,
              Localization::LanguageList::Chinese, Localization::LanguageList::Spanish}) {
            SCOPED_TRACE(std::string(Localization::ToString(language)));
            Localization::Instance()->ChangeLanguage(language);
            check();
            if (HasFatalFailure()) return;
        }
    }
};

TEST_P(WindowLayoutTest, TheMainMenusStatisticsAndDailyGiftWindows) {
    Begin("mainmenu");
    InEachLanguage([&] {
        // Each time a new player's first day: the gift window opens by itself.
        game->Preferences().DeleteKey(std::string(platform::DailyRewards::LAST_REWARD_KEY));
        game->Preferences().DeleteKey(std::string(platform::DailyRewards::LAST_REWARD_TIME_KEY));
        Load(SceneType::MainMenu);
        ASSERT_TRUE(Shown("DailyRewardsWindow"));
        ExpectFits("DailyRewardsWindow", "Panel");
        Shot("daily_rewards");
        Press("DailyRewardsWindow", "Panel/Claim");
        Frames(30);
        ASSERT_TRUE(Shown("RewardPanel"));
        ExpectFits("RewardPanel", "Box", 0.75f);  // a note over the window
        Shot("daily_reward_received");
        Press("RewardPanel", "Box/Ok");
        if (Shown("DailyRewardsWindow")) Press("DailyRewardsWindow", "Panel/CloseWindow");
        ASSERT_FALSE(Shown("DailyRewardsWindow"));

        Press("MainMenuCanvas", "StatisticsButton");
        ExpectFits("StatisticsWindow", "Panel");
        Shot("statistics");
    });
}

TEST_P(WindowLayoutTest, TheRunsPauseAndLoseWindows) {
    Begin("game");
    Frames(2);
    InEachLanguage([&] {
        Load(SceneType::Game, 240);
        ASSERT_NE(GameState::Instance(), nullptr);
        GameState::Instance()->GamePause();
        Frames(30);
        ExpectFits("PauseWindow", "Panel");
        Shot("pause");
        GameState::Instance()->GameUnpause();
        Frames(30);

        Hero* hero = Hero::Instance();
        ASSERT_NE(hero, nullptr);
        hero->HeroState()->TakeDamage(1000, &hero->SceneObject(), std::nullopt, false);
        Frames(60 * 8);  // the stone falls, the window fades in and the summary slides up
        ASSERT_TRUE(GameSceneWindows::Instance()->IsLoseShown());
        ExpectFits("LoseWindow", "Panel");
        Shot("lose");
    });
}

TEST_P(WindowLayoutTest, TheTutorialsDialogue) {
    tutorial = true;
    Begin("game");
    Frames(2);
    InEachLanguage([&] {
        game->Preferences().SetInt("EDUCATION.GAME_PLAY_GENERAL", 0);
        Load(SceneType::Game, 120);  // the first step opens 1.25 s into the run
        ASSERT_TRUE(Shown("DialogueWindow"));
        Frames(150);  // its words are typed out
        ExpectFits("DialogueWindow", "Panel");
        Shot("dialogue");
        Press("DialogueWindow", "Panel/Button");  // the game runs again for the next language
        Frames(30);
    });
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowLayoutTest,
                         ::testing::Values(Shape{1280, 720}, Shape{1920, 1080}, Shape{720, 1280},
                                           Shape{1080, 2340}),
                         Name);

}  // namespace
}  // namespace sg::authoring
