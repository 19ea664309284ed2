// Tutorial steps and the dialogue window: the delayed start, once only, frozen game time, the
// master switch, the typed explanation and the pointer at the control a step talks about.
#include <gtest/gtest.h>

#include <string>

#include "core/DebugService.h"
#include "game/LogJournal.h"
#include "platform/engine/World.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSetup.h"
#include "services/ui/DialogueWindow.h"
#include "services/ui/EducationHandler.h"

namespace sg::test {
namespace {

using platform::SceneObject;

// The fixture builds the dialogue window and one tutorial step by hand, both inactive. A test
// starts the step by activating its object, then runs frames and looks at the window, the stored
// preferences, the log and the count of completed actions.
class TutorialTest : public ::testing::Test {
protected:
    TutorialTest() {
        platform::InstallUi(world);
        world.CreateObject("Debug").AddComponent<DebugService>().SetDebugMode(true);
        localization.LoadLanguage(
            "English", R"({"T":"Strike!","D":"Touch a quarter of the screen.","B":"Got it"})",
            nullptr);
        localization.SetCurrentLanguage("English");
        auto& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<platform::Canvas>();
        canvas.AddComponent<platform::RectTransform>();
        auto& windowObject = Ui(canvas, "DialogueWindow");
        title = &Ui(windowObject, "Title").AddComponent<platform::Text>();
        description = &Ui(windowObject, "Description").AddComponent<platform::Text>();
        auto& buttonObject = Ui(windowObject, "Button");
        button = &buttonObject.AddComponent<platform::Button>();
        buttonText = &Ui(buttonObject, "Label").AddComponent<platform::Text>();
        window = &windowObject.AddComponent<DialogueWindow>();
        window->SetParts(title, description, buttonText, button);
        auto* panel = Ui(windowObject, "Panel").GetComponent<platform::RectTransform>();
        ring = Corner(windowObject, "Ring");
        down = Corner(windowObject, "ArrowDown");
        up = Corner(windowObject, "ArrowUp");
        window->SetPointer(panel, ring, down, up);
        windowObject.SetActive(false);
        target = &Ui(canvas, "Target");

        // The step's object is switched off before the component is added and configured, so the
        // start delay runs from the moment a test activates it, with the window, texts and action
        // already in place.
        stepObject = &world.CreateObject("Step");
        stepObject->SetActive(false);
        step = &stepObject->AddComponent<EducationHandler>();
        step->Construct(&prefs, &localization);
        step->SetEducation(EducationType::GamePlay_Fight, window, "T", "D", "B");
        step->AddEducationOnComplete([this] { ++completions; });
    }

    // Makes a child whose rectangle is stretched over its parent, so the window covers the whole
    // canvas.
    SceneObject& Ui(SceneObject& parent, const char* name) {
        auto& object = world.CreateObject(name, &parent);
        object.AddComponent<platform::RectTransform>().Stretch();
        return object;
    }
    // Both anchors sit at the parent's (0, 0) corner, so the anchored position of the ring or an
    // arrow reads directly as canvas coordinates. The pointer test compares it with fractions of
    // 1920 by 1080.
    platform::RectTransform* Corner(SceneObject& parent, const char* name) {
        auto& object = world.CreateObject(name, &parent);
        auto& rect = object.AddComponent<platform::RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetSizeDelta({100, 100});
        return &rect;
    }
    // Runs 60 frames for each second. Adding 0.5 before the cast rounds instead of truncating, so
    // a product just under a whole number does not lose a frame: 0.1 s gives 6 frames, and 0.25 s
    // plus one frame gives 16.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f + 0.5f); ++i) world.Step();
    }

