// The first run's two tutorial steps as the program builds them: translated texts, the pointer
// at the control each explains, frozen time while open and the attack training after them.
#include <gtest/gtest.h>

#include "authoring/SceneTestWorld.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/storage/IPreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/ui/DialogueWindow.h"
#include "services/ui/EducationHandler.h"
#include "units/hero/AttackButton.h"

namespace sg::authoring {
namespace {

class GameTutorialTest : public test::SceneTestWorld {
protected:
    GameTutorialTest() { tutorial = true; }
    DialogueWindow* Window() { return game->GetWorld().FindComponent<DialogueWindow>(true); }
    std::string Title() {
        auto* title = game->GetWorld().FindObject("Title");
        return title ? title->GetComponent<platform::Text>()->GetText() : "";
    }
};

TEST_F(GameTutorialTest, AFirstRunExplainsTheGameThenTheStrikesThenStartsTheTraining) {
    Start();
    Frames(60);
    ASSERT_NE(Window(), nullptr);
    EXPECT_FALSE(Window()->IsOpen());
    Frames(20);  // 1.25 s of game time after the scene opened
    ASSERT_TRUE(Window()->IsOpen());
    ASSERT_NE(Window()->Handler(), nullptr);
    EXPECT_EQ(Window()->Handler()->CurrentEducationType(), EducationType::GamePlay_General);
    EXPECT_EQ(Title(), "Guard the glade!");
    EXPECT_EQ(Window()->Handler()->PointTarget()->Name(), "HealthBar");
    Frames(30);
    EXPECT_EQ(game->GetWorld().TimeScale(), 0.f);
    // The row of hearts is wide: the wide ring goes round it.
    EXPECT_TRUE(game->GetWorld().FindObject("PointerRingWide")->ActiveSelf());
    EXPECT_FALSE(game->GetWorld().FindObject("PointerRing")->ActiveSelf());

    Window()->CloseButton()->OnSubmit();
    Frames(16);
    EXPECT_EQ(game->GetWorld().TimeScale(), 1.f);
    EXPECT_EQ(game->Preferences().GetInt("EDUCATION.GAME_PLAY_GENERAL", 0), 1);
    Frames(80);
    ASSERT_TRUE(Window()->IsOpen());
    EXPECT_EQ(Window()->Handler()->CurrentEducationType(), EducationType::GamePlay_Fight);
    EXPECT_EQ(Title(), "Strike in four directions");
    EXPECT_EQ(Window()->Handler()->PointTarget()->Name(), "TrainingArrow");
    Window()->CloseButton()->OnSubmit();
    EXPECT_EQ(game->Preferences().GetInt("EDUCATION.GAME_PLAY_FIGHT", 0), 1);
    // The training's fade has begun: the zones grow fainter over the next seconds.
    Frames(120);
    auto* zone = game->GetWorld().FindComponent<AttackButton>();
    ASSERT_NE(zone, nullptr);
    EXPECT_LT(zone->Object().GetComponent<platform::CanvasGroup>()->Alpha(), 1.f);
}

TEST(TutorialTexts, EveryStepSpeaksEveryLanguage) {
    platform::LocalizationPackage localization;
    const std::vector<std::string> languages = {"English", "Russian", "Chinese", "Spanish"};
    ASSERT_TRUE(
        localization
            .LoadDirectory(std::filesystem::path(SG_CONTENT_DIR) / "translations", languages)
            .empty());
    for (const std::string& language : languages) {
        for (const EducationType type : ALL_EDUCATION_TYPES) {
            const std::string key(EducationKey(type));
            for (const char* part : {".TITLE", ".TEXT"})
                EXPECT_TRUE(localization.HasText(language, key + part))
                    << language << " " << key << part;
        }
        for (const char* button : {"EDUCATION.BUTTON.NEXT", "EDUCATION.BUTTON.FIGHT"})
            EXPECT_TRUE(localization.HasText(language, button)) << language << " " << button;
    }
}

}  // namespace
}  // namespace sg::authoring
