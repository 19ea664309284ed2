// The event bus: registration identity, call order, changes during a raise, clearing.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/GlobalEventService.h"
#include "platform/engine/World.h"

using namespace sg;

namespace {

// The value tells one raise from another in the log, and a listener can change it during a call to
// show that the instance is shared.
struct PingEvent : GameEvent {
    int Value = 0;
};
struct PongEvent : GameEvent {};

using Log = std::vector<std::string>;

/// A listener owner that records "<name>" or "<name>:<value>" when called.
struct Listener {
    // The listeners write to one common log that they do not own, so the order of its entries is
    // the order of calls across them.
    Log* log;
    std::string name;
    // It runs after the listener's own entry is logged, so what it triggers appears later in the
    // log. Left empty it is skipped, since calling an empty std::function throws.
    std::function<void(PingEvent&)> extra{};  // what else to do during the call

    void OnPing(PingEvent& e) {
        log->push_back(name + ":" + std::to_string(e.Value));
        if (extra) extra(e);
    }
    void OnPingAgain(PingEvent& e) { log->push_back(name + "-again"); }
    void OnPingConst(const PingEvent& e) { log->push_back(name + "-const"); }
    void OnPong(PongEvent&) { log->push_back(name + "-pong"); }
    void OnAny(GameEvent&) { log->push_back(name + "-any"); }

    // Owner and method together identify a registration, so Remove has to name the same pair as
    // Add.
    void Add() { GlobalEventService::AddListener<PingEvent>(this, &Listener::OnPing); }
    void Remove() { GlobalEventService::RemoveListener<PingEvent>(this, &Listener::OnPing); }
};

// The bus is global to the process. It is cleared before and after each test so that no
// registration, which points at a member of this fixture, reaches another test.
class GlobalEventServiceTest : public ::testing::Test {
protected:
    void SetUp() override { GlobalEventService::Clear(); }
    void TearDown() override { GlobalEventService::Clear(); }

    // The log is emptied first, so the result covers this raise alone, nested raises included. It
    // is returned as a copy and the next call does not alter it.
    Log Raise(int value = 0) {
        log.clear();
        ping.Value = value;
        GlobalEventService::Broadcast(ping);
        return log;
    }

