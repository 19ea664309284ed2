// Row, column and grid layouts placing their children, content fitting, and the scroll view:
// dragging, the mouse wheel, clamping, elastic spring-back, inertia and clicks inside scrolled
// content.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/VerticalLayoutGroup.h"

using namespace sg::platform;
using namespace sg::platform::test;

namespace {

class LayoutTest : public UiFixture {
protected:
    // A 500x100 parent at the centre: canvas rect (710, 490) to (1210, 590).
    template <class G>
    G& MakeGroup(Vec2 size = {500, 100}) {
        parent = &MakeRect("Group", {0, 0}, size);
        return parent->Object().AddComponent<G>();
    }
    std::vector<RectTransform*> MakeChildren(int n, Vec2 size) {
        std::vector<RectTransform*> out;
        for (int i = 0; i < n; ++i)
            out.push_back(
                &MakeRect("Item" + std::to_string(i), {999, 999}, size, &parent->Object()));
        return out;
    }
    void Layout() { world.System<CanvasSystem>().ForceUpdateLayouts(); }
    RectTransform* parent = nullptr;
};

TEST_F(LayoutTest, HorizontalRowPlacesChildrenWithSpacingPaddingAndAlignment) {
    auto& row = MakeGroup<HorizontalLayoutGroup>();
    row.SetSpacing(10);
    row.SetPadding({20, 0, 5, 0});
    auto items = MakeChildren(3, {100, 50});
    items[1]->SetPivot({0, 0});  // pivots do not change where the rect goes

    struct Case {
        const char* what;
        TextAnchor align;
        bool expand;
        float x0, step, width, y;  // first child's canvas x, distance between children, size, y
    } cases[] = {
        {"upper left", TextAnchor::UpperLeft, false, 730, 110, 100, 535},
        {"middle centre", TextAnchor::MiddleCenter, false, 810, 110, 100, 512.5f},
        {"lower right", TextAnchor::LowerRight, false, 890, 110, 100, 490},
        {"force expand and control size", TextAnchor::UpperLeft, true, 730, 163.33f, 153.33f, 490},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        row.SetChildAlignment(c.align);
        row.SetChildForceExpand(c.expand, c.expand);
        row.SetChildControlSize(c.expand, c.expand);
        Layout();
        for (int i = 0; i < 3; ++i) {
            const Rect r = items[static_cast<size_t>(i)]->CanvasRect();
            EXPECT_NEAR(r.x, c.x0 + c.step * static_cast<float>(i), 0.01f) << i;
            EXPECT_NEAR(r.w, c.width, 0.01f) << i;
            EXPECT_NEAR(r.y, c.y, 0.01f) << i;
        }
    }
}

TEST_F(LayoutTest, VerticalColumnSkipsHiddenAndIgnoredChildrenAndFitsItsContent) {
    auto& column = MakeGroup<VerticalLayoutGroup>({300, 10});
    column.SetSpacing(4);
    column.SetPadding({0, 0, 10, 10});
    column.SetFitToContent(false, true);
    auto items = MakeChildren(4, {300, 40});
    items[1]->Object().SetActive(false);
    items[2]->Object().AddComponent<LayoutElement>().SetIgnoreLayout(true);
    items[3]->Object().AddComponent<LayoutElement>().SetPreferredSize({-1, 60});
    Layout();
    // Two children placed: 10 + 40 + 4 + 60 + 10 = 124 tall, grown around the centre pivot.
    EXPECT_NEAR(parent->Size().y, 124, 0.01f);
    const Rect top = parent->CanvasRect();
    ExpectRect(items[0]->CanvasRect(), top.x, top.y + top.h - 10 - 40, 300, 40);
    ExpectRect(items[3]->CanvasRect(), top.x, top.y + 10, 300, 60);
    EXPECT_EQ(items[2]->AnchoredPosition(), (Vec2{999, 999}));  // left alone
}

TEST_F(LayoutTest, GridFillsRowsFromTheTopLeft) {
    auto& grid = MakeGroup<GridLayoutGroup>({400, 300});  // canvas rect (760, 390) to (1160, 690)
    grid.SetCellSize({100, 100});
    grid.SetSpacing({10, 20});
    auto items = MakeChildren(5, {30, 30});

    struct Case {
        GridConstraint constraint;
        int count;
        int columns;
    } cases[] = {
        {GridConstraint::FixedColumnCount, 2, 2},
        {GridConstraint::FixedRowCount, 2, 3},
        {GridConstraint::Flexible, 0, 3},  // (400 + 10) / 110 = 3 columns fit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "columns " << c.columns);
        grid.SetConstraint(c.constraint);
        if (c.count) grid.SetConstraintCount(c.count);
        Layout();
        for (int i = 0; i < 5; ++i) {
            const int col = i % c.columns, row = i / c.columns;
            ExpectRect(items[static_cast<size_t>(i)]->CanvasRect(), 760 + 110.f * col,
                       690 - 100 - 120.f * row, 100, 100);
        }
    }
    grid.SetConstraint(GridConstraint::FixedColumnCount);
    grid.SetConstraintCount(4);
    grid.SetFitToContent(true, true);
    Layout();
    EXPECT_NEAR(parent->Size().x, 4 * 100 + 3 * 10, 0.01f);
    EXPECT_NEAR(parent->Size().y, 2 * 100 + 20, 0.01f);
}

// A vertical list: a 400x300 viewport at the centre (screen y 390 to 690) and a 400x1000
// content hanging from its top edge.
class ScrollTest : public UiFixture {
protected:
    ScrollTest() {
        view = &MakePanel("Scroll", {0, 0}, {400, 300});
        view->Object().AddComponent<RectMask>();
        content = &MakeRect("Content", {0, 0}, {0, 1000}, &view->Object());
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        scroll = &view->Object().AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->SetInertia(false);
        scroll->SetMovementType(ScrollMovement::Clamped);
    }
    float Y() const { return content->AnchoredPosition().y; }
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollTest, DragMovesTheContentWithTheFingerAndClampsAtTheEnds) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);  // at the top
    Drag({960, 600}, {960, 400}, 5);  // finger up 200 pixels: the list scrolls down 200 units
    EXPECT_NEAR(Y(), 200, 0.01f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 200.f / 700.f, 1e-4f);

    Drag({960, 680}, {960, -1500}, 8);  // far past the bottom
    EXPECT_NEAR(Y(), 700, 0.01f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-4f);
    Drag({960, 400}, {960, 2000}, 8);  // far past the top
    EXPECT_NEAR(Y(), 0, 0.01f);

    Drag({900, 500}, {1500, 500}, 4);  // sideways: horizontal scrolling is off
    EXPECT_EQ(content->AnchoredPosition().x, 0);

    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(Y(), 350, 0.01f);
}

