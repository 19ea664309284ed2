// Writes whose JSON is made by a writer when the database gets to them: their place in the order
// of operations, the thread they run on, and writers that fail.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "CloudTestSupport.h"

namespace sg::platform::test {
namespace {

// Checks writes whose JSON text comes from a callback: the callback runs in its place between the
// reads and writes started around it, and a failing one costs only its own task. The parameterised
// tests make a fresh backend from GetParam(), queue work on nodes of its database and judge the
// outcomes after Settle(db). Outcome turns a task into one string, so success and failure are
// compared the same way. PlainBackend forwards to a MemoryCloudDatabase without overriding the
// writer call, which lets the last test reach the interface's own handling of writers.
class WriterTest : public ::testing::TestWithParam<BackendParam> {};

// Completion is asked first, because a null Exception() counts as success only once the task has
// finished. A failure reads as the code's name, then the message, as in "error InvalidJson:
// refused to write it".
std::string Outcome(const CloudWriteTask& task) {
    if (!task.IsCompleted()) return "not completed";
    if (const CloudError* error = task.Exception())
        return std::string("error ") + ToString(error->code) + ": " + error->message;
    return "ok";
}

TEST_P(WriterTest, RunsInItsPlaceInTheOrderAndOffTheMainThreadWhenThereIsAWorker) {
    auto backend = GetParam().make();
    ICloudDatabase& db = backend->Db();
    Write(db, "Users/p/Heroes", "1");
    std::vector<std::string> seen;
    db.Root().Child("Users/p/Heroes").AddValueListener([&](const ValueChange& change) {
        seen.push_back(change.snapshot.GetRawJsonValue());
    });

    // Set inside the writer, possibly on another thread, and read only after Settle, when the
    // write has completed.
    std::thread::id ranOn;
    const auto heroes = db.Root().Child("Users/p/Heroes");
    auto made = heroes.SetJsonValueAsync([&ranOn] {
        ranOn = std::this_thread::get_id();
        return std::string(R"({"level":2})");
    });
    // Queued between the two writes, so it must see level 2: neither the 1 from before nor the 3
    // that follows.
    auto readAfterIt = heroes.GetValueAsync();
    auto raw = heroes.SetRawJsonValueAsync("3");
    auto readAfterRaw = heroes.GetValueAsync();
    Settle(db);

    EXPECT_EQ(Outcome(made), "ok");
    EXPECT_EQ(Outcome(raw), "ok");
    EXPECT_EQ(readAfterIt.Result().GetRawJsonValue(), R"({"level":2})");
    EXPECT_EQ(readAfterRaw.Result().GetRawJsonValue(), "3");
    // The listener was added while the node held 1, so that comes first. The two writes, with a
    // read between them, are heard as two calls.
    EXPECT_EQ(seen, (std::vector<std::string>{"1", R"({"level":2})", "3"}));
    // Only the backend named "Memory" is expected to run writers on the calling thread. Another
    // backend without a worker would have to be named here too.
    const bool hasWorker = std::string(GetParam().name) != "Memory";
    EXPECT_EQ(ranOn != std::this_thread::get_id(), hasWorker);
}

TEST_P(WriterTest, AFailingWriterFailsOnlyItsOwnWrite) {
    auto backend = GetParam().make();
    ICloudDatabase& db = backend->Db();
    Write(db, "Users/p/Heroes", "1");
    struct Case {
        const char* name;
        JsonWriter writer;
        const char* expected;
    };
    const Case cases[] = {
        {"throws", []() -> std::string { throw std::runtime_error("no record"); },
         "error InvalidJson: the value could not be written out (no record)"},
        {"makes text that is not JSON", [] { return std::string("{\"level\":"); },
         "error InvalidJson: refused to write it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto failed = db.Root().Child("Users/p/Heroes").SetJsonValueAsync(c.writer);
        // Queued right behind the failing write, to show that the queue carries on after it.
        auto next = db.Root().Child("Users/p/Items").SetRawJsonValueAsync("5");
        Settle(db);
        EXPECT_TRUE(Outcome(failed).starts_with(c.expected)) << Outcome(failed);
        EXPECT_EQ(Outcome(next), "ok");
        EXPECT_EQ(ReadRaw(db, "Users/p/Heroes"), "1");
    }

    // The path is refused before any text is needed, so the writer must not have run even after
    // Settle.
    bool called = false;
    auto refused = db.Root().Child("Users/a.b").SetJsonValueAsync([&] {
        called = true;
        return std::string("1");
    });
    Settle(db);
    EXPECT_TRUE(Outcome(refused).starts_with("error InvalidPath")) << Outcome(refused);
    EXPECT_FALSE(called);
}

INSTANTIATE_TEST_SUITE_P(Backends, WriterTest, ::testing::ValuesIn(AllBackends()), BackendName);

// A backend that offers no place of its own for writers (as a hosted one may) gets the
// interface's version: the text is made at once, and a writer that throws still fails its task.
class PlainBackend final : public ICloudDatabase {
public:
    CloudTask<DataSnapshot> GetValueAsync(const NodePath& path) override {
        return _db.GetValueAsync(path);
    }
    CloudWriteTask SetRawJsonValueAsync(const NodePath& path, std::string json) override {
        // Counts the texts that get as far as a raw write. A writer that throws yields no text and
        // must leave the count alone.
        ++rawWrites;
        return _db.SetRawJsonValueAsync(path, std::move(json));
    }
    CloudWriteTask RemoveValueAsync(const NodePath& path) override {
        return _db.RemoveValueAsync(path);
    }
    ListenerId AddValueListener(const NodePath& path, ValueListener listener,
                                std::shared_ptr<LifeToken> life) override {
        return _db.AddValueListener(path, std::move(listener), std::move(life));
    }
    void RemoveValueListener(ListenerId id) override { _db.RemoveValueListener(id); }
    void Post(std::function<void()> fn) override { _db.Post(std::move(fn)); }
    void Pump() override { _db.Pump(); }
    void Flush() override { _db.Flush(); }

    int rawWrites = 0;

private:
    MemoryCloudDatabase _db;
};

TEST(WriterFallbackTest, MakesTheTextAtOnceAndReportsAThrowingWriter) {
    PlainBackend db;
    auto made = db.Root().Child("Users/p").SetJsonValueAsync([] { return std::string("7"); });
    auto failed = db.Root().Child("Users/q").SetJsonValueAsync(
        []() -> std::string { throw std::runtime_error("broken"); });
    EXPECT_FALSE(failed.IsCompleted());  // outcomes wait for Pump like every other
    Settle(db);
    EXPECT_EQ(Outcome(made), "ok");
    EXPECT_EQ(Outcome(failed), "error InvalidJson: the value could not be written out (broken)");
    // Two writes were started, but only the "7" was passed on, and Users/q never appears in the
    // data.
    EXPECT_EQ(db.rawWrites, 1);
    EXPECT_EQ(ReadRaw(db, "Users"), R"({"p":7})");
}

}  // namespace
}  // namespace sg::platform::test
