// Fill amounts of images: linear sub-rectangles, radial sweeps for cooldown dials, and the quads
// a filled image sends to the device.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/FillGeometry.h"

using namespace sg::platform;
using namespace sg::platform::test;

namespace {

// Checks fill geometry at two levels: plain functions that work in a unit square with y up, then
// whole images drawn through the canvas and read back as quads. The linear cases compare
// rectangles and the point cases pin which way a radial sweep turns. The span test relies on that
// same point check to judge the strips it gets. The fixture tests repeat linear and radial fills
// in screen pixels, where y runs down, so a wrong vertical flip between the two spaces shows up
// there.
TEST(FillGeometry, LinearFillsGrowFromTheirOrigin) {
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        // Position and size in the unit square: a Right fill of 0.3 starts at x = 1 - 0.3 = 0.7,
        // and a Top fill of 0.25 at y = 0.75.
        Rect expected;
    } cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, 0.3f, {0, 0, 0.3f, 1}},
        {FillMethod::Horizontal, FillOrigin::Right, 0.3f, {0.7f, 0, 0.3f, 1}},
        {FillMethod::Vertical, FillOrigin::Bottom, 0.25f, {0, 0, 1, 0.25f}},
        {FillMethod::Vertical, FillOrigin::Top, 0.25f, {0, 0.75f, 1, 0.25f}},
        {FillMethod::Horizontal, FillOrigin::Left, 1.5f, {0, 0, 1, 1}},  // clamped
        {FillMethod::Vertical, FillOrigin::Bottom, -2, {0, 0, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "origin " << c.origin << " amount " << c.amount);
        const Rect r = LinearFillRect(c.method, c.origin, c.amount);
        ExpectRect(r, c.expected.x, c.expected.y, c.expected.w, c.expected.h, 1e-5f);
    }
}

TEST(FillGeometry, RadialFillSweepsFromItsOriginInTheGivenDirection) {
    struct Case {
        float amount;
        int origin;
        bool clockwise;
        // In the unit square with y up and the centre at (0.5, 0.5), so (0.25, 0.25) lies between
        // 6 and 9 o'clock.
        Vec2 point;
        bool inside;
    } cases[] = {
        // A quarter from the bottom, clockwise: from 6 o'clock to 9 o'clock.
        {0.25f, FillOrigin::RadialBottom, true, {0.25f, 0.25f}, true},
        {0.25f, FillOrigin::RadialBottom, true, {0.75f, 0.25f}, false},
        {0.25f, FillOrigin::RadialBottom, true, {0.25f, 0.75f}, false},
        // A quarter from the top: clockwise to 3 o'clock, counter-clockwise to 9 o'clock.
        {0.25f, FillOrigin::RadialTop, true, {0.75f, 0.75f}, true},
        {0.25f, FillOrigin::RadialTop, true, {0.25f, 0.75f}, false},
        {0.25f, FillOrigin::RadialTop, false, {0.25f, 0.75f}, true},
        {0.5f, FillOrigin::RadialTop, true, {0.9f, 0.1f}, true},
        {0.5f, FillOrigin::RadialTop, true, {0.1f, 0.5f}, false},
        {0.5f, FillOrigin::RadialRight, true, {0.5f, 0.1f}, true},
        {0.5f, FillOrigin::RadialLeft, false, {0.5f, 0.1f}, true},
        {0.99f, FillOrigin::RadialTop, true, {0.49f, 0.95f}, false},  // just short of a full turn
        {0, FillOrigin::RadialTop, true, {0.5f, 0.5f}, false},
        {1, FillOrigin::RadialTop, true, {0.01f, 0.99f}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "amount " << c.amount << " origin " << c.origin
                     << (c.clockwise ? " cw" : " ccw") << " at " << c.point.x << "," << c.point.y);
        // In the 0.99 row, (0.49, 0.95) is 0.01 left of the centre and 0.45 above it, about 1.3
        // degrees before 12 o'clock. That is 0.996 of a clockwise turn, so the sweep stops before
        // reaching it.
        EXPECT_EQ(RadialFillContains(c.amount, c.origin, c.clockwise, c.point), c.inside);
    }
}

