// Controls driven by scripted pointer input: button clicks and tints, group opacity and
// interaction switches, toggle groups, sliders and the selected control.
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

using namespace sg::platform;
using namespace sg::platform::test;

namespace {

// Distinct colours per state so a tint names its state.
ColorBlock TestColors() {
    ColorBlock c;
    c.normal = {1, 1, 1, 1};
    c.highlighted = {0.9f, 0.9f, 0.9f, 1};
    c.pressed = {0.5f, 0.5f, 0.5f, 1};
    c.selected = {0.8f, 0.8f, 1, 1};
    c.disabled = {0.3f, 0.3f, 0.3f, 0.5f};
    return c;
}

class ControlsTest : public UiFixture {
protected:
    Button& MakeButton(const std::string& name, Vec2 position, Vec2 size = {200, 80},
                       SceneObject* parent = nullptr) {
        auto& rt = MakePanel(name, position, size, parent);
        auto& b = rt.Object().AddComponent<Button>();
        b.SetColors(TestColors());
        b.onClick.Add(this, &b, [this, &b] { clicked.push_back(&b); });
        return b;
    }
    static Vec2 At(const Selectable& s) {
        return CenterOf(*s.Object().GetComponent<RectTransform>());
    }
    static Color TintOf(const Selectable& s) { return s.TargetGraphic()->Tint(); }

    std::vector<Button*> clicked;
};

TEST_F(ControlsTest, ButtonClicksOnlyWhenPressedAndReleasedOnIt) {
    auto& button = MakeButton("Play", {0, 0});  // screen rect (860, 500, 200, 80)
    const Vec2 on = At(button), off{100, 100}, edge{1055, 575};

    script.AtFrame(0).Tap(on);  // down this frame, up the next
    world.Step();
    EXPECT_TRUE(clicked.empty());
    world.Step();
    EXPECT_EQ(clicked.size(), 1u);

    struct Gesture {
        const char* what;
        std::vector<std::pair<Vec2, PointerPhase>> steps;
        size_t clicks;
    } gestures[] = {
        {"press, move off, release off",
         {{on, PointerPhase::Down}, {off, PointerPhase::Move}, {off, PointerPhase::Up}},
         0},
        {"press off, release on",
         {{off, PointerPhase::Down}, {on, PointerPhase::Move}, {on, PointerPhase::Up}},
         0},
        {"press, wander off and back, release on",
         {{on, PointerPhase::Down},
          {off, PointerPhase::Move},
          {edge, PointerPhase::Move},
          {edge, PointerPhase::Up}},
         1},
        {"touch (finger 3) tap", {{on, PointerPhase::Down}, {on, PointerPhase::Up}}, 1},
    };
    for (const auto& g : gestures) {
        SCOPED_TRACE(g.what);
        clicked.clear();
        const int id = std::string(g.what).find("touch") == 0 ? 3 : 0;
        for (const auto& [p, phase] : g.steps) Pointer(p, phase, id);
        EXPECT_EQ(clicked.size(), g.clicks);
    }

    clicked.clear();
    button.SetInteractable(false);
    Click(on);
    EXPECT_TRUE(clicked.empty());
    EXPECT_EQ(TintOf(button), TestColors().disabled);
}

TEST_F(ControlsTest, ButtonTintFollowsHoverPressAndSelection) {
    auto& button = MakeButton("Shop", {0, 0});
    const Vec2 on = At(button), off{100, 100};
    const ColorBlock c = TestColors();
    EXPECT_EQ(TintOf(button), c.normal);
    Move(on);
    EXPECT_EQ(TintOf(button), c.highlighted);
    Down(on);
    EXPECT_EQ(TintOf(button), c.pressed);
    Move(off);  // still held, but the pointer left: no longer shown pressed
    EXPECT_EQ(TintOf(button), c.selected);
    Move(on);
    EXPECT_EQ(TintOf(button), c.pressed);
    Up(on);
    EXPECT_EQ(TintOf(button), c.selected);
    Click(off);  // clicking elsewhere deselects
    EXPECT_EQ(TintOf(button), c.normal);

    // The tint multiplies the image's colour when it is drawn.
    button.TargetGraphic()->SetColor({1, 0, 0, 1});
    Move(on);
    const auto quads = DrawUi();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].color, (Color{0.9f, 0, 0, 1}));
}

