// Shape layouts on a tall phone (1080x2340, wider than 1:2, so 4 % of the height is kept clear
// at the top and the bottom): a control held at an edge moves off it, one stretched to an edge
// stops short of it, and one placed inside a panel keeps its place in the panel.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/ShapeLayout.h"

namespace sg::platform::test {
namespace {

class ShapeLayoutTest : public UiFixture {
protected:
    // SetScreenRect gives the canvas the whole screen without bars, and the upright reference of
    // 1080x1920 yields a scale of min(1, 2340 / 1920) = 1.
    ShapeLayoutTest() : UiFixture(1080, 2340) {
        world.System<CanvasSystem>().SetScreenRect({0, 0, 1080, 2340});
        canvas->SetTurnsWithScreen(true);  // 1080x2340 canvas units, one pixel each
        layout = &canvasObject->AddComponent<ShapeLayout>();
    }
    static constexpr float kInset = 0.04f * 2340;
    ShapeLayout* layout = nullptr;
};

// With a band of 93.6, the control held at the top starts at 93.6 + 20 = 113.6 and the one held at
// the bottom at 2340 - 93.6 - 60 = 2186.4. The one stretched over the screen loses both bands and
// its own 100, which leaves a height of 2052.8.
TEST_F(ShapeLayoutTest, EdgesKeepClearOfTheUnsafeBandsAndPanelsKeepTheirInsides) {
    using Place = ShapeLayout::Placement;
    struct Case {
        const char* name;
        Place portrait;
        // Picks AddInside over Add. The rect still hangs from the canvas itself, so the
        // registration alone must keep the inset off it.
        bool inside;
        Rect expected;  // screen pixels, y down
    };
    const Case cases[] = {
        {"held at the top",
         Place::At({0.5f, 1}, {0.5f, 1}, {0, -20}, {200, 100}),
         false,
         {440, kInset + 20, 200, 100}},
        {"held at the bottom",
         Place::At({0, 0}, {0, 0}, {30, 10}, {100, 50}),
         false,
         {30, 2340 - kInset - 60, 100, 50}},
        {"stretched over the screen, 100 below the top",
         Place::Span({0, 0}, {1, 1}, {0, 0}, {0, -100}),
         false,
         {0, kInset + 100, 1080, 2340 - 2 * kInset - 100}},
        {"stretched along the top, pivot in a corner",
         {{0, 1}, {1, 1}, {0, 1}, {0, -10}, {-40, 50}},
         false,
         {0, kInset + 10, 1040, 50}},
        {"held at the top but registered as inside a panel",
         Place::At({0.5f, 1}, {0.5f, 1}, {0, -20}, {200, 100}),
         true,
         {440, 20, 200, 100}},
    };
    for (const Case& c : cases) {
        // Each rect starts as a centred 10x10 square, which is also registered as its other
        // placement, so a portrait placement that was not applied shows up as a mismatch. Names
        // must differ because the rects are looked up by name below.
        RectTransform& rect = MakeRect(c.name, {}, {10, 10});
        if (c.inside)
            layout->AddInside(rect, Place::Of(rect), c.portrait);
        else
            layout->Add(rect, Place::Of(rect), c.portrait);
    }
    world.Step();
    ASSERT_TRUE(layout->IsPortrait());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto* rect = world.FindObject(c.name)->GetComponent<RectTransform>();
        ExpectRect(rect->ScreenRect(), c.expected.x, c.expected.y, c.expected.w, c.expected.h);
    }
}

TEST_F(ShapeLayoutTest, AListRunsDownAnUprightScreenAndAcrossAWideOne) {
    RectTransform& view = MakeRect("View", {}, {600, 600});
    auto& scroll = view.Object().AddComponent<ScrollRect>();
    auto& grid = MakeRect("Content", {}, {100, 100}, &view.Object())
                     .Object()
                     .AddComponent<GridLayoutGroup>();
    // The wide setting comes first and the upright one second; each pair is horizontal, then
    // vertical.
    layout->AddScroll(scroll, {true, false}, {false, true});
    // A single row runs across and a single column runs down, so the grid has to switch together
    // with the scroll direction.
    layout->AddGrid(grid, GridConstraint::FixedRowCount, 1, GridConstraint::FixedColumnCount, 1);
    struct Case {
        Rect screen;
        bool horizontal;
        GridConstraint constraint;
    };
    // The shape goes from upright to wide and back, so a switch that worked only once would fail;
    // one frame after each change must be enough.
    for (const Case& c : {Case{{0, 0, 1080, 2340}, false, GridConstraint::FixedColumnCount},
                          Case{{0, 0, 2340, 1080}, true, GridConstraint::FixedRowCount},
                          Case{{0, 0, 720, 1280}, false, GridConstraint::FixedColumnCount}}) {
        world.System<CanvasSystem>().SetScreenRect(c.screen);
        world.Step();
        EXPECT_EQ(scroll.Horizontal(), c.horizontal) << c.screen.w << "x" << c.screen.h;
        EXPECT_EQ(scroll.Vertical(), !c.horizontal) << c.screen.w << "x" << c.screen.h;
        EXPECT_EQ(grid.Constraint(), c.constraint) << c.screen.w << "x" << c.screen.h;
    }
}

}  // namespace
}  // namespace sg::platform::test