    Log log;
    PingEvent ping;
    Listener a{&log, "a"}, b{&log, "b"}, c{&log, "c"};
};

TEST_F(GlobalEventServiceTest, RaisingWithoutListenersDoesNothing) {
    EXPECT_TRUE(Raise().empty());
    // Raising an event that has no listeners must not leave an empty entry behind.
    EXPECT_FALSE(GlobalEventService::HasEntry<PingEvent>());
}

TEST_F(GlobalEventServiceTest, CallsListenersOfTheExactClassInOrderAdded) {
    a.Add();
    b.Add();
    GlobalEventService::AddListener<PingEvent>(&c, &Listener::OnPingConst);
    GlobalEventService::AddListener<PongEvent>(&a, &Listener::OnPong);
    GlobalEventService::AddListener<GameEvent>(&a, &Listener::OnAny);  // base: never called
    EXPECT_EQ(Raise(7), (Log{"a:7", "b:7", "c-const"}));
}

TEST_F(GlobalEventServiceTest, IdentityIsOwnerAndHandler) {
    a.Add();
    a.Add();                                                                 // ignored
    GlobalEventService::AddListener<PingEvent>(&a, &Listener::OnPingAgain);  // another listener
    b.Add();                                                                 // another owner
    EXPECT_EQ(Raise(), (Log{"a:0", "a-again", "b:0"}));
    // The three are a with OnPing, a with OnPingAgain, and b with OnPing. The repeated a.Add() is
    // not counted.
    EXPECT_EQ(GlobalEventService::ListenerCount<PingEvent>(), 3u);

    a.Remove();  // one removal takes it out
    EXPECT_EQ(Raise(), (Log{"a-again", "b:0"}));
    a.Remove();  // not registered: ignored
    EXPECT_EQ(GlobalEventService::ListenerCount<PingEvent>(), 2u);
}

TEST_F(GlobalEventServiceTest, RemovedAndAddedAgainMovesToTheEnd) {
    a.Add();
    b.Add();
    c.Add();
    a.Remove();
    a.Add();
    EXPECT_EQ(Raise(), (Log{"b:0", "c:0", "a:0"}));
}

TEST_F(GlobalEventServiceTest, LastRemovalDropsTheClassEntry) {
    a.Add();
    b.Add();
    a.Remove();
    EXPECT_TRUE(GlobalEventService::HasEntry<PingEvent>());
    b.Remove();
    EXPECT_FALSE(GlobalEventService::HasEntry<PingEvent>());
    c.Add();
    EXPECT_EQ(Raise(), (Log{"c:0"}));
}

TEST_F(GlobalEventServiceTest, ListenerAddedDuringARaiseIsFirstCalledByTheNext) {
    // The second raise runs b.Add() again, but b is registered by then, so the call is ignored and
    // b appears once.
    a.extra = [&](PingEvent&) { b.Add(); };
    a.Add();
    EXPECT_EQ(Raise(1), (Log{"a:1"}));
    EXPECT_EQ(Raise(2), (Log{"a:2", "b:2"}));
}

TEST_F(GlobalEventServiceTest, ListenerRemovedDuringARaiseIsStillCalledByIt) {
    // A raise works on the listeners it started with, so c is still called in the first one. In
    // the second, c.Remove() finds nothing and does no harm.
    a.extra = [&](PingEvent&) { c.Remove(); };
    a.Add();
    b.Add();
    c.Add();
    EXPECT_EQ(Raise(1), (Log{"a:1", "b:1", "c:1"}));
    EXPECT_EQ(Raise(2), (Log{"a:2", "b:2"}));
}

TEST_F(GlobalEventServiceTest, RemovalsDuringARaiseTakeEffectForLaterRaises) {
    // b removes itself and adds itself again: called once now, at the end next time.
    b.extra = [&](PingEvent&) {
        b.Remove();
        b.Add();
    };
    a.Add();
    b.Add();
    c.Add();
    EXPECT_EQ(Raise(1), (Log{"a:1", "b:1", "c:1"}));
    // Without this reset b would take itself out and add itself again during the next raise as
    // well.
    b.extra = nullptr;
    EXPECT_EQ(Raise(2), (Log{"a:2", "c:2", "b:2"}));

    // The last listener leaving during a raise removes the entry once the raise is over.
    a.Remove();
    c.Remove();
    b.extra = [&](PingEvent&) { b.Remove(); };
    EXPECT_EQ(Raise(3), (Log{"b:3"}));
    EXPECT_FALSE(GlobalEventService::HasEntry<PingEvent>());
}

TEST_F(GlobalEventServiceTest, NestedRaiseCompletesFirstAndSharesTheInstance) {
    a.extra = [&](PingEvent& e) {
        // The check on the value stops the recursion: the nested raise carries 2 and goes no
        // deeper. The outer raise then reaches b with the changed value, so b logs "b:2" twice and
        // "b:1" not at all.
        if (e.Value == 1) {
            e.Value = 2;  // the nested raise reuses the shared instance
            GlobalEventService::Broadcast(e);
            log.push_back("a-after-nested");
        }
    };
    a.Add();
    b.Add();
    EXPECT_EQ(Raise(1), (Log{"a:1", "a:2", "b:2", "a-after-nested", "b:2"}));
}

TEST_F(GlobalEventServiceTest, ClearRemovesEveryListener) {
    a.Add();
    GlobalEventService::AddListener<PongEvent>(&b, &Listener::OnPong);
    GlobalEventService::Clear();
    EXPECT_TRUE(Raise().empty());
    PongEvent pong;
    // The pong entry must be gone too. `log` is still empty from the raise above, so one call to b
    // would show up here.
    GlobalEventService::Broadcast(pong);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(GlobalEventService::HasEntry<PingEvent>());
    a.Add();  // a cleared listener can register again
    EXPECT_EQ(Raise(), (Log{"a:0"}));
}

TEST_F(GlobalEventServiceTest, ClearDuringARaiseFinishesThatRaiseOnly) {
    a.extra = [&](PingEvent&) { GlobalEventService::Clear(); };
    a.Add();
    b.Add();
    // b is called although the bus was cleared while a ran. The second raise finds no listeners,
    // so nothing is logged.
    EXPECT_EQ(Raise(1), (Log{"a:1", "b:1"}));
    EXPECT_TRUE(Raise(2).empty());
    EXPECT_FALSE(GlobalEventService::HasEntry<PingEvent>());
}

TEST_F(GlobalEventServiceTest, AFailingListenerEndsTheRaiseAndTheBusRecovers) {
    a.extra = [&](PingEvent& e) {
        if (e.Value == 1) {
            // The removal is made just before the throw, so it is still pending when the raise
            // breaks off. The bus has to apply it even though the raise did not end normally.
            c.Remove();
            throw std::runtime_error("boom");
        }
    };
    a.Add();
    b.Add();
    c.Add();
    ping.Value = 1;
    EXPECT_THROW(GlobalEventService::Broadcast(ping), std::runtime_error);
    EXPECT_EQ(log, (Log{"a:1"}));
    // The value 2 keeps a from throwing again. That b is called shows that the broken raise did
    // not leave the bus stuck in the middle of a raise.
    EXPECT_EQ(Raise(2), (Log{"a:2", "b:2"}));  // c's removal was applied
}

struct ListeningComponent : sg::platform::Component {
    Log* log = nullptr;
    void OnPing(PingEvent&) { log->push_back("component"); }
};

TEST_F(GlobalEventServiceTest, ListenersOfDestroyedObjectsAreNeverCalled) {
    sg::platform::World world;
    auto& obj = world.CreateObject("listener");
    auto& comp = obj.AddComponent<ListeningComponent>();
    comp.log = &log;
    GlobalEventService::AddListener<PingEvent>(&comp, &ListeningComponent::OnPing);
    EXPECT_EQ(Raise(), (Log{"component"}));
    // The component is not removed from the bus by hand. Destroying its object and stepping the
    // world is enough for the bus to skip it and drop it from the count.
    world.Destroy(&obj);
    world.Step();
    EXPECT_TRUE(Raise().empty());
    EXPECT_EQ(GlobalEventService::ListenerCount<PingEvent>(), 0u);
}

}  // namespace
