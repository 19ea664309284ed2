// Component look-ups stay right while components come and go: GetComponent remembers its
// answers per object, so every change of the set of live components must show at once.
#include <gtest/gtest.h>

#include "platform/engine/World.h"

using namespace sg::platform;

namespace {

struct IDamageable {
    virtual ~IDamageable() = default;
    virtual int Id() const = 0;
};

struct Body : Component, IDamageable {
    explicit Body(int id) : id(id) {}
    int Id() const override { return id; }
    int id;
};

struct Other : Component {};

/// Looks itself and its neighbours up while it is destroyed, as game code often does.
struct Watcher : Component {
    IDamageable** out = nullptr;
    void OnDestroy() override {
        if (out) *out = Object().GetComponent<IDamageable>();
    }
};

TEST(ComponentLookup, AnswersFollowAddsAndDestroys) {
    World w;
    auto& o = w.CreateObject("unit");
    // A miss is remembered too, and must not hide a component added afterwards.
    EXPECT_EQ(o.GetComponent<Body>(), nullptr);
    EXPECT_EQ(o.GetComponent<IDamageable>(), nullptr);
    auto& first = o.AddComponent<Body>(1);
    o.AddComponent<Other>();
    auto& second = o.AddComponent<Body>(2);
    EXPECT_EQ(o.GetComponent<Body>(), &first);
    // Through an interface the pointer is the interface's, not the component's.
    EXPECT_EQ(o.GetComponent<IDamageable>(), static_cast<IDamageable*>(&first));
    EXPECT_EQ(o.GetComponents<IDamageable>(), (std::vector<IDamageable*>{&first, &second}));
    int visited = 0;
    o.ForEachComponent<Body>([&](Body* b) { visited += b->id; });
    EXPECT_EQ(visited, 3);

    w.Destroy(&first);
    w.Step();
    EXPECT_EQ(o.GetComponent<IDamageable>()->Id(), 2) << "the destroyed one is gone";
    EXPECT_EQ(o.GetComponents<Body>().size(), 1u);
    w.Destroy(&second);
    w.Step();
    EXPECT_EQ(o.GetComponent<Body>(), nullptr);
    EXPECT_NE(o.GetComponent<Other>(), nullptr);
}

TEST(ComponentLookup, AnObjectBeingDestroyedNoLongerFindsItsDestroyedComponents) {
    IDamageable* seen = nullptr;
    World w;
    auto& o = w.CreateObject("unit");
    o.AddComponent<Body>(7);
    auto& watcher = o.AddComponent<Watcher>();
    auto& child = w.CreateObject("child", &o);
    child.AddComponent<Body>(8);
    EXPECT_EQ(o.GetComponentInChildren<Body>()->id, 7);
    ASSERT_NE(o.GetComponent<IDamageable>(), nullptr);  // remembered before the destroy
    seen = o.GetComponent<IDamageable>();
    watcher.out = &seen;
    w.Destroy(&o);
    w.Step();
    // The body goes first, so by the watcher's OnDestroy the remembered answer is stale.
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(w.FindObject("unit"), nullptr);
}

}  // namespace
