// Value listeners, and the order of operations through the worker.
#include <gtest/gtest.h>

#include "CloudTestSupport.h"

namespace sg::platform::test {
namespace {

class ListenerTest : public ::testing::TestWithParam<BackendParam> {};

// Records what one listener was told: raw JSON per call, or the error code.
struct Recorder {
    std::vector<std::string> calls;
    ValueListener Listener() {
        return [this](const ValueChange& change) {
            calls.push_back(change.databaseError
                                ? std::string("error ") + ToString(change.databaseError->code)
                                : change.snapshot.GetRawJsonValue());
        };
    }
};

TEST_P(ListenerTest, FiresForWritesAtAboveAndBelowTheNodeButNotForSiblings) {
    auto backend = GetParam().make();
    ICloudDatabase& db = backend->Db();
    Write(db, "Users/p/Items", "1");

    Recorder player, heroEntry;
    const ListenerId playerId = db.Root().Child("Users/p").AddValueListener(player.Listener());
    db.Root().Child("Users/p/Heroes/list").AddValueListener(heroEntry.Listener());
    Settle(db);
    // The first call carries the current value.
    EXPECT_EQ(player.calls, (std::vector<std::string>{R"({"Items":1})"}));
    EXPECT_EQ(heroEntry.calls, (std::vector<std::string>{"null"}));

    Write(db, "Users/p/Heroes", R"({"list":[1]})");  // below the player, above the entry
    Write(db, "Users/q/Heroes", "7");                // a sibling player
    Write(db, "Users/pp", "8");                      // a name sharing the prefix
    Remove(db, "Users/p/Nothing");                   // deletes nothing
    Write(db, "Users", R"({"p":{"Items":2}})");      // above both
    EXPECT_EQ(player.calls,
              (std::vector<std::string>{R"({"Items":1})", R"({"Heroes":{"list":[1]},"Items":1})",
                                        R"({"Items":2})"}));
    EXPECT_EQ(heroEntry.calls, (std::vector<std::string>{"null", "[1]", "null"}));

    db.RemoveValueListener(playerId);
    Write(db, "Users/p/Items", "3");
    EXPECT_EQ(player.calls.size(), 3u);
}

TEST_P(ListenerTest, RemovedOrDeadListenersAreNotCalledEvenForValuesAlreadyRead) {
    auto backend = GetParam().make();
    ICloudDatabase& db = backend->Db();
    Recorder removed, owned;
    auto owner = std::make_shared<LifeToken>();
    const ListenerId id = db.Root().Child("a").AddValueListener(removed.Listener());
    db.Root().Child("a").AddValueListener(owned.Listener(), owner);
    db.Root().Child("a").SetRawJsonValueAsync("1");
    db.Flush();  // values read for both listeners, not yet handed over
    db.RemoveValueListener(id);
    owner->alive = false;
    Settle(db);
    EXPECT_TRUE(removed.calls.empty());
    EXPECT_TRUE(owned.calls.empty());
}

TEST_P(ListenerTest, ReportsUnreadableDataAndKeepsListening) {
    auto backend = GetParam().make();
    ICloudDatabase& db = backend->Db();
    Recorder player;
    db.Root().Child("Users/p").AddValueListener(player.Listener());
    Settle(db);
    backend->PlantRow("Users/p/Heroes", "{broken");
    Write(db, "Users/p/Items", "1");
    Write(db, "Users/p/Heroes", "2");  // replaces the broken row (kept aside)
    EXPECT_EQ(player.calls, (std::vector<std::string>{"null", "error MalformedData",
                                                      R"({"Heroes":2,"Items":1})"}));
}

// Reads queue behind writes: each read sees exactly the writes started before it, and tasks
// complete in the order they were started, with the worker doing the disk work.
TEST_P(ListenerTest, KeepsTheOrderOfOperations) {
    auto backend = GetParam().make();
    ICloudDatabase& db = backend->Db();
    std::vector<int> completionOrder;
    std::vector<std::pair<int, CloudTask<DataSnapshot>>> reads;
    for (int i = 0; i < 300; ++i) {
        const std::string node = "Users/p/" + std::string(i % 3 == 0 ? "Heroes" : "Statistics");
        db.Root()
            .Child(node)
            .SetRawJsonValueAsync(std::to_string(i))
            .ContinueWith(
                [&completionOrder, i](const CloudWriteTask&) { completionOrder.push_back(i); });
        if (i % 7 == 0) reads.emplace_back(i, db.Root().Child("Users/p").GetValueAsync());
        if (i % 50 == 0) db.Pump();  // some outcomes arrive while work is still queued
    }
    Settle(db);
    ASSERT_EQ(completionOrder.size(), 300u);
    EXPECT_TRUE(std::is_sorted(completionOrder.begin(), completionOrder.end()));
    for (const auto& [i, read] : reads) {
        ASSERT_TRUE(read.IsCompleted());
        const int lastHeroes = i - i % 3;
        const int lastStats = i % 3 == 0 ? i - 1 : i;
        EXPECT_EQ(read.Result().Child("Heroes").GetRawJsonValue(), std::to_string(lastHeroes));
        if (lastStats > 0) {
            EXPECT_EQ(read.Result().Child("Statistics").GetRawJsonValue(),
                      std::to_string(lastStats));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, ListenerTest, ::testing::ValuesIn(AllBackends()), BackendName);

}  // namespace
}  // namespace sg::platform::test
