// Vertex paths: points and headings along a polyline, the end rules and degenerate paths.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/services/paths/VertexPath.h"

using sg::platform::EndOfPathInstruction;
using sg::platform::Vec3;
using sg::platform::VertexPath;

namespace {

// An L: 3 units right, then 4 units up (length 7).
VertexPath LPath() {
    return VertexPath({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}});
}

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

}  // namespace

TEST(VertexPath, PointAndHeadingAlongThePathWithTheStopRule) {
    const VertexPath path = LPath();
    EXPECT_FLOAT_EQ(path.Length(), 7.f);
    struct Case {
        float distance;
        Vec3 point;
        float heading;
    };
    const Case cases[] = {
        {-5.f, {0, 0, 0}, 0.f},  // before the start: the first vertex, first heading
        {0.f, {0, 0, 0}, 0.f},    {1.5f, {1.5f, 0, 0}, 0.f},
        {3.f, {3, 0, 0}, 90.f},  // on a corner: the segment that starts there
        {5.f, {3, 2, 0}, 90.f},   {7.f, {3, 4, 0}, 90.f},
        {100.f, {3, 4, 0}, 90.f},  // beyond the end: the last vertex, last heading
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        ExpectNear(path.GetPointAtDistance(c.distance), c.point);
        EXPECT_NEAR(path.GetRotationAtDistance(c.distance), c.heading, 1e-4f);
    }
}

TEST(VertexPath, HeadingCoversEveryQuadrant) {
    const VertexPath left({{0, 0, 0}, {-1, 0, 0}});
    const VertexPath downLeft({{0, 0, 0}, {-1, -1, 0}});
    EXPECT_NEAR(left.GetRotationAtDistance(0.5f), 180.f, 1e-4f);
    EXPECT_NEAR(downLeft.GetRotationAtDistance(0.5f), -135.f, 1e-4f);
}

TEST(VertexPath, LoopAndReverseRules) {
    const VertexPath path = LPath();
    ExpectNear(path.GetPointAtDistance(8.f, EndOfPathInstruction::Loop), {1, 0, 0});
    ExpectNear(path.GetPointAtDistance(-1.f, EndOfPathInstruction::Loop), {3, 3, 0});
    ExpectNear(path.GetPointAtDistance(8.f, EndOfPathInstruction::Reverse), {3, 3, 0});
    ExpectNear(path.GetPointAtDistance(15.f, EndOfPathInstruction::Reverse), {1, 0, 0});
}

TEST(VertexPath, VerticesAreReadableByIndexAndCheckedAtTheBounds) {
    const VertexPath path = LPath();
    ASSERT_EQ(path.NumPoints(), 3);
    ExpectNear(path.GetPoint(2), {3, 4, 0});
    ExpectNear(path.LastPoint(), {3, 4, 0});
    EXPECT_THROW(path.GetPoint(3), std::out_of_range);
    EXPECT_THROW(path.GetPoint(-1), std::out_of_range);
}

TEST(VertexPath, DegeneratePathsAnswerSafely) {
    const VertexPath empty;
    EXPECT_EQ(empty.Length(), 0.f);
    ExpectNear(empty.GetPointAtDistance(3.f), {0, 0, 0});
    ExpectNear(empty.LastPoint(), {0, 0, 0});
    EXPECT_EQ(empty.GetRotationAtDistance(3.f, EndOfPathInstruction::Loop), 0.f);

    const VertexPath single({{2, 5, 0}});
    ExpectNear(single.GetPointAtDistance(10.f, EndOfPathInstruction::Loop), {2, 5, 0});

    // A repeated vertex is a zero-length segment: it neither divides by zero nor turns to 0.
    const VertexPath repeated({{0, 0, 0}, {0, 2, 0}, {0, 2, 0}, {0, 4, 0}});
    EXPECT_FLOAT_EQ(repeated.Length(), 4.f);
    ExpectNear(repeated.GetPointAtDistance(3.f), {0, 3, 0});
    EXPECT_NEAR(repeated.GetRotationAtDistance(2.f), 90.f, 1e-4f);
    EXPECT_NEAR(repeated.GetRotationAtDistance(9.f), 90.f, 1e-4f);
}