    // The journal and its sink are declared before the world and therefore destroyed after it, so
    // messages logged while the world is torn down still have a place to go.
    LogJournal log;
    platform::ScopedLogSink scoped{log};
    platform::World world;
    platform::MemoryPreferenceStore prefs;
    platform::LocalizationPackage localization;
    platform::Text* title = nullptr;
    platform::Text* description = nullptr;
    platform::Text* buttonText = nullptr;
    platform::Button* button = nullptr;
    DialogueWindow* window = nullptr;
    platform::RectTransform* ring = nullptr;
    platform::RectTransform* down = nullptr;
    platform::RectTransform* up = nullptr;
    SceneObject* target = nullptr;
    SceneObject* stepObject = nullptr;
    EducationHandler* step = nullptr;
    int completions = 0;
};

TEST_F(TutorialTest, AFreshStepShowsOnceAfterItsDelayWithGameTimeStopped) {
    stepObject->SetActive(true);
    // 72 frames are too few and 78 are enough, so the window opens between 1.2 and 1.3 s after
    // activation.
    Run(1.2f);
    EXPECT_FALSE(window->IsOpen());
    Run(0.1f);
    ASSERT_TRUE(window->IsOpen());
    EXPECT_TRUE(log.Has("<color=orange>[EDUCATION]:</color> Start Education for GamePlay_Fight"));
    EXPECT_EQ(prefs.GetInt("EDUCATION.ACTIVED", -1), 0);  // missing keys are written as 0
    EXPECT_EQ(prefs.GetInt("EDUCATION.GAME_PLAY_FIGHT", -1), 0);
    EXPECT_EQ(title->GetText(), "Strike!");
    EXPECT_EQ(buttonText->GetText(), "Got it");
    EXPECT_EQ(completions, 0);

    Run(1.0f);  // real time: the freeze and the typing do not wait on game time
    EXPECT_EQ(world.TimeScale(), 0.f);
    EXPECT_TRUE(log.Has("Time Scale changed to 0"));
    EXPECT_GT(description->GetText().size(), 5u);
    EXPECT_LT(description->GetText().size(), std::string("Touch a quarter of the screen.").size());
    // The first second has typed more than 5 of the 30 characters but not all of them; after 2.2 s
    // the text is complete.
    Run(1.2f);
    EXPECT_EQ(description->GetText(), "Touch a quarter of the screen.");
    // Game time must stay exactly equal over the next 180 frames, not merely slow down.
    const double frozenAt = world.GetTime().time;
    Run(3.f);
    EXPECT_EQ(world.GetTime().time, frozenAt);

    // Closing the window, running the action and storing the step as done happen within the button
    // call itself. The time scale is only checked 16 frames later, when it is back at 1.
    button->OnSubmit();
    EXPECT_FALSE(window->IsOpen());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(prefs.GetInt("EDUCATION.GAME_PLAY_FIGHT", 0), 1);
    Run(0.25f + 1.f / 60.f);
    EXPECT_EQ(world.TimeScale(), 1.f);
    EXPECT_TRUE(log.Has("Time Scale changed to 1"));

    // Next time the screen opens the step is done: its actions run, no window.
    stepObject->SetActive(false);
    stepObject->SetActive(true);
    Run(1.3f);
    EXPECT_FALSE(window->IsOpen());
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(log.Count("Start Education for"), 1);
}

TEST_F(TutorialTest, AFrozenGameHoldsTheStart) {
    // The start delay counts game time, unlike the typing: 300 frames at scale 0 bring the step no
    // nearer, and once the scale is 1 again the usual 78 frames are enough.
    world.SetTimeScale(0);
    stepObject->SetActive(true);
    Run(5.f);
    EXPECT_FALSE(window->IsOpen());
    world.SetTimeScale(1);
    Run(1.3f);
    EXPECT_TRUE(window->IsOpen());
}

TEST_F(TutorialTest, ADoneStepOrASwitchedOffTutorialRunsTheActionsAtOnce) {
    struct Case {
        const char* key;
        int value;
    };
    // Each case sets one key alone, so either value is shown to be sufficient without the other.
    // The preferences and the counter are cleared first, or the first case would also satisfy the
    // second.
    for (const Case c : {Case{"EDUCATION.GAME_PLAY_FIGHT", 1}, Case{"EDUCATION.ACTIVED", 1}}) {
        prefs.DeleteAll();
        prefs.SetInt(c.key, c.value);
        completions = 0;
        stepObject->SetActive(true);
        Run(1.3f);
        EXPECT_FALSE(window->IsOpen()) << c.key;
        EXPECT_EQ(completions, 1) << c.key;
        EXPECT_EQ(world.TimeScale(), 1.f) << c.key;
        // Switching the object off makes the next activation a new start of the step.
        stepObject->SetActive(false);
    }
    EXPECT_FALSE(log.Has("Start Education for"));
}

TEST_F(TutorialTest, TheWindowPointsAtTheControlItExplains) {
    auto& rect = *target->GetComponent<platform::RectTransform>();
    // Equal minimum and maximum anchors pin the control to a point: 0.75 of 1920 is x 1440 and 0.1
    // of 1080 is y 108, where the ring's centre is expected.
    rect.SetAnchors({0.75f, 0.1f}, {0.75f, 0.1f});  // lower right
    rect.SetSizeDelta({200, 100});
    step->SetPointTarget(target);
    stepObject->SetActive(true);
    Run(1.3f);
    ASSERT_TRUE(window->IsOpen());
    EXPECT_TRUE(ring->Object().ActiveSelf());
    EXPECT_TRUE(down->Object().ActiveSelf());  // the control is below: the arrow points down
    EXPECT_FALSE(up->Object().ActiveSelf());
    const platform::Vec2 centre = ring->AnchoredPosition();
    EXPECT_NEAR(centre.x, 0.75f * 1920, 2);
    EXPECT_NEAR(centre.y, 0.1f * 1080, 2);
    // The control is 100 high, so its upper edge lies 50 above the centre. The arrow has to sit
    // higher than that, and the ring has to be wider than the control's 200, so that neither
    // covers what it points at.
    EXPECT_GT(down->AnchoredPosition().y, centre.y + 50);
    EXPECT_GT(ring->SizeDelta().x, 200);

    // A step without a control shows no pointer.
    button->OnSubmit();
    step->SetPointTarget(nullptr);
    // The button has just stored this step as done. Without clearing the preferences the second
    // activation would only run the actions, and there would be no window to examine.
    prefs.DeleteAll();
    stepObject->SetActive(false);
    stepObject->SetActive(true);
    Run(1.3f);
    ASSERT_TRUE(window->IsOpen());
    EXPECT_FALSE(ring->Object().ActiveSelf());
}

}  // namespace
}  // namespace sg::test