// At every eighth of a turn the swept part of the square has exactly that share of its area.
TEST(FillGeometry, RadialSpansCoverTheSweptArea) {
    for (int origin = 0; origin < 4; ++origin) {
        for (bool clockwise : {true, false}) {
            // Lines through the centre at multiples of 45 degrees cut the square into eight
            // triangles of 0.125 each, which is why area equals amount here. It would not at 0.1,
            // where the swept triangle covers only about 0.091.
            for (int eighths = 1; eighths < 8; ++eighths) {
                const float amount = static_cast<float>(eighths) / 8;
                SCOPED_TRACE(testing::Message() << "origin " << origin << " amount " << amount
                                                << (clockwise ? " cw" : " ccw"));
                float area = 0;
                for (const Rect& s : RadialFillSpans(amount, origin, clockwise, 200)) {
                    // Only the centre has to be inside, because a rectangle lying across a slanted
                    // edge has corners outside the sweep.
                    EXPECT_TRUE(RadialFillContains(amount, origin, clockwise, s.Center()));
                    EXPECT_GE(s.x, 0);
                    EXPECT_LE(s.x + s.w, 1.0001f);
                    area += s.w * s.h;
                }
                // The sum catches gaps as well as overlaps, which would count twice. The tolerance
                // covers the steps that rectangles make along a slanted edge.
                EXPECT_NEAR(area, amount, 0.01f);
            }
        }
    }
    EXPECT_TRUE(RadialFillSpans(0, 0, true, 50).empty());
    // A full fill is not sliced: it comes back as one span.
    EXPECT_EQ(RadialFillSpans(1, 0, true, 50).size(), 1u);
}

class FilledImageTest : public UiFixture {};

TEST_F(FilledImageTest, LinearFillDrawsThePartOfThePictureItShows) {
    auto& rt = MakeRect("Bar", {0, 0}, {200, 100});  // screen rect (860, 490, 200, 100)
    auto& image = rt.Object().AddComponent<UiImage>();
    const uint8_t pixels[10 * 10 * 4] = {};
    image.SetTexture(ui.CreateTexture(10, 10, pixels));
    image.SetType(ImageType::Filled);

    // No fill origin is set in this test, so the expected quads also pin the defaults: left for
    // horizontal, bottom for vertical.
    image.SetFillMethod(FillMethod::Horizontal);
    image.SetFillAmount(0.3f);
    auto quads = DrawUi();
    ASSERT_EQ(quads.size(), 1u);
    // 30% of 200 is 60 pixels, from x 860 to 920, with the centre at 890. The source shrinks to 3
    // of 10 texels as well, so the picture is cut off, not squeezed.
    EXPECT_NEAR(quads[0].center.x, 890, 0.01f);
    EXPECT_NEAR(quads[0].size.x, 60, 0.01f);
    EXPECT_NEAR(quads[0].size.y, 100, 0.01f);
    ExpectRect(quads[0].source, 0, 0, 3, 10);

    image.SetFillMethod(FillMethod::Vertical);
    image.SetFillAmount(0.25f);
    quads = DrawUi();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].center.y, 590 - 12.5f, 0.01f);  // the bottom quarter on screen
    EXPECT_NEAR(quads[0].size.y, 25, 0.01f);
    ExpectRect(quads[0].source, 0, 7.5f, 10, 2.5f);  // the bottom rows of the texture

    // An empty fill sends no quad at all, not one of zero height. The amount is still 0 when the
    // type changes below, which is what gives the last check its meaning.
    image.SetFillAmount(0);
    EXPECT_TRUE(DrawUi().empty());
    image.SetType(ImageType::Simple);  // a simple image ignores the fill amount
    EXPECT_EQ(DrawUi().size(), 1u);
}

TEST_F(FilledImageTest, RadialFillDrawsSpansInsideTheDial) {
    auto& rt = MakeRect("Cooldown", {0, 0}, {100, 100});  // screen rect (910, 490, 100, 100)
    auto& image = rt.Object().AddComponent<UiImage>();
    image.SetType(ImageType::Filled);
    image.SetFillMethod(FillMethod::Radial360);
    image.SetFillOrigin(FillOrigin::RadialTop);
    image.SetFillAmount(0.25f);
    const auto quads = DrawUi();
    ASSERT_FALSE(quads.empty());
    float area = 0;
    for (const Quad& q : quads) {
        // Top-right quarter of the dial on screen: x from 960 to 1010, y from 490 to 540.
        EXPECT_GE(q.center.x - q.size.x / 2, 960 - 0.01f);
        EXPECT_LE(q.center.x + q.size.x / 2, 1010 + 0.01f);
        EXPECT_GE(q.center.y - q.size.y / 2, 490 - 0.01f);
        EXPECT_LE(q.center.y + q.size.y / 2, 540 + 0.01f);
        area += q.size.x * q.size.y;
    }
    // The bounds above would also hold for a single tiny quad; the sum shows that the spans fill
    // the quarter, 50 x 50 = 2500.
    EXPECT_NEAR(area, 2500, 60);
}

}  // namespace
