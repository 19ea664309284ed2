// Per-object notifications: start handler, identity, changes during a raise, dead owners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Notification.h"
#include "platform/engine/World.h"

using namespace sg;

namespace {

using Log = std::vector<std::string>;

struct Handler {
    Log* log;
    std::string name;
    void On(int v) { log->push_back(name + ":" + std::to_string(v)); }
    // A const member function has its own identity, separate from On, although the owner is the
    // same.
    void OnConst(int v) const { log->push_back(name + "-const"); }
};

TEST(Notification, StartsWithOneEmptyHandlerUnlessAskedToStartEmpty) {
    Notification<int> withStart;
    // The default form holds a do-nothing handler that counts as one. Code that wants to ask
    // whether anyone is listening needs the StartEmpty form.
    EXPECT_EQ(withStart.Count(), 1u);
    withStart.Raise(1);  // nothing to check first, nothing happens

    Notification<int> empty{StartEmpty};
    EXPECT_FALSE(empty.HasHandlers());
    Log log;
    Handler a{&log, "a"};
    empty.Add(&a, &Handler::On);
    EXPECT_TRUE(empty.HasHandlers());
    empty.Remove(&a, &Handler::On);
    EXPECT_FALSE(empty.HasHandlers());
}

TEST(Notification, IdentityOrderAndRepeats) {
    Log log;
    Handler a{&log, "a"}, b{&log, "b"};
    Notification<int> n;
    n.Add(&a, &Handler::On);
    n.Add(&b, &Handler::On);
    // Unlike the event bus, a notification keeps duplicates, and each one needs its own removal.
    n.Add(&a, &Handler::On);  // added twice: called twice
    n.Add(&a, &Handler::OnConst);
    n.Raise(1);
    EXPECT_EQ(log, (Log{"a:1", "b:1", "a:1", "a-const"}));

    log.clear();
    n.Remove(&a, &Handler::On);       // takes out the most recent registration only
    n.Remove(&b, &Handler::OnConst);  // never added: ignored
    n.Raise(2);
    // The later of the two On registrations was taken out. The earlier one keeps its place, so a
    // still comes before b.
    EXPECT_EQ(log, (Log{"a:2", "b:2", "a-const"}));
}

TEST(Notification, ARaiseWalksTheHandlersAsTheyWereWhenItBegan) {
    Log log;
    Handler a{&log, "a"}, b{&log, "b"}, c{&log, "c"};
    Notification<int> n{StartEmpty};
    int tag = 0;
    // A lambda has no member function to identify it, so two addresses are passed along with it as
    // its identity.
    n.Add(&tag, &tag, [&](int v) {
        log.push_back("first");
        if (v == 1) {
            n.Remove(&b, &Handler::On);  // still called by this raise
            n.Add(&c, &Handler::On);     // first called by the next raise
            // The handler doing this is itself stored in the list that grows. The raise must not
            // rely on references into that storage, or it would go on with freed memory. These
            // handlers are silent and leave no trace in the log.
            for (int i = 0; i < 64; ++i) n.Add(&tag, &log, [](int) {});  // forces regrowth
        }
    });
    n.Add(&a, &Handler::On);
    n.Add(&b, &Handler::On);
    n.Raise(1);
    EXPECT_EQ(log, (Log{"first", "a:1", "b:1"}));
    log.clear();
    n.Raise(2);
    EXPECT_EQ(log, (Log{"first", "a:2", "c:2"}));
}

// Derives from the engine's component so that the notification can tell when its owner is gone.
struct OwnerComponent : platform::Component {
    Log* log = nullptr;
    void On(int) { log->push_back("component"); }
};

TEST(Notification, HandlersOfDestroyedOwnersAreSkipped) {
    platform::World world;
    Log log;
    auto& obj = world.CreateObject("owner");
    auto& owner = obj.AddComponent<OwnerComponent>();
    owner.log = &log;
    Notification<int> n{StartEmpty};
    n.Add(&owner, &OwnerComponent::On);
    // This first raise proves that the handler was connected, so the silence after destruction
    // means something.
    n.Raise(0);
    world.Destroy(&obj);
    world.Step();
    n.Raise(0);
    EXPECT_EQ(log, (Log{"component"}));
    // The dead registration is dropped as well as skipped, although nobody called Remove.
    EXPECT_FALSE(n.HasHandlers());
}

}  // namespace