TEST_F(ScrollTest, ElasticContentSpringsBackAndInertiaGlidesToAStop) {
    scroll->SetMovementType(ScrollMovement::Elastic);
    Down({960, 500});
    for (int i = 1; i <= 6; ++i) Move({960, 500.f + 100.f * i});  // pull down past the top
    const float pulled = Y();
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -300);  // resistance: far less than the 600 pixels the finger moved
    Up({960, 1100});
    world.RunFor(1);
    EXPECT_NEAR(Y(), 0, 0.01f);

    scroll->SetInertia(true);
    Down({960, 600});
    for (int i = 1; i <= 5; ++i) Move({960, 600.f - 20.f * i});  // a quick flick up
    const float released = Y();
    Up({960, 500});
    world.RunFor(0.2f);
    EXPECT_GT(Y(), released + 1);  // still gliding after the finger left
    world.RunFor(10);
    const float settled = Y();
    world.RunFor(0.5f);
    EXPECT_EQ(Y(), settled);
    EXPECT_LE(settled, 700.01f);
}

TEST_F(ScrollTest, TheMouseWheelScrollsTheViewUnderTheMouse) {
    scroll->SetScrollSensitivity(40);
    const Vec2 over = CenterOf(*view);
    script.AtFrame(0).Wheel(over, {0, -1}).Wheel(over, {0, -0.5f});  // one and a half notches down
    world.Step();
    EXPECT_NEAR(Y(), 60, 0.01f);            // the list moves up to show what is below
    script.AtFrame(0).Wheel(over, {0, 5});  // far up: clamped at the top
    world.Step();
    EXPECT_NEAR(Y(), 0, 0.01f);
    script.AtFrame(0).Wheel({50, 50}, {0, -3});  // outside the view
    world.Step();
    EXPECT_NEAR(Y(), 0, 0.01f);
    script.AtFrame(0).Wheel(over, {2, 0});  // a sideways wheel scrolls a vertical-only list
    world.Step();
    EXPECT_NEAR(Y(), 80, 0.01f);
}

TEST_F(ScrollTest, ButtonsInTheContentClickOnTapButNotOnScroll) {
    auto& rt = MakePanel("Row", {0, -50}, {400, 80}, &content->Object());
    rt.SetAnchors({0.5f, 1}, {0.5f, 1});  // 50 units below the content's top edge
    auto& button = rt.Object().AddComponent<Button>();
    int clicks = 0;
    button.onClick.Add(this, nullptr, [&] { ++clicks; });
    const Vec2 at = CenterOf(rt);
    Click(at);
    EXPECT_EQ(clicks, 1);
    Drag(at, at - Vec2{0, 100}, 4);  // the press turns into a scroll
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(Y(), 100, 0.01f);
    Click(at);  // the row moved away from under the finger
    EXPECT_EQ(clicks, 1);
}

}  // namespace
