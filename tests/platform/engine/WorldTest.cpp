// Life points, deferred destroy, checked references, scenes and keep-alive.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/World.h"

using namespace sg::platform;

namespace {

// Exercises object life, scenes, hierarchy, transforms and the random generator through the public
// World interface. Recorder turns life calls into strings in a log owned by the test, so an order
// of calls can be compared as one list. Creation and activation act at once, while destruction and
// LoadScene wait for a Step, so tests step the world before checking their effects.
struct Recorder : Component {
    // Keeps a plain pointer to the log, which the caller owns. With the empty default tag the
    // entries read just "awake", "enable" and so on.
    explicit Recorder(std::vector<std::string>* log, std::string tag = "")
        : log(log), tag(std::move(tag)) {}
    std::vector<std::string>* log;
    std::string tag;
    void Awake() override { log->push_back(tag + "awake"); }
    void OnEnable() override { log->push_back(tag + "enable"); }
    void Start() override { log->push_back(tag + "start"); }
    void Update() override { log->push_back(tag + "update"); }
    void OnDisable() override { log->push_back(tag + "disable"); }
    void OnDestroy() override { log->push_back(tag + "destroy"); }
};

using Log = std::vector<std::string>;

TEST(World, LifePointsRunInOrder) {
    Log log;  // outlives the world, whose teardown still calls OnDestroy
    World w;
    auto& o = w.CreateObject("a");
    o.AddComponent<Recorder>(&log);
    // Both calls happen inside AddComponent, before any step. Start waits for the first Step and
    // comes just before the first Update.
    EXPECT_EQ(log, (Log{"awake", "enable"}));
    w.Step();
    w.Step();
    o.SetActive(false);
    w.Step();
    w.Destroy(&o);
    w.Step();
    // Two updates for three steps with the object alive: the third ran while it was inactive.
    // Since SetActive(false) already logged "disable", destroying the object adds "destroy" alone.
    EXPECT_EQ(log, (Log{"awake", "enable", "start", "update", "update", "disable", "destroy"}));
}

TEST(World, TemplateTreeExistsBeforeAnyAwake) {
    Log log;  // outlives the world, whose teardown still calls OnDestroy
    World w;
    // -1 tells an Awake that never ran from one that found no children.
    int childrenSeenAtAwake = -1;
    struct Probe : Component {
        int* seen;
        explicit Probe(int* s) : seen(s) {}
        void Awake() override { *seen = GetTransform().ChildCount(); }
    };
    ObjectTemplate t("Tree", [&](SceneObject& root) {
        // The probe is added before the child exists. If Awake ran inside AddComponent as it does
        // outside a template, it would see 0 children instead of 1.
        root.AddComponent<Probe>(&childrenSeenAtAwake);
        auto& c = root.GetWorld().CreateObject("child", &root);
        c.AddComponent<Recorder>(&log);
    });
    bool injectedBeforeAwake = false;
    // The callback runs while the log is still empty, so values can be injected into the new tree
    // before the child's Recorder wakes.
    auto& obj = w.Instantiate(t, nullptr, [&](SceneObject&) { injectedBeforeAwake = log.empty(); });
    EXPECT_TRUE(injectedBeforeAwake);
    EXPECT_EQ(childrenSeenAtAwake, 1);
    EXPECT_EQ(obj.Name(), "Tree");
    EXPECT_NE(obj.Find("child"), nullptr);
}

TEST(World, DeferredDestroyWithDelayAndCheckedRefs) {
    World w;
    auto& o = w.CreateObject("victim");
    auto& child = w.CreateObject("child", &o);
    Ref<SceneObject> ref(o), childRef(child);
    // Due at 0.5 s: still alive after 0.4 s, gone after 0.6 s. The margins keep the check clear of
    // rounding in the frame times.
    w.Destroy(&o, 0.5f);
    w.RunFor(0.4f);
    EXPECT_TRUE(ref);
    w.RunFor(0.2f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    // The child was never destroyed by name; it goes with its parent, so the count drops to zero
    // and not to one.
    EXPECT_EQ(w.ObjectCount(), 0u);
}

TEST(World, DestroyDelayRunsOnGameTime) {
    World w;
    auto& o = w.CreateObject("x");
    Ref<SceneObject> ref(o);
    w.Destroy(&o, 1.f);
    w.SetTimeScale(0);
    // Two seconds pass with game time frozen, so none of the one-second delay is used up. The full
    // delay still has to run after the scale returns to 1.
    w.RunFor(2.f);
    EXPECT_TRUE(ref);
    w.SetTimeScale(1);
    w.RunFor(1.1f);
    EXPECT_FALSE(ref);
}

TEST(World, SceneLoadKeepsKeptAliveObjectsAndNotifies) {
    Log log;  // outlives the world, whose teardown still calls OnDestroy
    World w;
    w.SetSceneList({{"First", [&](World& wd) { wd.CreateObject("inFirst"); }},
                    {"Second", [&](World& wd) { wd.CreateObject("inSecond"); }}});
    std::vector<int> loaded;
    w.SceneLoaded.Add(&loaded, nullptr, [&](int i) { loaded.push_back(i); });
    // Loads at once, without a step, so inFirst exists before keeper is made. LoadScene below
    // waits for the end of the frame instead.
    w.LoadSceneNow(0);
    auto& keeper = w.CreateObject("keeper");
    // Without this, keeper would belong to what the next load clears away, as inFirst does.
    w.KeepAlive(keeper);
    w.LoadScene(1);
    EXPECT_NE(w.FindObject("inFirst"), nullptr);  // loads at the end of the frame
    w.Step();
    EXPECT_EQ(w.FindObject("inFirst"), nullptr);
    EXPECT_NE(w.FindObject("inSecond"), nullptr);
    EXPECT_NE(w.FindObject("keeper"), nullptr);
    EXPECT_EQ(w.CurrentScene(), 1);
    EXPECT_EQ(loaded, (std::vector<int>{0, 1}));
}

// The roots are listed as objects come and go; the list must stay in creation order through
// parenting, unparenting, destruction and the closing of the holes many destroys leave.
TEST(World, RootsStayInCreationOrder) {
    World w;
    // Joins the root names in list order with a space after each, so order and membership are
    // compared in one string.
    auto names = [&w] {
        std::string out;
        for (SceneObject* r : w.Roots()) out += r->Name() + " ";
        return out;
    };
    auto& a = w.CreateObject("a");
    auto& b = w.CreateObject("b");
    auto& c = w.CreateObject("c", &a);
    auto& d = w.CreateObject("d");
    EXPECT_EQ(names(), "a b d ");
    b.SetParent(&d);
    EXPECT_EQ(names(), "a d ");
    c.SetParent(nullptr);  // an older object made a root again goes back to its place
    b.SetParent(nullptr);
    EXPECT_EQ(names(), "a b c d ");
    std::vector<SceneObject*> many;
    for (int i = 0; i < 300; ++i) many.push_back(&w.CreateObject("m"));
    // Takes out every second object, 150 of 300, so the holes are spread through the list and not
    // gathered at one end.
    for (size_t i = 0; i < many.size(); i += 2) w.Destroy(many[i]);
    w.Destroy(&a);
    w.Step();
    // b, c and d are left of the named roots, plus the 150 surviving "m" objects. With a gone, b
    // is the oldest and so stands first.
    EXPECT_EQ(w.Roots().size(), 3u + 150u);
    EXPECT_EQ(w.Roots().front(), &b);
    auto& e = w.CreateObject("e");
    c.SetParent(&e);
    EXPECT_EQ(w.Roots().back(), &e);
    // With c now under e, d moves up to second place behind b, and e, the newest, stands last.
    EXPECT_EQ(w.Roots()[1], &d);
    w.Destroy(&e);
    w.Step();
    EXPECT_EQ(w.FindObject("c"), nullptr);  // went with its new parent
    // e takes c with it, leaving b, d and the 150.
    EXPECT_EQ(w.Roots().size(), 2u + 150u);
}

TEST(World, TransformComposesThroughParents) {
    World w;
    auto& p = w.CreateObject("p");
    p.GetTransform().SetLocalPosition({10, 0});
    p.GetTransform().SetLocalEulerAngles({0, 0, 90});
    p.GetTransform().SetLocalScale({2, 2, 1});
    auto& c = w.CreateObject("c", &p);
    c.GetTransform().SetLocalPosition({1, 0});
    // Scale applies first, then turn, then offset: (1, 0) becomes (2, 0), turned by 90 degrees (0,
    // 2), and moved by the parent (10, 2).
    const Vec3 pos = c.GetTransform().Position();
    EXPECT_NEAR(pos.x, 10, 1e-5);
    EXPECT_NEAR(pos.y, 2, 1e-5);
    // Setting a world position has to undo the parent: (-10, 0) from the parent's place, turned
    // back to (0, 10), halved to a local (0, 5).
    c.GetTransform().SetPosition({0, 0, 0});
    EXPECT_NEAR(c.GetTransform().Position().x, 0, 1e-5);
    EXPECT_NEAR(c.GetTransform().Position().y, 0, 1e-5);
}

// World values are remembered between reads: each kind of change anywhere on the way to the
// root must show in the next read, exactly as composing through the parents gives it.
TEST(World, RememberedWorldValuesFollowEveryChangeAbove) {
    World w;
    auto& grand = w.CreateObject("grand");
    auto& parent = w.CreateObject("parent", &grand);
    auto& child = w.CreateObject("child", &parent);
    auto& other = w.CreateObject("other");
    other.GetTransform().SetLocalPosition({100, 0, 5});
    other.GetTransform().SetLocalEulerAngles({0, 0, 90});
    other.GetTransform().SetLocalScale({3, 3, 1});
    child.GetTransform().SetLocalPosition({1, 0, 0});
    Transform& t = child.GetTransform();
    // Reading the values here also makes the transform remember them, so the next change is tested
    // against a filled memory and a missed update shows as the old value.
    auto expectNear = [&](Vec3 position, float rotation, Vec2 scale, const char* what) {
        const Vec3 p = t.Position();
        EXPECT_NEAR(p.x, position.x, 1e-4) << what;
        EXPECT_NEAR(p.y, position.y, 1e-4) << what;
        EXPECT_NEAR(p.z, position.z, 1e-4) << what;
        EXPECT_NEAR(t.Rotation(), rotation, 1e-4) << what;
        EXPECT_NEAR(t.LossyScale().x, scale.x, 1e-4) << what;
        EXPECT_NEAR(t.LossyScale().y, scale.y, 1e-4) << what;
    };
    expectNear({1, 0, 0}, 0, {1, 1}, "at rest");
    grand.GetTransform().SetLocalPosition({10, 0, 1});
    expectNear({11, 0, 1}, 0, {1, 1}, "the root moved");
    // The child's local (1, 0) turns into (0, 1), added to the root's (10, 0).
    parent.GetTransform().SetLocalEulerAngles({0, 0, 90});
    expectNear({10, 1, 1}, 90, {1, 1}, "the parent turned");
    grand.GetTransform().SetLocalScale({2, 2, 1});
    expectNear({10, 2, 1}, 90, {2, 2}, "the root grew");
    // Without the second argument the parent keeps its local values under the new root. The
    // child's (1, 0) turns to (0, 1), is scaled by 3 to (0, 3), turned again to (-3, 0) and moved
    // by 100 to x = 97; the two turns add to 180.
    parent.SetParent(&other);
    expectNear({97, 0, 5}, 180, {3, 3}, "the parent moved to another root");
    // The local x becomes 100 / 3, about 33.3, because the root's scale of 3 lies between. Once
    // that scale is gone, the child lands at 100 - 33.3, about 66.7, and not at 0.
    t.SetPosition({0, 0, 0});
    expectNear({0, 0, 0}, 180, {3, 3}, "placed in the world");
    // Leaving its root keeps the parent's place and turn but not the root's scale, so the
    // child lands where composing its own values gives.
    parent.SetParent(nullptr, true);
    const Vec2 composed = parent.GetTransform().TransformPoint(t.LocalPosition().xy());
    expectNear({composed.x, composed.y, 0}, 180, {1, 1}, "the parent left its root");
    EXPECT_GT(std::abs(composed.x), 1.f) << "the old position would not do";
    // The parent has left this object, so the move must neither reach the child nor disturb its
    // remembered values.
    other.GetTransform().SetLocalPosition({-50, 0, 0});
    expectNear({composed.x, composed.y, 0}, 180, {1, 1},
               "a former ancestor moving changes nothing");
}

TEST(Random, SameSeedSameSequenceAndRanges) {
    Random a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        const int x = a.Range(3, 7);
        // Both generators have to make the same calls in the same order, since each draw moves the
        // sequence on. The integer range excludes its upper end, while the float range may reach
        // it.
        EXPECT_EQ(x, b.Range(3, 7));
        EXPECT_GE(x, 3);
        EXPECT_LT(x, 7);
        const float f = a.Range(1.f, 2.f);
        EXPECT_EQ(f, b.Range(1.f, 2.f));
        EXPECT_GE(f, 1.f);
        EXPECT_LE(f, 2.f);
    }
    // An empty integer range gives its lower bound.
    EXPECT_EQ(a.Range(5, 5), 5);
}

}  // namespace
