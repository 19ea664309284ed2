// The CouchDB backend when things die: the server killed in the middle of a burst of saves and
// started again, and the game killed while its journal is being sent.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <thread>

#include "CloudTestSupport.h"

namespace sg::platform::test {
namespace {

using Json = nlohmann::json;
using namespace std::chrono_literals;

// These tests write numbered versions of a few records and compare the server's documents with the
// writes. One keeps a database open while its server is killed and restarted; the other kills a
// forked child that plays on a data directory, again and again, then opens that directory itself.
// A record holds its write number twice, as a number and as text, so a change merged in by mistake
// would add to the one and not the other.
constexpr int RECORDS = 5;

// Empty rules give no field special treatment, so count would merge by adding both sides' changes:
// from base 6, server 8 and local 7 it becomes 9, while version stays a plain text and cannot
// follow.
CouchCloudDatabase::Settings SettingsFor(const std::filesystem::path& dir, const std::string& url) {
    auto settings = CouchBackend::SettingsFor(dir, url);
    settings.merge = MergeRules{};
    return settings;
}

// Record k after its n-th write: the count would show a change applied twice or lost.
std::string Record(int k, int n) {
    return "{\"record\":" + std::to_string(k) + ",\"count\":" + std::to_string(n) +
           ",\"version\":\"" + std::to_string(n) + "\"}";
}

class CouchCrashTest : public ::testing::Test {
protected:
    // A skip here keeps the test body from running. Where the server is required, its absence does
    // not skip the tests.
    void SetUp() override {
        if (!CouchServer::Installed() && !CouchServer::Required())
            GTEST_SKIP() << "the test server is not installed (scripts/setup)";
    }
};

TEST_F(CouchCrashTest, AServerKilledMidBurstAndRestartedEndsWithEveryWrite) {
    // The test has a server of its own, because killing the shared one would break other tests
    // that use it.
    CouchServer server(/*persistent=*/true);
    TempDir dir;
    // Declared before db, so the list outlives the sink that appends to it.
    std::vector<std::string> reports;
    CouchCloudDatabase db(SettingsFor(dir.Path(), server.Url()),
                          [&](std::string_view line) { reports.emplace_back(line); });
    // The fixed seed repeats the same choice of records on each run; only the timing of the kills
    // varies.
    std::mt19937 rng(0xC0C0);
    int counts[RECORDS] = {};
    int completed = 0, started = 0;
    // Each write raises its record's count first, so the last write to a record carries its
    // highest count.
    auto burst = [&](int writes) {
        for (int i = 0; i < writes; ++i) {
            const int k = static_cast<int>(rng() % RECORDS);
            ++started;
            db.Root()
                .Child("Users/p/R" + std::to_string(k))
                .SetRawJsonValueAsync(Record(k, ++counts[k]))
                .ContinueWith([&](const CloudWriteTask& t) { completed += !t.IsFaulted(); });
            if (i % 8 == 0) db.Pump();
            if (i % 16 == 0) std::this_thread::sleep_for(1ms);  // let the sends overlap the kill
        }
    };
    for (int cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        burst(60);
        server.Kill();  // in the middle of whatever is being sent
        burst(40);      // the game plays on while the server is down
        server.Start();
        burst(20);
    }
    // The wait is bounded, so a change that is never sent fails the test instead of hanging it.
    ASSERT_TRUE(db.WaitUntilSynced(60s)) << "unsent: " << db.UnsentChanges();
    // Pump once more before comparing, so that continuations still waiting are counted in
    // completed.
    db.Pump();
    EXPECT_EQ(completed, started) << "a write failed";

    std::string problem;
    const auto account = CouchAccount::Load(dir.Path() / CouchAccount::FILE_NAME, &problem);
    ASSERT_TRUE(account) << problem;
    const Json docs = server.Documents(account->DatabaseName());
    for (int k = 0; k < RECORDS; ++k) {
        // The random draw may never pick a record, which then has no document to compare.
        if (counts[k] == 0) continue;
        const std::string id = "/Users/p/R" + std::to_string(k);
        // A missing document reads as null and fails the comparison. After 7 writes the document
        // must hold count 7 and version "7".
        EXPECT_EQ(docs.value(id, Json()), Json::parse(Record(k, counts[k]))) << id;
    }
    EXPECT_TRUE(reports.empty()) << reports.front();
}

// A child process plays on one data directory (reads its records, then counts up) and is
// killed at a random moment, again and again; the next launch sends what the journal holds.
[[noreturn]] void PlayUntilKilled(const std::filesystem::path& dir, const std::string& url,
                                  int reportFd) {
    {
        // The inner block ends before _exit, which runs no destructors, so a child that gets
        // through all its writes still closes db.
        CouchCloudDatabase db(SettingsFor(dir, url), [](std::string_view) {});
        int counts[RECORDS] = {};
        // Counting goes on from what the directory holds: after a stored 37 the next write is 38.
        // A record without a value starts at 0.
        for (int k = 0; k < RECORDS; ++k) {
            auto read = db.Root().Child("Users/p/R" + std::to_string(k)).GetValueAsync();
            db.Flush();
            db.Pump();
            if (read.IsCompleted() && !read.IsFaulted() && read.Result().Exists())
                counts[k] = read.Result().Child("count").Value().get<int>();
        }
        for (int i = 0; i < 400; ++i) {
            const int k = i % RECORDS;
            const int n = ++counts[k];
            db.Root()
                .Child("Users/p/R" + std::to_string(k))
                .SetRawJsonValueAsync(Record(k, n))
                .ContinueWith([reportFd, k, n](const CloudWriteTask& t) {
                    // A pair is reported only once its write has completed, so the parent may hold
                    // the database to it. So small a pipe write is atomic, and a kill cannot leave
                    // half a pair behind.
                    const int message[2] = {k, n};
                    if (!t.IsFaulted() &&
                        write(reportFd, message, sizeof message) != sizeof message)
                        _exit(3);
                });
            db.Pump();
            if (i % 20 == 0) std::this_thread::sleep_for(1ms);
        }
        db.Flush();
        db.Pump();
    }
    // The child is a copy of the test process, so it must neither return into the test runner nor
    // run the parent's exit handlers.
    _exit(0);
}

TEST_F(CouchCrashTest, TheJournalSurvivesTheGameBeingKilledAndIsSentOnce) {
    CouchServer& server = CouchServer::Shared();
    TempDir dir;
    std::mt19937 rng(0x10C4);
    int reported[RECORDS] = {};
    // The rounds share one directory, so each child starts on whatever the killed one before it
    // left there.
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // Between 20 and 319 reports, fewer than the 400 writes a child makes.
        const int killAfter = 20 + static_cast<int>(rng() % 300);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            PlayUntilKilled(dir.Path(), server.Url(), fds[1]);
        }
        // With the parent's copy of the write end open, read would never see the end of the pipe
        // after the child's death.
        close(fds[1]);
        int message[2];
        for (int seen = 0; seen < killAfter && read(fds[0], message, sizeof message) ==
                                                   static_cast<ssize_t>(sizeof message);
             ++seen)
            reported[message[0]] = std::max(reported[message[0]], message[1]);
        // SIGKILL cannot be caught, so the child gets no chance to flush or close its database.
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        // Reports still in the pipe count as well, as their writes had completed. The loop ends
        // because the child, the last writer, is gone.
        while (read(fds[0], message, sizeof message) == static_cast<ssize_t>(sizeof message))
            reported[message[0]] = std::max(reported[message[0]], message[1]);
        close(fds[0]);
    }

