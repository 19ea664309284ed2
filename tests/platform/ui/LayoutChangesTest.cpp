// The layout pass skips canvases that did not change since a pass that moved nothing. These
// cases check that every kind of change still reaches the layout: a child resized or moved by
// hand, hidden, shown, added, destroyed or taken away, a group's own settings, and the screen.
#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/VerticalLayoutGroup.h"

using namespace sg::platform;
using namespace sg::platform::test;

namespace {

class LayoutChangesTest : public UiFixture {
protected:
    LayoutChangesTest() {
        // A column stretched over the canvas's left half, three 100x50 items from the top. One
        // canvas unit per pixel, so the canvas follows the screen's size.
        canvas->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
        group = &MakeRect("Column", {0, 0}, {0, 0});
        group->SetAnchors({0, 0}, {0.5f, 1});
        column = &group->Object().AddComponent<VerticalLayoutGroup>();
        for (int i = 0; i < 3; ++i)
            items.push_back(
                &MakeRect("Item" + std::to_string(i), {0, 0}, {100, 50}, &group->Object()));
        Settle();
    }
    void Settle() {
        for (int i = 0; i < 3; ++i) world.Step();
    }
    /// Active items sit one under the other from the column's top-left corner.
    void ExpectStacked(float spacing = 0) {
        const Rect g = group->CanvasRect();
        float top = g.y + g.h;
        for (auto* item : items) {
            if (!item->Object().ActiveSelf() || item->GetTransform().Parent() != &group->Object())
                continue;
            if (auto* le = item->Object().GetComponent<LayoutElement>(); le && le->IgnoreLayout())
                continue;
            const Rect r = item->CanvasRect();
            EXPECT_NEAR(r.x, g.x, 0.01f) << item->Object().Name();
            EXPECT_NEAR(r.y + r.h, top, 0.01f) << item->Object().Name();
            top = r.y - spacing;
        }
    }
    RectTransform* group = nullptr;
    VerticalLayoutGroup* column = nullptr;
    std::vector<RectTransform*> items;
};

TEST_F(LayoutChangesTest, EveryKindOfChangeIsLaidOutOnTheNextFrame) {
    ExpectStacked();
    struct Case {
        const char* what;
        std::function<void()> change;
        float spacing = 0;
    };
    const Case cases[] = {
        {"a child resized",
         [&] {
             items[0]->SetSizeDelta({100, 80});
         }},
        {"a child moved by hand is put back",
         [&] {
             items[1]->SetAnchoredPosition({300, 7});
         }},
        {"a child hidden", [&] { items[0]->Object().SetActive(false); }},
        {"a child shown again", [&] { items[0]->Object().SetActive(true); }},
        {"a child left out by its layout element",
         [&] { items[1]->Object().AddComponent<LayoutElement>().SetIgnoreLayout(true); }},
        {"a child added",
         [&] {
             items.push_back(&MakeRect("Late", {0, 0}, {60, 30}, &group->Object()));
         }},
        {"a child taken out of the column", [&] { items[2]->Object().SetParent(canvasObject); }},
        {"a child destroyed",
         [&] {
             SceneObject& gone = items[0]->Object();
             items.erase(items.begin());
             world.Destroy(&gone);
         }},
        {"the group's spacing", [&] { column->SetSpacing(12); }, 12},
        {"the screen resized",
         [&] {
             world.System<CanvasSystem>().SetScreenSize({1280, 1024});
         },
         12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        world.Step();
        world.Step();  // a destroy lands at the end of the frame it was asked in
        ExpectStacked(c.spacing);
        Settle();
        ExpectStacked(c.spacing);
    }
    // The screen change reached the column: it is now the left half of 1280x720.
    ExpectRect(group->CanvasRect(), 0, 0, 640, 720);
}

TEST_F(LayoutChangesTest, ResizingTheGroupsParentRearrangesNestedGroups) {
    // A column inside a panel: only the panel's rect changes, two levels above the items.
    auto& panel = MakeRect("Panel", {0, 0}, {400, 600});
    auto& inner = MakeRect("Inner", {0, 0}, {0, 0}, &panel.Object());
    inner.Stretch();
    auto& innerColumn = inner.Object().AddComponent<VerticalLayoutGroup>();
    innerColumn.SetChildAlignment(TextAnchor::LowerRight);
    auto& item = MakeRect("Item", {0, 0}, {50, 50}, &inner.Object());
    Settle();
    ExpectRect(item.CanvasRect(), 960 + 200 - 50, 540 - 300, 50, 50);
    panel.SetSizeDelta({200, 100});
    world.Step();
    ExpectRect(item.CanvasRect(), 960 + 100 - 50, 540 - 50, 50, 50);
}

}  // namespace
