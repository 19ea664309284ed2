// The first run's two tutorial steps as the program builds them: translated texts, the pointer
// at the control each explains, frozen time while open and the attack training after them.
#include <gtest/gtest.h>

#include "authoring/SceneTestWorld.h"
#include "game_scene/GameSceneWindows.h"
#include "game_scene/GameState.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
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

// Steps a real scene frame by frame and checks the tutorial dialogue through its window, its
// handler, the world's time scale and the stored preferences. Each scene test calls Start() itself
// and then counts frames, so the waits form one timeline: a dialogue opens only after game time
// has run, holds time still, and must be closed before the next one can come. The last test needs
// no scene and reads just the translation files.
class GameTutorialTest : public test::SceneTestWorld {
protected:
    // Set in the constructor so that it already holds when a test body calls Start().
    GameTutorialTest() { tutorial = true; }
    DialogueWindow* Window() { return game->GetWorld().FindComponent<DialogueWindow>(true); }
    // A missing object gives an empty string, so a comparison with the expected title fails
    // instead of dereferencing null.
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
    // At 60 frames a second, 60 frames are 1 s and still too early; 80 are about 1.33 s, just past
    // the 1.25 s mark.
    Frames(20);  // 1.25 s of game time after the scene opened
    ASSERT_TRUE(Window()->IsOpen());
    ASSERT_NE(Window()->Handler(), nullptr);
    EXPECT_EQ(Window()->Handler()->CurrentEducationType(), EducationType::GamePlay_General);
    EXPECT_EQ(Title(), "Guard the glade!");
    EXPECT_EQ(Window()->Handler()->PointTarget()->Name(), "HealthBar");
    Frames(30);
    // Frames keep being stepped while game time stands at zero, which is why the test can go on
    // waiting and then press the button.
    EXPECT_EQ(game->GetWorld().TimeScale(), 0.f);
    // The row of hearts is wide: the wide ring goes round it.
    EXPECT_TRUE(game->GetWorld().FindObject("PointerRingWide")->ActiveSelf());
    EXPECT_FALSE(game->GetWorld().FindObject("PointerRing")->ActiveSelf());

    Window()->CloseButton()->OnSubmit();
    Frames(16);
    EXPECT_EQ(game->GetWorld().TimeScale(), 1.f);
    EXPECT_EQ(game->Preferences().GetInt("EDUCATION.GAME_PLAY_GENERAL", 0), 1);
    // With the 16 frames above, this makes 96 since the first dialogue was closed, enough for the
    // second to open.
    Frames(80);
    ASSERT_TRUE(Window()->IsOpen());
    EXPECT_EQ(Window()->Handler()->CurrentEducationType(), EducationType::GamePlay_Fight);
    EXPECT_EQ(Title(), "Strike in four directions");
    EXPECT_EQ(Window()->Handler()->PointTarget()->Name(), "TrainingArrow");
    // The arrow that points at the zone is seen: the panel, drawn over it, leaves it clear.
    Frames(2);
    platform::SceneObject* arrow = nullptr;
    // Either arrow may be the one in use, so the test takes whichever is active and fails below if
    // neither is.
    for (const char* name : {"PointerArrowDown", "PointerArrowUp"})
        if (auto* object = Window()->Object().Find(name); object && object->ActiveSelf())
            arrow = object;
    ASSERT_NE(arrow, nullptr);
    const platform::Rect arrowRect = arrow->GetComponent<platform::RectTransform>()->ScreenRect();
    const platform::Rect panelRect =
        Window()->Object().Find("Panel")->GetComponent<platform::RectTransform>()->ScreenRect();
    EXPECT_FALSE(arrowRect.Overlaps(panelRect)) << arrow->Name();
    const platform::Rect target =
        Window()->Handler()->PointTarget()->GetComponent<platform::RectTransform>()->ScreenRect();
    // Only the horizontal centres are compared, within one unit, since the arrow may stand above
    // or below its target.
    EXPECT_NEAR(arrowRect.Center().x, target.Center().x, 1.f) << "in line with it";
    Window()->CloseButton()->OnSubmit();
    // No frame runs between the press and this read, so the step must be recorded during
    // OnSubmit() itself.
    EXPECT_EQ(game->Preferences().GetInt("EDUCATION.GAME_PLAY_FIGHT", 0), 1);
    // The training's fade has begun: the zones grow fainter over the next seconds.
    Frames(120);
    auto* zone = game->GetWorld().FindComponent<AttackButton>();
    ASSERT_NE(zone, nullptr);
    EXPECT_LT(zone->Object().GetComponent<platform::CanvasGroup>()->Alpha(), 1.f);
}

TEST_F(GameTutorialTest, EscapeDoesNotPauseUnderAnOpenDialogueAndClosingItKeepsAPause) {
    Start();
    // Two seconds of frames go well past the opening of the first dialogue, so the key press below
    // meets it open.
    Frames(120);
    ASSERT_TRUE(Window()->IsOpen());
    platform::World& world = game->GetWorld();
    GameState* state = GameState::Instance();
    ASSERT_NE(state, nullptr);
    auto* windows = GameSceneWindows::Instance();
    ASSERT_NE(windows, nullptr);

    world.System<platform::InputSystem>().PressKey(platform::Key::Escape);
    Frames(2);
    EXPECT_EQ(state->GetGamePlayStatus(), GamePlayStatus::Play) << "the dialogue has the key";
    EXPECT_FALSE(windows->IsPauseOpen());
    Window()->CloseButton()->OnSubmit();
    Frames(30);
    EXPECT_EQ(world.TimeScale(), 1.f);

    // A pause that does come while a dialogue is up (not by the key) outlasts the dialogue.
    Frames(80);
    ASSERT_TRUE(Window()->IsOpen());
    // Called on the state directly, because the first half has shown that Escape does not get
    // through an open dialogue.
    state->GamePause();
    Frames(30);
    Window()->CloseButton()->OnSubmit();
    Frames(30);
    EXPECT_TRUE(windows->IsPauseOpen());
    EXPECT_EQ(world.TimeScale(), 0.f) << "closing the dialogue leaves the game paused";
    // Time runs again only now that both the dialogue and the pause have let go of it.
    state->GameUnpause();
    Frames(30);
    EXPECT_EQ(world.TimeScale(), 1.f);
}

TEST(TutorialTexts, EveryStepSpeaksEveryLanguage) {
    platform::LocalizationPackage localization;
    const std::vector<std::string> languages = {"English", "Russian", "Chinese", "Spanish"};
    // The load counts as good only when the returned collection is empty; otherwise the lookups
    // below would mean nothing.
    ASSERT_TRUE(
        localization
            .LoadDirectory(std::filesystem::path(SG_CONTENT_DIR) / "translations", languages)
            .empty());
    for (const std::string& language : languages) {
        for (const EducationType type : ALL_EDUCATION_TYPES) {
            const std::string key(EducationKey(type));
            // EXPECT rather than ASSERT lets one run list every missing text, with its language
            // and key.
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
