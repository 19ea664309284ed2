// The menus' keyboard and gamepad ways: a shop row and the skill tree following the selected
// control, Escape and B leaving a menu screen or closing the main menu's top window.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ModalScope.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiFixture.h"
#include "services/Scenes.h"
#include "services/ui/BackKey.h"
#include "services/ui/MenuEscape.h"
#include "services/ui/RowFollowsSelection.h"
#include "services/ui/ScrollToSelection.h"

namespace sg::test {
namespace {

using platform::Key;
using platform::SceneObject;

class MenuKeysTest : public platform::test::UiFixture {
protected:
    MenuKeysTest() {
        scenes = &world.CreateObject("Scenes").AddComponent<Scenes>();
        scenes->SceneChangedOnType.Add(this, "changes",
                                       [this](SceneType scene) { changes.push_back(scene); });
    }
    /// Presses a key (or the gamepad's B with `key` empty) and lets two frames run.
    void Press(std::optional<Key> key) {
        const uint64_t frame = world.GetTime().frameCount + 1;
        if (key)
            script.AtFrame(frame).PressKey(*key);
        else
            script.AtFrame(frame).Button(platform::GamepadButton::B, true);
        world.Step();
        if (!key) script.AtFrame(frame + 1).Button(platform::GamepadButton::B, false);
        world.Step();
    }
    SceneObject& Window(const char* name, bool open) {
        SceneObject& window = MakePanel(name, {0, 0}, {400, 300}).Object();
        window.SetActive(open);
        return window;
    }

    Scenes* scenes = nullptr;
    std::vector<SceneType> changes;
};

TEST_F(MenuKeysTest, ARowScrollsToTheSelectedCardOnlyWhenTheSelectionMovesToAnother) {
    auto& viewport = MakeRect("Row", {0, 0}, {600, 300});
    auto& content = MakeRect("Content", {0, 0}, {2400, 300}, &viewport.Object());
    content.SetAnchors({0, 0.5f}, {0, 0.5f});
    content.SetPivot({0, 0.5f});
    std::vector<SceneObject*> cards;
    for (int i = 0; i < 5; ++i) {
        auto& card =
            MakePanel("Card" + std::to_string(i), {240.f + 480.f * static_cast<float>(i), 0},
                      {400, 300}, &content.Object());
        card.SetAnchors({0, 0.5f}, {0, 0.5f});
        cards.push_back(&card.Object());
    }
    // A control inside a card counts as the card.
    auto& spoiler = MakePanel("Spoiler", {0, 0}, {400, 300}, cards[4]);
    auto& scroll = viewport.Object().AddComponent<platform::ScrollRect>();
    scroll.SetContent(&content);
    scroll.SetViewport(&viewport);
    scroll.SetHorizontal(true);
    scroll.SetVertical(false);
    scroll.SetMovementType(platform::ScrollMovement::Clamped);
    viewport.Object().AddComponent<RowFollowsSelection>().SetScrollRect(&scroll);
    world.Step();

    const struct {
        SceneObject* selected;
        float position;
    } walk[] = {{cards[2], 0.5f}, {cards[1], 0.25f}, {&spoiler.Object(), 1.f}, {cards[0], 0.f}};
    for (const auto& step : walk) {
        SCOPED_TRACE(step.selected->Name());
        events->SetSelected(step.selected);
        world.Step();
        EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), step.position, 1e-3f);
    }
    // The wheel or a drag may take the selected card out of view: the row stays where it is put.
    scroll.SetHorizontalNormalizedPosition(0.75f);
    world.Step();
    world.Step();
    EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), 0.75f, 1e-3f);
    // A selection outside the row leaves it alone too.
    events->SetSelected(&viewport.Object());
    world.Step();
    EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), 0.75f, 1e-3f);
}

