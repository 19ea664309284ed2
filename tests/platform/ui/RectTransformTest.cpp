// Rect transforms under anchors, pivot, offsets and scale, and the canvas mapping the 1920x1080
// reference onto screens of other sizes and aspects (letterboxed).
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Button.h"

using namespace sg::platform;
using namespace sg::platform::test;

namespace {

// At the default 1920x1080 the device matches the canvas reference, so one canvas unit is one
// pixel until a test resizes it.
class RectTransformTest : public UiFixture {};

struct LayoutCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect expected;  // canvas units, lower-left corner, y up
};

// Each expected corner follows from the anchor span, the size delta and the pivot. For the top bar
// the width is 1920 - 100 = 1820 and the height 0 + 80. Its pivot sits at x 960, y 1080 - 10 =
// 1070, so the lower-left corner is 960 - 910 = 50 and 1070 - 80 = 990.
TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectInTheCanvas) {
    const LayoutCase cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {910, 515, 100, 50}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {1810, 1010, 100, 50}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-40, -20},
         {20, 10, 1880, 1060}},
        {"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, -10}, {-100, 80}, {50, 990, 1820, 80}},
        {"pivot top-left at the centre",
         {.5f, .5f},
         {.5f, .5f},
         {0, 1},
         {0, 0},
         {200, 100},
         {960, 440, 200, 100}},
        {"pivot moves with offset",
         {.5f, 0},
         {.5f, 0},
         {.5f, 0},
         {-300, 40},
         {60, 60},
         {630, 40, 60, 60}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& rt = MakeRect(c.what, {}, {});
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetAnchoredPosition(c.position);
        rt.SetSizeDelta(c.sizeDelta);
        ExpectRect(rt.CanvasRect(), c.expected.x, c.expected.y, c.expected.w, c.expected.h);
        // Same rect on screen (y down) at scale 1.
        ExpectRect(rt.ScreenRect(), c.expected.x, 1080 - c.expected.y - c.expected.h, c.expected.w,
                   c.expected.h);
    }
}

// The scale of 2 works about the parent's pivot, its lower-left corner, so 400x200 covers 800x400
// and still starts at 100, 100. The badge hangs from the top-right corner at 900, 500 and inherits
// the scale: its 50 units cover 100, so it starts at 800, 400.
TEST_F(RectTransformTest, ChildrenLayOutInsideTheScaledParent) {
    auto& parent = MakeRect("Panel", {100, 100}, {400, 200});
    parent.SetAnchors({0, 0}, {0, 0});
    parent.SetPivot({0, 0});
    parent.GetTransform().SetLocalScale({2, 2, 1});
    auto& child = MakeRect("Badge", {0, 0}, {50, 50}, &parent.Object());
    child.SetAnchors({1, 1}, {1, 1});
    child.SetPivot({1, 1});
    auto& filler = MakeRect("Fill", {}, {}, &parent.Object());
    filler.Stretch();

    ExpectRect(parent.CanvasRect(), 100, 100, 800, 400);
    ExpectRect(child.CanvasRect(), 800, 400, 100, 100);
    ExpectRect(filler.CanvasRect(), 100, 100, 800, 400);
    EXPECT_EQ(filler.Size().x, 400);  // local units: the scale is not part of the size

    // A screen point maps back into the child's pivot space (unscaled units).
    const Vec2 local = child.ScreenToLocal({850, 1080 - 450});
    // The point is 850, 450 in canvas units, 50 left of and 50 below the badge's pivot at 900,
    // 500; divided by the inherited scale of 2 that is -25.
    EXPECT_NEAR(local.x, -25, 0.01f);
    EXPECT_NEAR(local.y, -25, 0.01f);

    child.SetSize({80, 30});  // keeps the anchors, changes the size delta
    EXPECT_EQ(child.SizeDelta().x, 80);
    EXPECT_EQ(child.Size().y, 30);
}

// The scale is the smaller of width / 1920 and height / 1080, and the space left over is split
// evenly into two bars: 2560 - 1920 = 640 gives 320 on each side.
struct ScreenCase {
    int width, height;
    float scale;
    Rect viewport;  // where the canvas lands on screen, pixels
};

