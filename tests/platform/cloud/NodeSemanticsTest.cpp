// What reads assemble, what writes replace and what deletes remove, on both backends.
#include <gtest/gtest.h>

#include <thread>

#include "CloudTestSupport.h"
#include "platform/cloud/CloudDatabaseSystem.h"

using namespace std::string_literals;

namespace sg::platform::test {
namespace {

// Checks the rules for nodes that both backends must share, by running the same tests on each. A
// table of cases lists writes and deletes to apply in order, then the raw JSON that reads must
// return at the end. A second test sends bad paths and bad JSON and confirms that stored data is
// unchanged. A third attaches callbacks and checks that outcomes arrive on the main thread during
// a world step, even when the work itself finished earlier.
struct Step {
    enum Kind { Set, Delete } kind;
    std::string path;
    std::string json;  // for Set
};
// An empty path means the root, as it does for the steps.
struct Expect {
    std::string path;
    std::string raw;  // the node's raw JSON, "null" when it does not exist
};
// Expectations are checked after the last step, not between steps, so a case describes a final
// state.
struct TreeCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<Expect> expects;
};

// Built on the first call and shared by the runs for both backends. A case's name is shown when it
// fails, so it states the rule being tested.
const std::vector<TreeCase>& TreeCases() {
    // A value read back whole keeps its member order, but one that was changed from below or
    // assembled from rows comes back sorted by name: setting a/y/z to 5 in {"z":2,"w":3} gives
    // {"w":3,"z":5}. Array elements can be read by index, so z/1 finds the second one, while z/01
    // is no index and reads as null.
    static const std::vector<TreeCase> cases = {
        {"a value reads back as written: member order, empty lists and nesting kept",
         {{Step::Set, "Users/1_234567/Heroes",
           R"({"currentHero":{"currentPlayerType":"Ashmo"},"list":[],"b":1,"a":{"z":[1,{"q":true}]}})"}},
         {{"Users/1_234567/Heroes",
           R"({"currentHero":{"currentPlayerType":"Ashmo"},"list":[],"b":1,"a":{"z":[1,{"q":true}]}})"},
          {"Users/1_234567/Heroes/currentHero/currentPlayerType", R"("Ashmo")"},
          {"Users/1_234567/Heroes/a/z/1/q", "true"},
          {"Users/1_234567/Heroes/a/z/01", "null"},
          {"Users/1_234567/Heroes/missing", "null"},
          {"Users/1_234567/Items", "null"}}},
        {"a read of a parent assembles its children, from any level up to the root",
         {{Step::Set, "Users/p/Heroes", R"({"h":1})"},
          {Step::Set, "Users/p/Items", R"({"i":2})"},
          {Step::Set, "Users/q/Items", "3"}},
         {{"Users/p", R"({"Heroes":{"h":1},"Items":{"i":2}})"},
          {"Users", R"({"p":{"Heroes":{"h":1},"Items":{"i":2}},"q":{"Items":3}})"},
          {"", R"({"Users":{"p":{"Heroes":{"h":1},"Items":{"i":2}},"q":{"Items":3}}})"}}},
        {"a write replaces the whole node and deletes everything below it",
         {{Step::Set, "a/b/c", "1"}, {Step::Set, "a/b/d", "2"}, {Step::Set, "a/b", R"({"e":3})"}},
         {{"a/b", R"({"e":3})"}, {"a/b/c", "null"}, {"a", R"({"b":{"e":3}})"}}},
        {"a write below a stored value changes only that member",
         {{Step::Set, "a", R"({"x":1,"y":{"z":2,"w":3}})"}, {Step::Set, "a/y/z", "5"}},
         {{"a", R"({"x":1,"y":{"w":3,"z":5}})"}, {"a/y/w", "3"}, {"a/x", "1"}}},
        {"a write below a plain value turns it into an object",
         {{Step::Set, "a", R"({"x":1,"k":0})"}, {Step::Set, "a/x/y", "2"}},
         {{"a", R"({"k":0,"x":{"y":2}})"}}},
        {"a write into a stored array turns it into an object of its indexes",
         {{Step::Set, "a", R"({"l":[1,2,3]})"}, {Step::Set, "a/l/1", "9"}},
         {{"a/l", R"({"0":1,"1":9,"2":3})"}}},
        {"a write at the root replaces everything",
         {{Step::Set, "x/y", "1"},
          {Step::Set, "", R"({"Users":{"p":1}})"},
          {Step::Set, "Users/q", "2"}},
         {{"x", "null"}, {"", R"({"Users":{"p":1,"q":2}})"}}},
        {"a delete removes the subtree and leaves names sharing its prefix alone",
         {{Step::Set, "a/b", "1"},
          {Step::Set, "a/b/c", "2"},
          {Step::Set, "a/b-c", "3"},
          {Step::Set, "a/bc", "4"},
          {Step::Set, "a/b0", "5"},
          {Step::Delete, "a/b", ""}},
         {{"a", R"({"b-c":3,"b0":5,"bc":4})"}, {"a/b", "null"}}},
        {"a delete inside a stored value removes that member only",
         {{Step::Set, "a", R"({"x":1,"y":2})"}, {Step::Delete, "a/x", ""}},
         {{"a", R"({"y":2})"}}},
        {"objects left empty by a delete disappear",
         {{Step::Set, "a", R"({"x":{"y":1}})"}, {Step::Delete, "a/x/y", ""}},
         {{"a", "null"}, {"", "null"}}},
        {"a delete of a node that does not exist changes nothing",
         {{Step::Set, "a", R"({"x":{},"n":5})"},
          {Step::Delete, "a/x/q", ""},
          {Step::Delete, "a/n/q", ""},
          {Step::Delete, "zz", ""}},
         {{"a", R"({"x":{},"n":5})"}}},
        {"null is no value: null members are dropped and writing null deletes",
         {{Step::Set, "a", R"({"x":null,"y":1})"}, {Step::Set, "b", "1"}, {Step::Set, "b", "null"}},
         {{"a", R"({"y":1})"}, {"b", "null"}}},
        {"a delete of a whole player removes all its records",
         {{Step::Set, "Users/p/Heroes", "1"},
          {Step::Set, "Users/p/Items", "2"},
          {Step::Set, "Users/p2/Items", "3"},
          {Step::Delete, "Users/p", ""}},
         {{"Users", R"({"p2":{"Items":3}})"}}},
        {"names holding SQL are plain names",
         {{Step::Set, "Users/x'); DROP TABLE nodes;--", "1"},
          {Step::Set, "Users/%", "2"},
          {Step::Delete, "Users/_", ""}},
         {{"Users", R"({"%":2,"x'); DROP TABLE nodes;--":1})"}}},
    };
    // The delete cases use names at the edges of a path range: '-' sorts just before '/' and '0'
    // just after it, so a/b-c and a/b0 show whether deleting a/b takes too much. The names % and _
    // are wildcards in an SQL LIKE pattern, so deleting Users/_ must not remove Users/%.
    return cases;
}

class NodeSemanticsTest : public ::testing::TestWithParam<BackendParam> {};

TEST_P(NodeSemanticsTest, ReadsAssembleWritesReplaceDeletesRemove) {
    for (const TreeCase& c : TreeCases()) {
        SCOPED_TRACE(c.name);
        // Cases share paths such as a and Users/p, so each one needs an empty database of its own.
        auto backend = GetParam().make();
        ICloudDatabase& db = backend->Db();
        for (const Step& step : c.steps) {
            // Both helpers settle the database, so a step is complete before the next one starts.
            if (step.kind == Step::Set)
                Write(db, step.path, step.json);
            else
                Remove(db, step.path);
        }
        for (const Expect& e : c.expects) EXPECT_EQ(ReadRaw(db, e.path), e.raw) << e.path;
        // Ordinary writes and deletes must not be mistaken for damage, which would add a report.
        EXPECT_TRUE(backend->reports.empty());
    }
}

TEST_P(NodeSemanticsTest, RefusesBadPathsAndBadJsonWithoutChangingAnything) {
    auto backend = GetParam().make();
    ICloudDatabase& db = backend->Db();
    // The one stored value; the last line of the test expects to find it alone and unchanged.
    Write(db, "Users/p", R"({"gold":50})");

    // Names come from data (player ids): each of these must be refused before storage.
    const std::vector<std::string> badNames = {
        "",        "a//b",           "a/",
        "/a",      "bad.name",       "ctl\x01name",
        "del\x7f", "x[0]",           "$x",
        "#x",      "\xff\xfe",       "\xc0\xaf",
        "nul\0x"s, "' OR 1=1 --/..", std::string(769, 'n'),
    };
    // The SQL text in this list is refused for its dots, not for being SQL: the tree cases accept
    // a name holding SQL. The bytes C0 AF are an overlong UTF-8 form of '/', and the s suffix
    // keeps what follows the NUL.
    for (const std::string& name : badNames) {
        SCOPED_TRACE(::testing::PrintToString(name));
        // The name goes through Child on its own, as an id from data would, and a bad one gives an
        // invalid reference instead of an exception.
        DatabaseReference ref = db.Root().Child("Users").Child(name);
        EXPECT_FALSE(ref.IsValid());
        // An invalid reference can still be used: each call returns a task that fails later, so
        // callers have one place to handle errors.
        auto write = ref.SetRawJsonValueAsync("1");
        auto read = ref.GetValueAsync();
        auto remove = ref.RemoveValueAsync();
        // Even a refusal that needs no storage waits for Pump, so a callback cannot run inside the
        // call that started it.
        EXPECT_FALSE(write.IsCompleted());
        Settle(db);
        for (const CloudError* error : {write.Exception(), read.Exception(), remove.Exception()}) {
            // Stops here on a missing error, because the next line dereferences it.
            ASSERT_NE(error, nullptr);
            EXPECT_EQ(error->code, CloudErrorCode::InvalidPath);
        }
    }
    std::string deep = "d";
    // Adds 32 names to the first, which makes a path of 33 valid names that is refused for its
    // depth alone.
    for (int i = 0; i < 32; ++i) deep += "/d";
    EXPECT_FALSE(db.Root().Child(deep).IsValid());

    // 65 arrays, properly closed, so the text is valid JSON and is refused just for its nesting.
    std::string tooDeep;
    for (int i = 0; i < 65; ++i) tooDeep += "[";
    for (int i = 0; i < 65; ++i) tooDeep += "]";
    const std::vector<std::string> badJson = {
        "",       "{",     R"({"a":1} x)",     R"({"a.b":1})", R"({"":1})", "[1e999]",
        "-1e400", tooDeep, "{\"a\":\"\xff\"}", "NaN",          "'single'",
    };
    // The target already holds a value, so a bad write that got through would show in the final
    // read.
    for (const std::string& json : badJson) {
        SCOPED_TRACE(json.substr(0, 40));
        auto write = db.Root().Child("Users/p").SetRawJsonValueAsync(json);
        Settle(db);
        ASSERT_NE(write.Exception(), nullptr);
        EXPECT_EQ(write.Exception()->code, CloudErrorCode::InvalidJson);
        // The error names the node being written, not a place inside the JSON.
        EXPECT_EQ(write.Exception()->path, "Users/p");
    }
    // Reads from the root, so a stray node left anywhere by a refused call would show up too.
    EXPECT_EQ(ReadRaw(db, ""), R"({"Users":{"p":{"gold":50}}})");
}

// Every outcome waits for the frame loop: nothing completes inside the call that started it,
// nor on another thread, only in Pump on the main thread.
TEST_P(NodeSemanticsTest, CompletesOnlyInPumpOnTheMainThread) {
    auto backend = GetParam().make();
    ICloudDatabase& db = backend->Db();
    // Declared after the backend and so destroyed before it, while the database its system refers
    // to is still alive.
    World world;
    // This system delivers the outcomes during world.Step(), so the test makes no Pump call
    // itself.
    world.AddSystem<CloudDatabaseSystem>(db);

    const auto mainThread = std::this_thread::get_id();
    std::vector<std::string> seen;
    auto write = db.Root().Child("Users/p/Heroes").SetRawJsonValueAsync(R"({"level":2})");
    auto read = db.Root().Child("Users/p").GetValueAsync();
    // Attaching a callback after the start is no race, since the task cannot complete before the
    // world steps.
    write.ContinueWith([&](const CloudWriteTask&) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        seen.push_back("write");
    });
    read.ContinueWith([&](const CloudTask<DataSnapshot>& t) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        seen.push_back("read " + t.Result().GetRawJsonValue());
    });
    db.Flush();  // the work is done, but its outcome has not been handed over yet
    // Flush has already finished the work, so an open task here shows that delivery is held back
    // and not merely slow.
    EXPECT_FALSE(write.IsCompleted());
    EXPECT_FALSE(read.IsCompleted());
    EXPECT_TRUE(seen.empty());

    // One step must deliver both outcomes; there is no second one to pick up a leftover.
    world.Step();
    ASSERT_TRUE(read.IsCompleted());
    EXPECT_EQ(read.Result().Child("Heroes/level").GetRawJsonValue(), "2");
    // Outcomes arrive in the order the operations were started, and the read already sees the
    // write queued before it.
    EXPECT_EQ(seen, (std::vector<std::string>{"write", R"(read {"Heroes":{"level":2}})"}));
}

INSTANTIATE_TEST_SUITE_P(Backends, NodeSemanticsTest, ::testing::ValuesIn(AllBackends()),
                         BackendName);

}  // namespace
}  // namespace sg::platform::test