TEST_F(MenuKeysTest, AScrollViewBringsANewlySelectedControlIntoSightAndThenLetsTheWheelMoveIt) {
    auto& viewport = MakeRect("Tree", {0, 0}, {600, 300});
    auto& content = MakeRect("Content", {0, 0}, {3000, 300}, &viewport.Object());
    content.SetAnchors({0, 0.5f}, {0, 0.5f});
    content.SetPivot({0, 0.5f});
    auto talent = [&](const char* name, float x) -> SceneObject& {
        auto& rect = MakePanel(name, {x, 0}, {200, 200}, &content.Object());
        rect.SetAnchors({0, 0.5f}, {0, 0.5f});
        return rect.Object();
    };
    SceneObject& near = talent("Near", 200);
    SceneObject& far = talent("Far", 1500);
    auto& scroll = viewport.Object().AddComponent<platform::ScrollRect>();
    scroll.SetContent(&content);
    scroll.SetViewport(&viewport);
    scroll.SetHorizontal(true);
    scroll.SetVertical(false);
    scroll.SetMovementType(platform::ScrollMovement::Clamped);
    viewport.Object().AddComponent<ScrollToSelection>().SetScrollRect(&scroll);
    world.Step();
    auto inSight = [&](SceneObject& object) {
        const platform::Rect view = viewport.ScreenRect();
        const platform::Rect shown = object.GetComponent<platform::RectTransform>()->ScreenRect();
        return shown.x >= view.x - 0.5f && shown.x + shown.w <= view.x + view.w + 0.5f;
    };
    ASSERT_TRUE(inSight(near));
    ASSERT_FALSE(inSight(far));

    events->SetSelected(&far);
    world.Step();
    world.Step();
    EXPECT_TRUE(inSight(far)) << "a control walked to comes into sight";
    EXPECT_FALSE(inSight(near));

    // The wheel (or a drag) takes the view back to the start: the selection stays where it was
    // and the view stays where the player put it.
    scroll.SetHorizontalNormalizedPosition(0);
    world.Step();
    world.Step();
    EXPECT_TRUE(inSight(near));
    EXPECT_FALSE(inSight(far)) << "the view does not jump back to the selected control";

    events->SetSelected(&near);
    world.Step();
    events->SetSelected(&far);
    world.Step();
    world.Step();
    EXPECT_TRUE(inSight(far)) << "walking to it again brings it back";
}

TEST_F(MenuKeysTest, EscapeBAndTheBackButtonLeaveAMenuScreenUnlessAWindowIsOpen) {
    auto& back = MakePanel("BackButton", {-800, 450}, {120, 120}).Object();
    auto& button = back.AddComponent<platform::Button>();
    auto& key = canvasObject->AddComponent<BackKey>();
    key.SetBackButton(&button);
    world.Step();

    Press(Key::Escape);
    Press(std::nullopt);
    button.OnSubmit();
    EXPECT_EQ(changes, (std::vector<SceneType>{SceneType::MainMenu, SceneType::MainMenu,
                                               SceneType::MainMenu}));
    changes.clear();

    // Other keys do nothing; an open window (a dialog over the screen) keeps the player here.
    Press(Key::Backspace);
    SceneObject& dialog = Window("Dialog", true);
    dialog.AddComponent<platform::ModalScope>();
    world.Step();
    Press(Key::Escape);
    Press(std::nullopt);
    EXPECT_TRUE(changes.empty());
    dialog.SetActive(false);
    Press(Key::Escape);
    EXPECT_EQ(changes.size(), 1u) << "the window closed, the key works again";
    changes.clear();

    // A screen whose close button another component answers (the shop) gives none: one change.
    key.SetBackButton(nullptr);
    button.OnSubmit();
    EXPECT_TRUE(changes.empty());
    Press(Key::Escape);
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(MenuKeysTest, EscapeOrBClosesTheMainMenusTopWindowAndNothingWhenNoneIsOpen) {
    auto& play = MakePanel("Play", {0, -300}, {300, 120}).Object();
    play.AddComponent<platform::Button>();
    SceneObject& locations = Window("Locations", true);
    SceneObject& languages = Window("Languages", false);
    SceneObject& statistics = Window("Statistics", true);
    auto& escape = canvasObject->AddComponent<MenuEscape>();
    escape.SetWindows({&locations, &languages, &statistics});
    escape.SetFirstSelected(&play);
    world.Step();
    events->SetSelected(&statistics);

    Press(Key::Escape);
    EXPECT_FALSE(statistics.ActiveSelf()) << "the last open window of the list goes first";
    EXPECT_TRUE(locations.ActiveSelf());
    EXPECT_EQ(events->GetSelected(), &play) << "Enter plays at once";
    events->SetSelected(&locations);
    Press(std::nullopt);
    EXPECT_FALSE(locations.ActiveSelf());
    EXPECT_EQ(events->GetSelected(), &play);

    // With none open the menu is home: nothing closes, nothing leaves, the selection stays.
    events->SetSelected(&languages);
    Press(Key::Escape);
    EXPECT_EQ(events->GetSelected(), &languages);
    EXPECT_FALSE(languages.ActiveSelf());
    EXPECT_TRUE(changes.empty());
    // A window destroyed while listed is skipped.
    languages.SetActive(true);
    world.Destroy(&languages);
    world.Step();
    Press(Key::Escape);
    EXPECT_TRUE(changes.empty());
}

}  // namespace
}  // namespace sg::test
