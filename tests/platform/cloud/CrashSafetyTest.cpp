// The SQLite backend killed in the middle of a burst of saves, again and again.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <random>

#include "CloudTestSupport.h"

namespace sg::platform::test {
namespace {

// Forks a child that sends a burst of numbered writes through the SQLite backend, then kills it
// after a random number of completions. The child sends the index of each finished write back over
// a pipe, so the parent knows which ones were reported as done. The parent reopens the same file,
// compares each record with text rebuilt from its version, and replays the burst over the state
// the last round left. Both processes must build identical writes, so their content depends on
// nothing but the version and the index.
constexpr int NODES = 5;
constexpr int BURST = 24;
constexpr int KILLS = 100;

// A record whose body can be checked against its version, so a torn or mixed write shows.
std::string Record(int version, int node) {
    std::string pad;
    // The largest version is 100024, so the sum stays below 793 million and fits an int.
    std::uint32_t x = static_cast<std::uint32_t>(version * 7919 + node * 104729);
    // Gives 200 to 1999 letters, so records differ in size as well as content.
    const int length = 200 + static_cast<int>(x % 1800);
    for (int i = 0; i < length; ++i) {
        // Unsigned arithmetic wraps without harm, and the letter is taken from the high bits
        // because the low bits of such a generator repeat quickly.
        x = x * 1103515245u + 12345u;
        pad += static_cast<char>('a' + (x >> 16) % 26);
    }
    return "{\"v\":" + std::to_string(version) + ",\"node\":" + std::to_string(node) +
           ",\"pad\":\"" + pad + "\"}";
}

// Write j of a burst: one record, or (every eighth) the whole player at once.
struct BurstWrite {
    std::string path;
    std::string json;
    std::vector<int> nodes;  // the records it replaces
};

BurstWrite MakeWrite(int version, int j) {
    // Write 7 replaces all five records at once; write 8 goes to N3 alone, as 8 % 5 is 3.
    if (j % 8 == 7) {
        BurstWrite w{"Users/p", "{", {}};
        for (int k = 0; k < NODES; ++k) {
            w.json += (k ? ",\"N" : "\"N") + std::to_string(k) + "\":" + Record(version, k);
            w.nodes.push_back(k);
        }
        w.json += "}";
        return w;
    }
    const int k = j % NODES;
    return {"Users/p/N" + std::to_string(k), Record(version, k), {k}};
}

// Iteration 3, write 7 gives 3008. Versions stay unique while BURST is at most 1000, and are never
// 0, which stands for not written.
int VersionOf(int iteration, int j) {
    return iteration * 1000 + j + 1;
}

// The inner block closes the database, since _exit runs no destructors. _exit also keeps the child
// from running the test program's exit handlers.
[[noreturn]] void RunChild(const std::filesystem::path& dir, int iteration, int reportFd) {
    {
        SqliteCloudDatabase db(dir);
        for (int j = 0; j < BURST; ++j) {
            BurstWrite w = MakeWrite(VersionOf(iteration, j), j);
            db.Root()
                .Child(w.path)
                .SetRawJsonValueAsync(std::move(w.json))
                .ContinueWith([reportFd, j](const CloudWriteTask& task) {
                    // One int is small enough for a pipe write to be atomic, so the parent never
                    // reads half an index.
                    if (!task.IsFaulted() && write(reportFd, &j, sizeof j) != sizeof j) _exit(3);
                });
            // Reports finished writes while the burst is still going, which lets the kill land in
            // the middle.
            db.Pump();
        }
        db.Flush();
        db.Pump();
    }
    _exit(0);
}

TEST(CrashSafetyTest, EveryNodeIsOldOrNewAndEveryReportedWriteSurvivesAKill) {
    TempDir dir;
    std::mt19937 rng(0xC10D);
    std::array<int, NODES> state{};  // version of each record; 0 = not written yet
    int killedMidBurst = 0;

    for (int iteration = 1; iteration <= KILLS; ++iteration) {
        SCOPED_TRACE("iteration " + std::to_string(iteration));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // Ranges from 0 to 23; with 0 the child may die before it has opened the file.
        const int killAfter = static_cast<int>(rng() % BURST);  // completions to wait for
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            RunChild(dir.Path(), iteration, fds[1]);
        }
        // The parent must drop its copy of the write end, or the reads below would never see the
        // end of the pipe.
        close(fds[1]);

        int lastReported = -1;
        int j = 0;
        for (int seen = 0; seen < killAfter && read(fds[0], &j, sizeof j) == sizeof j; ++seen)
            lastReported = j;
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // A child that finished before the signal exits normally; its data is checked all the
        // same.
        if (WIFSIGNALED(status)) ++killedMidBurst;
        while (read(fds[0], &j, sizeof j) == sizeof j) lastReported = j;  // sent before the kill
        close(fds[0]);

        std::vector<std::string> reports;
        // Lives for one iteration, so no open database is carried across the next fork.
        SqliteCloudDatabase db(dir.Path(),
                               [&](std::string_view line) { reports.emplace_back(line); });
        auto task = db.Root().Child("Users/p").GetValueAsync();
        Settle(db);
        ASSERT_TRUE(task.IsCompleted());
        ASSERT_FALSE(task.IsFaulted()) << task.Exception()->Describe();
        EXPECT_TRUE(reports.empty());

        std::array<int, NODES> seen{};
        for (int k = 0; k < NODES; ++k) {
            const DataSnapshot record = task.Result().Child("N" + std::to_string(k));
            if (!record.Exists()) continue;
            seen[k] = record.Child("v").Value().get<int>();
            ASSERT_EQ(record.GetRawJsonValue(), Record(seen[k], k)) << "record " << k << " torn";
        }
        // The writes that landed must be a prefix of the burst: find it, replay it, compare.
        int landed = 0;
        // Finds the last write still visible. If writes 0 to 7 landed, all records carry the
        // version of write 7 and landed is 8.
        for (int w = 0; w < BURST; ++w)
            for (int k = 0; k < NODES; ++k)
                if (seen[k] == VersionOf(iteration, w)) landed = std::max(landed, w + 1);
        std::array<int, NODES> expected = state;
        // With landed at 3, N0 to N2 take new versions while N3 and N4 keep those of the round
        // before.
        for (int w = 0; w < landed; ++w)
            for (int k : MakeWrite(VersionOf(iteration, w), w).nodes)
                expected[k] = VersionOf(iteration, w);
        ASSERT_EQ(seen, expected) << "writes landed out of order";
        // landed is a count and lastReported an index: a report of write 4 needs at least 5
        // landed, and -1 accepts none.
        ASSERT_GT(landed, lastReported) << "a write reported as done was lost";
        state = seen;
    }
    // Guards the test itself: if most children finished before the signal, little would have been
    // proved.
    EXPECT_GT(killedMidBurst, KILLS / 2);
}

}  // namespace
}  // namespace sg::platform::test
