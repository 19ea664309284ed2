// The SQLite preference store against damaged files and against being killed mid-write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "TempDir.h"
#include "platform/storage/sqlite/SqliteFile.h"
#include "platform/storage/sqlite/SqlitePreferenceStore.h"

namespace sg::platform::test {
namespace {

namespace fs = std::filesystem;

// Finds the moved-aside databases in dir by the ".corrupt-" in their names. A copy's write-ahead
// log carries the same mark plus "-wal", so it is left out and one moved database counts once. The
// directory order is unspecified, so callers should not rely on the order of the result.
std::vector<fs::path> CorruptCopies(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos && !name.ends_with("-wal")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// Fills a real preferences file with enough rows to span many pages, then closes it.
void WriteManyRows(const fs::path& dir) {
    SqlitePreferenceStore store(dir);
    for (int i = 0; i < 2000; ++i) {
        // The values alone come to 2000 * 100 = 200,000 bytes, which leaves plenty of file for the
        // damage cases to cut or overwrite.
        store.SetString("KEY." + std::to_string(i),
                        std::string(100, static_cast<char>('a' + i % 26)));
    }
}

// One way of spoiling the file. The name becomes the test's suffix, so it must stay unique and use
// characters GoogleTest allows there. The function gets both paths because some cases fill the
// file through a store, which takes the directory, while others write the file directly.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path& dir, const fs::path& file)> damage;
};

class DamagedFileTest : public ::testing::TestWithParam<DamageCase> {};

// Runs once per damage case: spoil the file, open a store on it, then check the report, the kept
// copy and a second open.
TEST_P(DamagedFileTest, IsMovedAsideOnceAndAFreshStoreWorks) {
    TempDir dir;
    const fs::path file = dir.Path() / SqlitePreferenceStore::FILE_NAME;
    GetParam().damage(dir.Path(), file);
    // Read before the store opens, because afterwards a different file sits under this name.
    const std::string originalBytes = ReadFile(file);

    std::vector<std::string> reports;
    auto sink = [&](std::string_view line) { reports.emplace_back(line); };
    {
        // The inner scope closes this store before the directory is searched and the file is
        // opened again below.
        SqlitePreferenceStore store(dir.Path(), sink);
        ASSERT_TRUE(store.IsPersistent());
        // WriteManyRows stores this key, so finding it would mean the store had gone on using the
        // damaged file.
        EXPECT_FALSE(store.HasKey("KEY.1"));
        EXPECT_TRUE(store.SetInt("STATISTICS.BEST_SCORE", 9));
    }
    // Fatal on a mismatch, since the lines below index the first report.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(file.string()), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find("moved it to"), std::string::npos) << reports[0];

    const auto copies = CorruptCopies(dir.Path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadFile(copies[0]), originalBytes) << "the bad file must be kept byte for byte";
    EXPECT_NE(reports[0].find(copies[0].string()), std::string::npos) << reports[0];

    // Uses the same sink as the first store, so a second complaint about the replacement file
    // would raise the count above one.
    SqlitePreferenceStore reopened(dir.Path(), sink);
    EXPECT_EQ(reopened.GetInt("STATISTICS.BEST_SCORE"), 9);
    EXPECT_EQ(reports.size(), 1u) << reports.back();
}

INSTANTIATE_TEST_SUITE_P(
    Storage, DamagedFileTest,
    ::testing::Values(DamageCase{"NotADatabase",
                                 [](const fs::path&, const fs::path& file) {
                                     // Plain text of 200 * 25 = 5000 bytes. It is longer than the
                                     // 100-byte SQLite header but does not start with SQLite's
                                     // signature.
                                     std::string text;
                                     for (int i = 0; i < 200; ++i)
                                         text += "STATISTICS.BEST_SCORE=12\n";
                                     WriteFile(file, text);
                                 }},
                      DamageCase{"Truncated",
                                 [](const fs::path& dir, const fs::path& file) {
                                     WriteManyRows(dir);
                                     // A database is whole pages of at least 512 bytes, so half of
                                     // it is a multiple of 256, and 100 bytes more ends inside a
                                     // page. The header at the start survives.
                                     fs::resize_file(file, fs::file_size(file) / 2 + 100);
                                 }},
                      DamageCase{"ScribbledPages",
                                 [](const fs::path& dir, const fs::path& file) {
                                     WriteManyRows(dir);
                                     std::string bytes = ReadFile(file);
                                     // Overwrites bytes 12288 to 24575 and leaves the header
                                     // alone, so the file still looks like a database from its
                                     // first bytes. The second bound stops the loop at the end of
                                     // a shorter file.
                                     for (std::size_t i = 4096 * 3;
                                          i < 4096 * 6 && i < bytes.size(); ++i) {
                                         bytes[i] = static_cast<char>(i * 131);
                                     }
                                     WriteFile(file, bytes);
                                 }},
                      DamageCase{"ForeignTables",
                                 [](const fs::path&, const fs::path& file) {
                                     // This file is a well-formed database whose preferences table
                                     // has just the columns a and b. It shows that a file can be
                                     // rejected for its contents as well as for broken bytes.
                                     const SqliteSchema shape{0,
                                                              1,
                                                              "CREATE TABLE preferences (a, b);",
                                                              "SELECT 1;",
                                                              {"preferences"},
                                                              {}};
                                     auto other = SqliteFile::Open(file, "other file", shape, {});
                                     // Returns from the lambda alone, not from the test that
                                     // called it.
                                     ASSERT_NE(other, nullptr);
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqlitePreferenceStoreFileTest, MissingAndEmptyFilesStartFreshWithoutComplaint) {
    // The first pass has no file at all, the second a file of zero bytes. Both must count as new,
    // not as damaged.
    for (bool emptyFile : {false, true}) {
        TempDir dir;
        if (emptyFile) WriteFile(dir.Path() / SqlitePreferenceStore::FILE_NAME, "");
        std::vector<std::string> reports;
        SqlitePreferenceStore store(dir.Path(),
                                    [&](std::string_view l) { reports.emplace_back(l); });
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_TRUE(store.SetString("PLAYER_ID", "1_234567"));
        EXPECT_TRUE(reports.empty());
        EXPECT_TRUE(CorruptCopies(dir.Path()).empty());
    }
}

TEST(SqliteFileTest, MoveAsideNeverReplacesAnEarlierCopy) {
    TempDir dir;
    const fs::path file = dir.Path() / "cloud.sqlite";
    std::vector<fs::path> moved;
    for (int i = 0; i < 3; ++i) {
        WriteFile(file, "bad " + std::to_string(i));
        // The log must travel with its database, under the copy's name plus "-wal". Left behind,
        // it would sit beside the next database created at the old path.
        WriteFile(fs::path(file.string() + "-wal"), "log " + std::to_string(i));
        auto target = SqliteFile::MoveAside(file, nullptr);
        ASSERT_TRUE(target.has_value());
        moved.push_back(*target);
        EXPECT_FALSE(fs::exists(file));
        EXPECT_FALSE(fs::exists(fs::path(file.string() + "-wal")));
    }
    // Checked after all three moves, so a later move that reused an earlier name would show up
    // here as the wrong number.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ReadFile(moved[i]), "bad " + std::to_string(i));
        EXPECT_EQ(ReadFile(fs::path(moved[i].string() + "-wal")), "log " + std::to_string(i));
    }
}

// A file of an older format is brought up to date by the upgrade steps from its own format on,
// together with its new user_version, and keeps its rows.
TEST(SqliteFileTest, OlderFormatsAreUpgradedStepByStep) {
    TempDir dir;
    const fs::path file = dir.Path() / "scores.sqlite";
    const SqliteSchema first{0x53470001,
                             1,
                             "CREATE TABLE IF NOT EXISTS scores (name TEXT);",
                             "SELECT name FROM scores LIMIT 0;",
                             {"scores"},
                             {}};
    {
        auto db = SqliteFile::Open(file, "scores", first, {});
        ASSERT_NE(db, nullptr);
        ASSERT_EQ(sqlite3_exec(db->Handle(), "INSERT INTO scores VALUES ('ashmo')", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
    }
    // Two upgrade steps lead from format 1 to format 3: the first adds best, the second adds runs
    // and fills it. The create statement already has both columns, but IF NOT EXISTS would leave
    // the old table unchanged, so the columns must come from the steps.
    const SqliteSchema third{
        0x53470001,
        3,
        "CREATE TABLE IF NOT EXISTS scores (name TEXT, best INTEGER NOT NULL DEFAULT 0, "
        "runs INTEGER NOT NULL DEFAULT 0);",
        "SELECT name, best, runs FROM scores LIMIT 0;",
        {"scores"},
        {"ALTER TABLE scores ADD COLUMN best INTEGER NOT NULL DEFAULT 0;",
         "ALTER TABLE scores ADD COLUMN runs INTEGER NOT NULL DEFAULT 0; UPDATE scores SET runs = "
         "1;"}};
    std::vector<std::string> reports;
    auto db = SqliteFile::Open(file, "scores", third,
                               [&](std::string_view line) { reports.emplace_back(line); });
    ASSERT_NE(db, nullptr);
    EXPECT_TRUE(reports.empty()) << reports.front();
    sqlite3_stmt* stmt = nullptr;
    // Reads the format number in the same row as the data, so one step checks both.
    ASSERT_EQ(sqlite3_prepare_v2(db->Handle(),
                                 "SELECT name, best, runs, (SELECT user_version FROM "
                                 "pragma_user_version) FROM scores",
                                 -1, &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "ashmo");
    EXPECT_EQ(sqlite3_column_int(stmt, 1), 0);
    // The column's default is 0, so a 1 proves that the UPDATE behind the second step's ALTER
    // TABLE ran too.
    EXPECT_EQ(sqlite3_column_int(stmt, 2), 1);
    EXPECT_EQ(sqlite3_column_int(stmt, 3), 3);
    // Must come before db goes out of scope, because SQLite cannot fully close a connection that
    // still has a statement open.
    sqlite3_finalize(stmt);
}

// A child process writes as fast as it can and reports each finished write through a pipe; it is
// killed without warning. Every write it reported must be in the file afterwards.
TEST(SqlitePreferenceStoreCrashTest, ReportedWritesSurviveSigkill) {
    TempDir dir;
    // How many reports to wait for in each round. The 1 makes the kill come very early in the
    // child's work.
    const int killAfter[] = {300, 1, 1000};
    // The rounds share one directory, so the second and third children open a file that a killed
    // process left behind.
    for (int round = 0; round < 3; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SqlitePreferenceStore store(dir.Path());
            // Each round has its own million keys, for example K.1000000 onwards in round 1, so a
            // value from an earlier round cannot pass for a new one.
            for (std::int32_t i = round * 1'000'000; i < (round + 1) * 1'000'000; ++i) {
                const bool ok = store.SetInt("K." + std::to_string(i), i) &&
                                store.SetString("LAST", std::to_string(i)) &&
                                store.SetFloat("HALF", static_cast<float>(i) / 2);
                // The report goes out after all three writes have succeeded. Four bytes are below
                // the size up to which pipe writes are atomic, so the parent never sees half a
                // number. _exit keeps the child from running the test program's own exit handlers.
                if (!ok || write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
            }
            _exit(0);
        }
        // While the parent held a write end, the draining loop below would never reach end of
        // file.
        close(fds[1]);
        std::vector<std::int32_t> reported;
        auto readOne = [&] {
            std::int32_t value;
            if (read(fds[0], &value, sizeof value) != sizeof value) return false;
            reported.push_back(value);
            return true;
        };
        while (static_cast<int>(reported.size()) < killAfter[round] && readOne()) {
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // A normal exit would mean a failed write or a used-up key range, and the round would not
        // have tested a kill.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own, status " << status;
        // Collects reports still in the pipe when the child died. Those writes were reported as
        // well, so they must also be found.
        while (readOne()) {
        }
        close(fds[0]);
        ASSERT_GE(static_cast<int>(reported.size()), killAfter[round]);

        std::vector<std::string> reports;
        SqlitePreferenceStore store(dir.Path(),
                                    [&](std::string_view l) { reports.emplace_back(l); });
        EXPECT_TRUE(reports.empty()) << reports.front();
        for (std::int32_t i : reported) {
            // The keys' values are never negative, so the default of -1 marks a missing key.
            ASSERT_EQ(store.GetInt("K." + std::to_string(i), -1), i) << "round " << round;
        }
        // The write in flight at the kill may or may not have landed, but nothing older is lost.
        const int last = std::stoi(store.GetString("LAST", "-1"));
        // LAST is written before the report, so a kill between the two leaves it one ahead: with
        // 500 as the last report, 500 or 501 is right.
        EXPECT_TRUE(last == reported.back() || last == reported.back() + 1) << last;
        EXPECT_GE(store.GetFloat("HALF"), static_cast<float>(reported.back()) / 2);
    }
}

}  // namespace
}  // namespace sg::platform::test