TEST_F(ControlsTest, GroupOpacityMultipliesDownTheTree) {
    auto& panel = MakePanel("Panel", {0, 0}, {600, 400});
    panel.Object().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    auto& inner = MakeRect("Inner", {0, 0}, {300, 200}, &panel.Object());
    inner.Object().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    auto& icon = MakePanel("Icon", {0, 0}, {50, 50}, &inner.Object());
    icon.Object().GetComponent<UiImage>()->SetColor({1, 1, 1, 0.8f});

    auto quads = DrawUi();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ(quads[0].color.a, 0.5f);          // the panel
    EXPECT_FLOAT_EQ(quads[1].color.a, 0.8f * 0.25f);  // the icon, two groups down

    panel.Object().GetComponent<CanvasGroup>()->SetAlpha(0);
    EXPECT_TRUE(DrawUi().empty());
}

TEST_F(ControlsTest, GroupsSwitchInteractionAndRaycastsForTheirSubtree) {
    auto& behind = MakeButton("Behind", {0, 0}, {400, 300});
    auto& window = MakeRect("Window", {0, 0}, {800, 600});  // later sibling: on top of "Behind"
    auto& group = window.Object().AddComponent<CanvasGroup>();
    auto& ok = MakeButton("Ok", {0, 0}, {200, 80}, &window.Object());
    const Vec2 at = At(ok);

    Click(at);
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], &ok);

    clicked.clear();
    group.SetInteractable(false);  // still catches the pointer, but nothing inside reacts
    world.Step();
    EXPECT_EQ(TintOf(ok), TestColors().disabled);
    EXPECT_FALSE(ok.IsInteractable());
    Click(at);
    EXPECT_TRUE(clicked.empty());

    auto& inner = ok.Object().AddComponent<CanvasGroup>();
    inner.SetIgnoreParentGroups(true);  // a nested group can opt out of the parent's switch
    EXPECT_TRUE(ok.IsInteractable());
    inner.SetEnabled(false);

    group.SetInteractable(true);
    group.SetBlocksRaycasts(false);  // the window lets the pointer through to what is below
    Click(at);
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], &behind);
}