    // The next launch: everything the journal held reaches the server, each change once.
    std::vector<std::string> reports;
    CouchCloudDatabase db(SettingsFor(dir.Path(), server.Url()),
                          [&](std::string_view line) { reports.emplace_back(line); });
    ASSERT_TRUE(db.WaitUntilSynced(60s)) << "unsent: " << db.UnsentChanges();
    db.Pump();
    std::string problem;
    const auto account = CouchAccount::Load(dir.Path() / CouchAccount::FILE_NAME, &problem);
    ASSERT_TRUE(account) << problem;
    const Json docs = server.Documents(account->DatabaseName());
    for (int k = 0; k < RECORDS; ++k) {
        SCOPED_TRACE("record " + std::to_string(k));
        const Json doc = docs.value("/Users/p/R" + std::to_string(k), Json());
        ASSERT_TRUE(doc.is_object());
        // At least, not exactly: the child may have stored a write and died before reporting it.
        // With 37 reported, 38 is fine and 36 is a loss.
        EXPECT_GE(doc["count"].get<int>(), reported[k]) << "a reported write was lost";
        EXPECT_EQ(std::to_string(doc["count"].get<int>()), doc["version"].get<std::string>())
            << "a change reached the server twice";
        // The device's own copy must agree with the server's; both are parsed, so spacing does not
        // matter.
        EXPECT_EQ(Json::parse(ReadRaw(db, "Users/p/R" + std::to_string(k))), doc);
    }
    EXPECT_TRUE(reports.empty()) << reports.front();
}

}  // namespace
}  // namespace sg::platform::test
