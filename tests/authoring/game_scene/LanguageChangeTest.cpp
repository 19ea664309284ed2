// One language switch reaches every text of the run at once: windows open, windows still
// closed, and the line made of a translation and a number.
#include <gtest/gtest.h>

#include <string>

#include "authoring/SceneTestWorld.h"
#include "game_scene/GameSceneWindows.h"
#include "game_scene/GameState.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/ui/Text.h"
#include "services/Localization.h"

namespace sg::authoring::test {
namespace {

class LanguageChangeTest : public SceneTestWorld {
protected:
    /// The text of the label at `path` (names below the game scene's windows).
    std::string TextAt(platform::SceneObject* window, std::initializer_list<const char*> path) {
        platform::SceneObject* at = window;
        for (const char* name : path) {
            platform::SceneObject* next = nullptr;
            for (platform::SceneObject* child : at->GetTransform().Children())
                if (child->Name() == name) next = child;
            if (!next) return "<no " + std::string(name) + ">";
            at = next;
        }
        auto* text = at->GetComponent<platform::Text>();
        return text ? text->GetText() : "<no text>";
    }
    std::string In(std::string_view language, std::string_view translationName) {
        platform::LocalizationPackage& package = Localization::Instance()->Package();
        const std::string current = package.CurrentLanguage();
        package.SetCurrentLanguage(language);
        std::string text = package.GetText(translationName);
        package.SetCurrentLanguage(current);
        return text;
    }
};

TEST_F(LanguageChangeTest, ChangingTheLanguageMidRunRewritesTheRunsTexts) {
    Start();
    Frames(120);
    Localization* localization = Localization::Instance();
    GameSceneWindows* windows = GameSceneWindows::Instance();
    ASSERT_NE(localization, nullptr);
    ASSERT_NE(windows, nullptr);
    ASSERT_NE(In("Russian", "HUD.PAUSE"), In("English", "HUD.PAUSE"));

    // A window opened after the change speaks the new language.
    localization->ChangeLanguage(Localization::LanguageList::Russian);
    GameState::Instance()->GamePause();
    Frames(2);
    EXPECT_EQ(TextAt(windows->PauseWindow(), {"Panel", "Title"}), In("Russian", "HUD.PAUSE"));
    EXPECT_EQ(TextAt(windows->PauseWindow(), {"Panel", "ResumeButton", "Caption"}),
              In("Russian", "HUD.RESUME"));

    // A window on screen follows the change at once.
    localization->ChangeLanguage(Localization::LanguageList::Spanish);
    EXPECT_EQ(TextAt(windows->PauseWindow(), {"Panel", "Title"}), In("Spanish", "HUD.PAUSE"));

    // The lost run's window, with its score line, in the language of the moment.
    GameState::Instance()->GameUnpause();
    Frames(20);
    GameState::Instance()->GameLose();
    Frames(2);
    platform::SceneObject* lose = windows->LoseWindow();
    EXPECT_EQ(TextAt(lose, {"Panel", "PlayAgainButton", "Caption"}),
              In("Spanish", "HUD.PLAY_AGAIN"));
    EXPECT_EQ(TextAt(lose, {"Panel", "Score"}).rfind(In("Spanish", "HUD.SCORE"), 0), 0u);
    localization->ChangeLanguage(Localization::LanguageList::Chinese);
    EXPECT_EQ(TextAt(lose, {"Panel", "Title"}), In("Chinese", "HUD.LOSE_TITLE"));
    EXPECT_EQ(TextAt(lose, {"Panel", "Score"}).rfind(In("Chinese", "HUD.SCORE"), 0), 0u);
}

}  // namespace
}  // namespace sg::authoring::test
