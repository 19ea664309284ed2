// Trigger colliders: entry once per overlap, both sides notified, layers, shapes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/World.h"

using namespace sg::platform;

namespace {

// Checks trigger entry by placing colliders in a World, calling Step and reading how many entries
// each object received. Fixture gives every object it makes a collider and a Counter, so both
// sides of a pair can be asked. Moves and layer changes show in the counts after the next Step,
// and counts add up over a test, so later expectations include earlier entries.
struct Counter : Component {
    int entries = 0;
    std::string lastOther;
    void OnTriggerEnter(Collider2D& other) override {
        ++entries;
        lastOther = other.Object().Name();
    }
};

struct Fixture {
    World w;
    // size is the full side of the box or the diameter of the circle, hence size / 2 for the
    // radius. Two default shapes side by side on the x axis therefore meet when their centres are
    // 1 apart.
    SceneObject& Make(const std::string& name, Vec2 at, bool circle, float size = 1) {
        auto& o = w.CreateObject(name);
        o.GetTransform().SetLocalPosition(at);
        if (circle)
            o.AddComponent<CircleCollider2D>(size / 2);
        else
            o.AddComponent<BoxCollider2D>(Vec2{size, size});
        o.AddComponent<Counter>();
        return o;
    }
};

TEST(Physics, EntryIsReportedOncePerOverlapToBothObjects) {
    Fixture f;
    auto& a = f.Make("a", {0, 0}, false);
    auto& b = f.Make("b", {5, 0}, true);
    f.w.Step();
    EXPECT_EQ(a.GetComponent<Counter>()->entries, 0);
    b.GetTransform().SetLocalPosition({0.8f, 0});
    f.w.Step();
    // A second step with the overlap unchanged: reporting per frame instead of per overlap would
    // make the counts 2.
    f.w.Step();
    EXPECT_EQ(a.GetComponent<Counter>()->entries, 1);
    EXPECT_EQ(b.GetComponent<Counter>()->entries, 1);
    EXPECT_EQ(a.GetComponent<Counter>()->lastOther, "b");
    // Leave and enter again: a second entry.
    b.GetTransform().SetLocalPosition({5, 0});
    f.w.Step();
    b.GetTransform().SetLocalPosition({0.5f, 0.5f});
    f.w.Step();
    EXPECT_EQ(a.GetComponent<Counter>()->entries, 2);
}

TEST(Physics, ShapesOverlapExactly) {
    struct Case {
        bool circleA, circleB;
        Vec2 bAt;
        bool overlaps;
    };
    // The diagonal cases tell exact shapes from bounding boxes. Circles at (0.71, 0.71) are about
    // 1.004 apart, just over the radii's sum of 1, though their bounds overlap. The box at (0.9,
    // 0.9) has its nearest corner at (0.4, 0.4), about 0.57 from a circle of radius 0.5.
    const Case cases[] = {
        {false, false, {0.99f, 0}, true}, {false, false, {1.01f, 0}, false},
        {true, true, {0.99f, 0}, true},   {true, true, {0.71f, 0.71f}, false},
        {true, false, {0.95f, 0}, true},  {true, false, {0.9f, 0.9f}, false},
    };
    for (const auto& c : cases) {
        Fixture f;
        auto& a = f.Make("a", {0, 0}, c.circleA);
        f.Make("b", c.bAt, c.circleB);
        f.w.Step();
        EXPECT_EQ(a.GetComponent<Counter>()->entries, c.overlaps ? 1 : 0)
            << c.circleA << c.circleB << " at " << c.bAt.x << "," << c.bAt.y;
    }
}

TEST(Physics, LayerMatrixAndInactiveObjectsAreRespected) {
    Fixture f;
    auto& a = f.Make("a", {0, 0}, false);
    auto& b = f.Make("b", {0, 0}, false);
    auto& c = f.Make("c", {0, 0}, false);
    a.SetLayer(1);
    b.SetLayer(2);
    c.SetActive(false);
    f.w.Physics().SetLayerCollision(1, 2, false);
    f.w.Step();
    EXPECT_EQ(a.GetComponent<Counter>()->entries, 0);
    c.SetActive(true);
    f.w.Step();
    EXPECT_EQ(a.GetComponent<Counter>()->entries, 1);
    // c stayed on its default layer, so once active it meets both a and b and counts 2, while a
    // still hears nothing from b and counts 1.
    EXPECT_EQ(c.GetComponent<Counter>()->entries, 2);
}

TEST(Physics, DestroyingAnObjectInsideItsCallbackIsSafe) {
    Fixture f;
    struct Suicide : Component {
        // The destroy is requested while the step is still reporting overlaps, and a overlaps all
        // five circles, so the object must stay usable until reporting ends.
        void OnTriggerEnter(Collider2D&) override { GetWorld().Destroy(&Object()); }
    };
    auto& a = f.Make("a", {0, 0}, false);
    a.AddComponent<Suicide>();
    for (int i = 0; i < 5; ++i) f.Make("x" + std::to_string(i), {0.1f * i, 0}, true);
    f.w.Step();
    f.w.Step();
    EXPECT_EQ(f.w.FindObject("a"), nullptr);
    // a's collider leaves with it; the five circles remain.
    EXPECT_EQ(f.w.Physics().ColliderCount(), 5u);
}

}  // namespace