TEST_F(ControlsTest, ToggleGroupKeepsExactlyOneOn) {
    auto& groupObject = MakeRect("Tabs", {0, 0}, {600, 100});
    auto& group = groupObject.Object().AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<UiImage*> checks;
    std::vector<std::pair<int, bool>> changes;
    for (int i = 0; i < 3; ++i) {
        auto& rt = MakePanel("Tab" + std::to_string(i), {-200.f + 200.f * i, 0}, {150, 80},
                             &groupObject.Object());
        auto& t = rt.Object().AddComponent<Toggle>();
        auto& check =
            MakePanel("Check", {0, 0}, {20, 20}, &rt.Object()).Object().AddComponent<UiImage>();
        check.SetRaycastTarget(false);
        t.SetGraphic(&check);
        t.SetGroup(&group);
        t.onValueChanged.Add(this, &t, [&changes, i](bool on) { changes.push_back({i, on}); });
        toggles.push_back(&t);
        checks.push_back(&check);
    }
    auto states = [&] {
        return std::vector<bool>{toggles[0]->IsOn(), toggles[1]->IsOn(), toggles[2]->IsOn()};
    };

    Click(At(*toggles[0]));
    EXPECT_EQ(states(), (std::vector<bool>{true, false, false}));
    Click(At(*toggles[2]));
    EXPECT_EQ(states(), (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(checks[0]->Enabled());
    EXPECT_TRUE(checks[2]->Enabled());
    Click(At(*toggles[2]));  // the one that is on cannot be clicked off
    EXPECT_EQ(states(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, true}, {0, false}, {2, true}}));

    toggles[1]->SetIsOn(true);  // from code, same rule
    EXPECT_EQ(states(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(group.ActiveToggles(), std::vector<Toggle*>{toggles[1]});

    group.SetAllowSwitchOff(true);
    Click(At(*toggles[1]));
    EXPECT_EQ(states(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(group.AnyTogglesOn());

    // A toggle on its own flips freely.
    auto& solo = MakePanel("Music", {0, -300}, {100, 100}).Object().AddComponent<Toggle>();
    Click(At(solo));
    Click(At(solo));
    Click(At(solo));
    EXPECT_TRUE(solo.IsOn());
}

TEST_F(ControlsTest, SliderFollowsThePointer) {
    auto& rt = MakePanel("Volume", {0, 0}, {400, 40});  // screen x 760 to 1160
    auto& slider = rt.Object().AddComponent<Slider>();
    slider.SetMinValue(0);
    slider.SetMaxValue(100);
    slider.SetWholeNumbers(true);
    auto& fill = MakeRect("Fill", {}, {}, &rt.Object());
    fill.Stretch();
    slider.SetFillRect(&fill);
    std::vector<float> values;
    slider.onValueChanged.Add(this, nullptr, [&](float v) { values.push_back(v); });

    const float y = 540;
    Down({860, y});
    EXPECT_EQ(slider.Value(), 25);
    Move({863, y});  // a small move drags at once: no threshold for sliders
    EXPECT_EQ(slider.Value(), 26);
    Move({1060, y});
    EXPECT_EQ(slider.Value(), 75);
    EXPECT_FLOAT_EQ(fill.AnchorMax().x, 0.75f);
    EXPECT_FLOAT_EQ(fill.CanvasRect().w, 300);
    Move({1500, 100});  // past the end, and off the slider: still dragging it
    EXPECT_EQ(slider.Value(), 100);
    Up({1500, 100});
    Move({760, y});  // released: hovering changes nothing
    EXPECT_EQ(slider.Value(), 100);
    EXPECT_EQ(values, (std::vector<float>{25, 26, 75, 100}));

    slider.SetDirection(SliderDirection::BottomToTop);
    Click({960, 550});  // a quarter of the way up: the rect spans y 520 to 560 on screen
    EXPECT_EQ(slider.Value(), 25);
}

TEST_F(ControlsTest, ClickingSelectsTheControlAndEnterSubmitsIt) {
    auto& a = MakeButton("A", {-300, 0});
    auto& b = MakeButton("B", {300, 0});
    int deselected = 0;
    a.onDeselect.Add(this, nullptr, [&] { ++deselected; });

    Click(At(a));
    EXPECT_EQ(events->GetSelected(), &a.Object());
    EXPECT_TRUE(a.IsSelected());
    Click(At(b));
    EXPECT_EQ(events->GetSelected(), &b.Object());
    EXPECT_FALSE(a.IsSelected());
    EXPECT_EQ(deselected, 1);

    clicked.clear();
    script.AtFrame(0).PressKey(Key::Enter);
    world.Step();
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], &b);

    Click({50, 50});  // empty space
    EXPECT_EQ(events->GetSelected(), nullptr);

    b.SetInteractable(false);  // a disabled control is not selected by a press
    Click(At(b));
    EXPECT_EQ(events->GetSelected(), nullptr);

    // A control kept out of navigation still clicks but never takes the selection, so Enter
    // cannot press it a second time.
    b.SetInteractable(true);
    b.SetNavigation(Selectable::Navigation::None);
    clicked.clear();
    Click(At(b));
    EXPECT_EQ(clicked.size(), 1u);
    EXPECT_EQ(events->GetSelected(), nullptr);
    script.AtFrame(0).PressKey(Key::Enter);
    world.Step();
    EXPECT_EQ(clicked.size(), 1u);

    // A destroyed selection reads as none.
    Click(At(a));
    world.Destroy(&a.Object());
    world.Step();
    EXPECT_EQ(events->GetSelected(), nullptr);
}

// A menu for keyboard and gamepad moves (canvas units, y up; buttons 200x80 unless said):
//
//        A          X (disabled)       B
//                 C (a little higher)
//        D                             N (navigation None)
//   [---------------- Wide (800) ----------------]
class NavigationTest : public ControlsTest {
protected:
    NavigationTest() { world.System<CanvasSystem>().ForceUpdateLayouts(); }
    Button& a = MakeButton("A", {-300, 200});
    Button& b = MakeButton("B", {300, 200});
    Button& x = MakeButton("X", {0, 200});
    Button& c = MakeButton("C", {0, 20});
    Button& d = MakeButton("D", {-300, -200});
    Button& n = MakeButton("N", {300, -200});
    Button& wide = MakeButton("Wide", {0, -400}, {800, 80});

    void Press(Key k) {
        script.AtFrame(0).PressKey(k);
        world.Step();
    }
    SceneObject* Selected() const { return events->GetSelected(); }
};

TEST_F(NavigationTest, MovesGoToTheNearestControlInLineFirst) {
    x.SetInteractable(false);
    n.SetNavigation(Selectable::Navigation::None);
    struct Case {
        Button* from;
        MoveDirection direction;
        Button* to;  // nullptr: the selection stays
        const char* why;
    };
    const Case cases[] = {
        {&a, MoveDirection::Right, &b, "the row's next button beats the nearer C below it"},
        {&b, MoveDirection::Left, &a, "past the disabled X"},
        {&a, MoveDirection::Down, &d, "the nearest in the column"},
        {&d, MoveDirection::Down, &wide, "a wide control is in line with everything above"},
        {&c, MoveDirection::Left, &a, "nothing in line: the smallest gap, A is nearer in height"},
        {&b, MoveDirection::Down, &wide, "N has navigation None"},
        {&b, MoveDirection::Right, nullptr, "nothing further right"},
        {&wide, MoveDirection::Down, nullptr, "nothing below"},
        {&n, MoveDirection::Left, nullptr, "a control with navigation None moves nowhere"},
    };
    for (const Case& k : cases) {
        k.from->Select();
        const Selectable* found = k.from->FindSelectable(k.direction);
        EXPECT_EQ(found, k.to) << k.from->Object().Name() << ": " << k.why;
        events->Move(k.direction);
        EXPECT_EQ(Selected(), &(k.to ? k.to : k.from)->Object()) << k.why;
    }

    a.SetNavigationTarget(MoveDirection::Up, &wide);  // wrapping round, set by hand
    a.Select();
    events->Move(MoveDirection::Up);
    EXPECT_EQ(Selected(), &wide.Object());
    wide.Object().SetActive(false);  // an explicit neighbour that is gone: back to automatic
    EXPECT_EQ(a.FindSelectable(MoveDirection::Up), nullptr);
    EXPECT_EQ(a.FindSelectable(MoveDirection::Right), &b);
    auto& group = b.Object().AddComponent<CanvasGroup>();
    group.SetAlpha(0);  // faded out: not a place to move to
    EXPECT_NE(a.FindSelectable(MoveDirection::Right), &b);
}

TEST_F(NavigationTest, KeysPadAndStickMoveRepeatWhileHeldAndEnterSubmits) {
    world.SetTimeScale(0);  // a paused game's menu still navigates (real time)
    Press(Key::Right);
    EXPECT_EQ(Selected(), nullptr) << "with nothing selected, the arrows belong to the game";
    events->SetFirstSelected(&a.Object());
    Press(Key::Down);
    EXPECT_EQ(Selected(), &a.Object()) << "the first move picks the menu's default";

    script.AtFrame(0).KeyDown(Key::Right);
    world.Step();
    EXPECT_EQ(Selected(), &x.Object());
    world.RunFor(0.3f);
    EXPECT_EQ(Selected(), &x.Object()) << "no repeat before the delay";
    world.RunFor(0.15f);
    EXPECT_EQ(Selected(), &b.Object()) << "held past the delay: it repeats";
    script.AtFrame(0).KeyUp(Key::Right);
    world.Step();

    script.AtFrame(0).Button(GamepadButton::DPadDown, true);
    world.Step();
    script.AtFrame(0).Button(GamepadButton::DPadDown, false);
    world.Step();
    EXPECT_EQ(Selected(), &n.Object());

    script.AtFrame(0).Stick(-0.8f, 0.1f);  // pushed left: one move, then held
    world.Step();
    EXPECT_EQ(Selected(), &d.Object());
    script.AtFrame(0).Stick(-0.9f, 0);
    world.Step();
    EXPECT_EQ(Selected(), &d.Object()) << "still the same push";
    script.AtFrame(0).Stick(0.2f, 0.6f);  // let go a little and pushed up: a new move
    world.Step();
    EXPECT_EQ(Selected(), &a.Object());
    script.AtFrame(0).Stick(0, 0);
    world.Step();

    clicked.clear();
    Press(Key::Enter);
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], &a);

    a.Object().SetActive(false);  // its menu closed: the default of the next one takes over
    events->SetFirstSelected(&wide.Object());
    Press(Key::Up);
    EXPECT_EQ(Selected(), &wide.Object());
}

TEST_F(NavigationTest, ASelectedSliderStepsAlongItsAxisAndNavigatesAcrossIt) {
    auto& rt = MakePanel("Volume", {0, -500}, {400, 40});
    auto& slider = rt.Object().AddComponent<Slider>();
    slider.SetMaxValue(10);
    slider.SetWholeNumbers(true);
    slider.SetValue(5);
    slider.Select();
    events->Move(MoveDirection::Right);
    EXPECT_EQ(slider.Value(), 6);
    slider.SetDirection(SliderDirection::RightToLeft);
    events->Move(MoveDirection::Right);
    EXPECT_EQ(slider.Value(), 5);
    slider.SetWholeNumbers(false);
    slider.SetDirection(SliderDirection::LeftToRight);
    events->Move(MoveDirection::Left);
    EXPECT_FLOAT_EQ(slider.Value(), 4);  // a tenth of the range
    EXPECT_EQ(Selected(), &rt.Object());
    events->Move(MoveDirection::Up);
    EXPECT_EQ(Selected(), &wide.Object());
}

}  // namespace
