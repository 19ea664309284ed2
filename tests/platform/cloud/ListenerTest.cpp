// Value listeners, and the order of operations through the worker.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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
    // The database is its rows' only writer, so damage is what it finds in the file it opens.
    backend->PlantRow("Users/p/Heroes", "{broken");
    Recorder player;
    db.Root().Child("Users/p").AddValueListener(player.Listener());
    Settle(db);
    Write(db, "Users/p/Items", "1");
    Write(db, "Users/p/Heroes", "2");  // replaces the broken row (kept aside)
    EXPECT_EQ(player.calls, (std::vector<std::string>{"error MalformedData", "error MalformedData",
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

// Listeners are given the written value put into the one they had, not a fresh read: whatever
// the layout of rows, what a listener holds after each step is what a read returns.
TEST_P(ListenerTest, WhatAListenerHoldsIsWhatAReadReturns) {
    struct Step {
        const char* path;
        const char* json;  // nullptr: delete
    } steps[] = {
        {"Users/p/Items", R"({"b":1,"a":2})"},  // a direct child: put in by name
        {"Users/p/Heroes", "[1,2]"},            // a new child sorting before the first
        {"Users/p/Items", "3"},                 // replaced where it stands
        {"Users/p/Heroes/1", "9"},              // deeper below: read again
        {"Users/p/Zed", R"({"x":null})"},       // only a null member: no value at all
        {"Users/p/a-b", "1"},                   // a name whose rows sort unlike the names
        {"Users/p/a", R"({"c":1})"},
        {"Users/p/Items", nullptr},                 // a child deleted
        {"Users", R"({"p":{"k":1,"j":2},"q":1})"},  // above: the written value's own order
        {"Users/p/j", "5"},                         // into a node stored as one row
        {"Users/p", nullptr},                       // the node itself goes
    };
    auto backend = GetParam().make();
    ICloudDatabase& db = backend->Db();
    Recorder player;
    db.Root().Child("Users/p").AddValueListener(player.Listener());
    // A listener that keeps what it is given and reads it only later, as the save service does:
    // each value still reads as the node was when it was given.
    std::vector<DataSnapshot> kept;
    db.Root().Child("Users/p").AddValueListener(
        [&kept](const ValueChange& change) { kept.push_back(change.snapshot); });
    Settle(db);
    std::vector<std::pair<DataSnapshot, std::string>> held;  // what was kept, what was read
    for (const Step& step : steps) {
        if (step.json)
            Write(db, step.path, step.json);
        else
            Remove(db, step.path);
        ASSERT_FALSE(player.calls.empty());
        ASSERT_FALSE(kept.empty());
        const std::string read = ReadRaw(db, "Users/p");
        EXPECT_EQ(player.calls.back(), read) << "after writing " << step.path;
        held.emplace_back(kept.back(), read);
    }
    for (std::size_t i = 0; i < held.size(); ++i)
        EXPECT_EQ(held[i].first.GetRawJsonValue(), held[i].second)
            << "kept after writing " << steps[i].path;
}

// Writes started one after another reach storage together: one call per listener, with their
// combined result, after every task has completed, in the order of the writes.
TEST_P(ListenerTest, WritesStartedTogetherReachAListenerOnce) {
    auto backend = GetParam().make();
    ICloudDatabase& db = backend->Db();
    Recorder player, heroes, items;
    db.Root().Child("Users/p").AddValueListener(player.Listener());
    db.Root().Child("Users/p/Items").AddValueListener(items.Listener());
    db.Root().Child("Users/p/Heroes").AddValueListener(heroes.Listener());
    Settle(db);
    std::vector<std::string> heard;
    db.Root().Child("Users/p/Heroes").AddValueListener([&heard](const ValueChange&) {
        heard.emplace_back("Heroes");
    });
    db.Root().Child("Users/p/Items").AddValueListener([&heard](const ValueChange&) {
        heard.emplace_back("Items");
    });
    Settle(db);
    heard.clear();

    std::vector<CloudWriteTask> tasks;
    int completedWhenHeard = -1;
    db.Root().Child("Users/p/Statistics").AddValueListener([&](const ValueChange&) {
        completedWhenHeard = static_cast<int>(std::count_if(
            tasks.begin(), tasks.end(), [](const CloudWriteTask& t) { return t.IsCompleted(); }));
    });
    Settle(db);
    tasks.push_back(db.Root().Child("Users/p/Heroes").SetRawJsonValueAsync("1"));
    tasks.push_back(db.Root().Child("Users/p/Items").SetRawJsonValueAsync("2"));
    tasks.push_back(db.Root().Child("Users/p/Statistics").SetJsonTreeAsync([] {
        return DataSnapshot::Json{{"kills", 3}};
    }));
    Settle(db);
    EXPECT_EQ(player.calls, (std::vector<std::string>{
                                "null", R"({"Heroes":1,"Items":2,"Statistics":{"kills":3}})"}));
    EXPECT_EQ(heroes.calls, (std::vector<std::string>{"null", "1"}));
    EXPECT_EQ(items.calls, (std::vector<std::string>{"null", "2"}));
    EXPECT_EQ(heard, (std::vector<std::string>{"Heroes", "Items"}));
    EXPECT_EQ(completedWhenHeard, 3);
}

TEST_P(ListenerTest, ATreeThatBreaksTheNodeRuleIsRefusedAndChangesNothing) {
    using Json = DataSnapshot::Json;
    auto backend = GetParam().make();
    ICloudDatabase& db = backend->Db();
    Write(db, "Users/p/Items", "1");
    const Json deep = [] {
        Json value = 1;
        for (int i = 0; i < 70; ++i) value = Json::array({value});
        return value;
    }();
    for (const Json& bad : {Json{{"a/b", 1}}, Json{{"n", std::nan("")}}, deep}) {
        auto task = db.Root().Child("Users/p/Items").SetJsonTreeAsync([bad] { return bad; });
        Settle(db);
        ASSERT_TRUE(task.IsFaulted());
        EXPECT_EQ(task.Exception()->code, CloudErrorCode::InvalidJson);
        EXPECT_EQ(ReadRaw(db, "Users/p"), R"({"Items":1})");
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, ListenerTest, ::testing::ValuesIn(AllBackends()), BackendName);

}  // namespace
}  // namespace sg::platform::test