// A 100x100 button 20 units in from the canvas's bottom-right corner, on several screens.
TEST_F(RectTransformTest, CanvasScalesTheReferenceIntoTheLetterboxedScreen) {
    auto& button = MakePanel("Corner", {-20, 20}, {100, 100});
    button.SetAnchors({1, 0}, {1, 0});
    button.SetPivot({1, 0});
    const ScreenCase cases[] = {
        {1920, 1080, 1, {0, 0, 1920, 1080}},   {1280, 720, 2.f / 3.f, {0, 0, 1280, 720}},
        {2560, 1080, 1, {320, 0, 1920, 1080}},  // bars left and right
        {1920, 1440, 1, {0, 180, 1920, 1080}},  // bars above and below
        {3840, 2160, 2, {0, 0, 3840, 2160}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        // No frame is stepped after the resize, so the canvas has to report the new scale and rect
        // as soon as it is asked.
        device.Resize(c.width, c.height);
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
        const Rect vp = canvas->ScreenRect();
        ExpectRect(vp, c.viewport.x, c.viewport.y, c.viewport.w, c.viewport.h);
        EXPECT_NEAR(canvas->Size().x, 1920, 0.01f);
        EXPECT_NEAR(canvas->Size().y, 1080, 0.01f);
        const float s = c.scale;
        // The button's left edge is 1920 - 20 - 100 = 1800 units from the canvas's left and its
        // top 20 + 100 = 120 units above the bottom. On 1280x720 that gives x 1200 and y 720 - 80
        // = 640.
        ExpectRect(button.ScreenRect(), vp.x + 1800 * s, vp.y + vp.h - 120 * s, 100 * s, 100 * s);
        const Vec2 p = canvas->ScreenToCanvas(canvas->CanvasToScreen(Vec2{123, 456}));
        EXPECT_NEAR(p.x, 123, 0.01f);
        EXPECT_NEAR(p.y, 456, 0.01f);
    }
}

TEST_F(RectTransformTest, PointerHitsFollowTheLetterboxedCanvas) {
    device.Resize(2560, 1080);
    auto& rt = MakePanel("Button", {-20, 20}, {100, 100});
    rt.SetAnchors({1, 0}, {1, 0});
    rt.SetPivot({1, 0});
    auto& button = rt.Object().AddComponent<Button>();
    int clicks = 0;
    button.onClick.Add(this, nullptr, [&] { ++clicks; });
    Click({2120 + 50, 960 + 50});  // centre of the button in the right-hand part of the window
    EXPECT_EQ(clicks, 1);
    // Less the 320 px bar this is canvas x 1530, left of the button's 1800 to 1900, so the count
    // must stay at 1.
    Click({1800 + 50, 960 + 50});  // where it would be without the bars
    EXPECT_EQ(clicks, 1);
}

// With no render system to supply a size, SetScreenSize does, and the canvas still gets its bars;
// SetScreenRect in the tests below gives it the whole rect instead.
TEST(CanvasScaling, WithoutRendererTheScreenSizeIsLetterboxedToo) {
    World world;
    auto& sys = world.System<CanvasSystem>();
    auto& canvas = world.CreateObject("Canvas").AddComponent<Canvas>();
    sys.SetScreenSize({2560, 1080});
    ExpectRect(canvas.ScreenRect(), 320, 0, 1920, 1080);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1);
    sys.SetScreenSize({1280, 720});
    EXPECT_NEAR(canvas.ScaleFactor(), 2.f / 3.f, 1e-5f);
}

TEST(CanvasScaling, MatchBlendsWidthAndHeightOnAnExactScreenRect) {
    const Vec2 ref{1920, 1080};
    const Vec2 wide{2560, 1080};
    EXPECT_NEAR(Canvas::ComputeScaleFactor(wide, ref, 0), 4.f / 3.f, 1e-5f);
    EXPECT_NEAR(Canvas::ComputeScaleFactor(wide, ref, 1), 1, 1e-5f);
    // The halfway blend is the geometric mean of 4/3 and 1, about 1.155, not the arithmetic 1.167.
    EXPECT_NEAR(Canvas::ComputeScaleFactor(wide, ref, 0.5f), std::sqrt(4.f / 3.f), 1e-5f);
    EXPECT_EQ(Canvas::ComputeScaleFactor({0, 0}, ref, 0.5f), 1);  // a minimised window

    World world;
    auto& sys = world.System<CanvasSystem>();
    auto& canvas = world.CreateObject("Canvas").AddComponent<Canvas>();
    sys.SetScreenRect({0, 0, 2560, 1080});
    canvas.SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    canvas.SetMatchWidthOrHeight(1);
    EXPECT_NEAR(canvas.Size().x, 2560, 0.01f);  // wider canvas, anchors spread the controls
    EXPECT_NEAR(canvas.Size().y, 1080, 0.01f);
}

// The scale is the smaller of the two ratios to the reference, so the canvas covers at least the
// reference on both axes: 1080x1080 gives min(0.5625, 1), and 1080 / 0.5625 = 1920 each way. Once
// the canvas may turn, 720x1280 is measured against 1080x1920 and the scale is 2/3.
TEST(CanvasScaling, ExpandFitsTheReferenceAndATurningCanvasFollowsPortrait) {
    World world;
    auto& sys = world.System<CanvasSystem>();
    auto& canvas = world.CreateObject("Canvas").AddComponent<Canvas>();
    struct Case {
        float w, h;
        bool turns;
        Vec2 size;  // canvas units
    } cases[] = {
        {2340, 1080, false, {2340, 1080}}, {1280, 720, false, {1920, 1080}},
        {1080, 1080, false, {1920, 1920}}, {720, 1280, false, {1920, 3413.33f}},
        {720, 1280, true, {1080, 1920}},   {2340, 1080, true, {2340, 1080}},
    };
    // One canvas goes through all the cases, so the last one also checks that it returns to the
    // wide reference after being upright.
    for (const Case& c : cases) {
        sys.SetScreenRect({0, 0, c.w, c.h});
        canvas.SetTurnsWithScreen(c.turns);
        EXPECT_NEAR(canvas.Size().x, c.size.x, 0.01f) << c.w << "x" << c.h << " " << c.turns;
        EXPECT_NEAR(canvas.Size().y, c.size.y, 0.01f) << c.w << "x" << c.h << " " << c.turns;
    }
}

}  // namespace
