// Unreadable stored JSON on both backends, and damaged database files.
#include <gtest/gtest.h>

#include "CloudTestSupport.h"

using namespace std::string_literals;

namespace sg::platform::test {
namespace {

namespace fs = std::filesystem;

// Damages stored data at two levels and checks that the old bytes are kept while work goes on. The
// row tests plant unreadable JSON or bad paths behind the database's back, read around them, then
// write or delete over them and compare the rows set aside. The file tests fill a database, close
// it, damage its file and open it again, expecting one renamed file, one report and an empty
// database that stores new data. Reads must leave damaged rows in place; a write or delete that
// replaces them moves them aside.
class DamagedDataTest : public ::testing::TestWithParam<BackendParam> {};

// Nested(2) is "[[]]". The brackets balance, so depth is the one thing wrong with the text.
std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

TEST_P(DamagedDataTest, ReadsReportTheNodeAndWritesKeepTheOldBytesAside) {
    // The entries fail for different reasons, such as a cut-off object, no text at all, trailing
    // text, a number too large, invalid UTF-8 or a forbidden member name. The s suffix keeps the
    // bytes after the NUL.
    const std::vector<std::string> unreadable = {
        "{",
        "",
        R"({"level":1}trailing)",
        Nested(100000),
        "[1e999]",
        "\"\xff\"",
        R"({"a.b":1})",
        R"({"":1})",
        "\0\x01garbage"s,
        "{\"currentLevel\":" + std::string(500, '9'),
    };
    for (const std::string& bytes : unreadable) {
        // The nested entry is 200000 bytes long, so the trace shows just the first 30.
        SCOPED_TRACE(::testing::PrintToString(bytes.substr(0, 30)));
        // A new backend for each entry, so the counts of set-aside rows and reports start at zero.
        auto backend = GetParam().make();
        ICloudDatabase& db = backend->Db();
        Write(db, "Users/p/Items", R"({"amount":3})");
        backend->PlantRow("Users/p/Heroes", bytes);

        EXPECT_EQ(ReadRaw(db, "Users/p/Heroes"), "error MalformedData at Users/p/Heroes");
        // A read of the parent fails as a whole and names the bad row, rather than returning the
        // healthy children without it.
        EXPECT_EQ(ReadRaw(db, "Users/p"), "error MalformedData at Users/p/Heroes");
        EXPECT_EQ(ReadRaw(db, "Users/p/Heroes/currentLevel"),
                  "error MalformedData at Users/p/Heroes");
        // The damage stays local: a sibling row still reads normally.
        EXPECT_EQ(ReadRaw(db, "Users/p/Items"), R"({"amount":3})");
        EXPECT_TRUE(backend->AsideRows().empty()) << "a read changed the file";

        Write(db, "Users/p/Heroes", R"({"currentLevel":1})");
        using Row = std::pair<std::string, std::string>;
        EXPECT_EQ(backend->AsideRows(), (std::vector<Row>{{"Users/p/Heroes", bytes}}));
        // The three failed reads added no report; this one comes from the write that replaced the
        // row.
        ASSERT_EQ(backend->reports.size(), 1u);
        EXPECT_NE(backend->reports[0].find("\"Users/p/Heroes\" held unreadable JSON"),
                  std::string::npos)
            << backend->reports[0];
        EXPECT_EQ(ReadRaw(db, "Users/p"), R"({"Heroes":{"currentLevel":1},"Items":{"amount":3}})");
    }
}

TEST_P(DamagedDataTest, DamagedRowsAboveOrWithBadPathsAreKeptAsideWhenReplaced) {
    auto backend = GetParam().make();
    ICloudDatabase& db = backend->Db();
    backend->PlantRow("Users/p", "{\"Heroes\":");
    EXPECT_EQ(ReadRaw(db, "Users/p/Heroes"), "error MalformedData at Users/p");
    Write(db, "Users/p/Items", "1");  // cannot split the row above: keeps it aside whole
    EXPECT_EQ(ReadRaw(db, "Users/p"), R"({"Items":1})");

    // Child refuses both of these paths, one for its empty name and one for its control byte, so
    // they have to be planted.
    backend->PlantRow("Users/q//x", "1");
    backend->PlantRow("Users/q/\x01", "2");
    // Control bytes of a row path are not copied into messages.
    EXPECT_EQ(ReadRaw(db, "Users/q"), "error MalformedData at Users/q/?");
    // The delete of a valid parent also reaches rows whose own paths could not be addressed.
    Remove(db, "Users/q");
    EXPECT_EQ(ReadRaw(db, "Users"), R"({"p":{"Items":1}})");

    using Row = std::pair<std::string, std::string>;
    // The row replaced by the write comes first, then the two from the delete in byte order of
    // their paths.
    EXPECT_EQ(backend->AsideRows(),
              (std::vector<Row>{
                  {"Users/p", "{\"Heroes\":"}, {"Users/q/\x01", "2"}, {"Users/q//x", "1"}}));
    EXPECT_EQ(backend->reports.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Backends, DamagedDataTest, ::testing::ValuesIn(AllBackends()),
                         BackendName);

struct FileDamage {
    const char* name;
    // Called after the database has been closed, so no connection holds the file while it is
    // changed.
    std::function<void(const fs::path& file)> damage;
    bool bytesKept = true;  // false where opening adds its missing tables before giving up
};

class DamagedFileTest : public ::testing::TestWithParam<FileDamage> {};

// A file the database cannot trust is renamed, never reused or deleted, and the game goes on
// with a fresh database.
TEST_P(DamagedFileTest, IsMovedAsideWithOneLineAndAFreshDatabaseWorks) {
    TempDir dir;
    const fs::path file = dir.Path() / SqliteCloudDatabase::FILE_NAME;
    {
        SqliteCloudDatabase db(dir.Path());
        // Each record is 3010 bytes, so 200 of them hold about 600 KB and cutting the file to a
        // third removes real data.
        const std::string record = R"({"pad":")" + std::string(3000, 'x') + "\"}";
        for (int i = 0; i < 200; ++i)
            db.Root().Child("Users/p" + std::to_string(i)).SetRawJsonValueAsync(record);
    }
    GetParam().damage(file);
    // Taken before the reopening, to compare with the renamed file later.
    const std::string damagedBytes = ReadFile(file);

    std::vector<std::string> reports;
    {
        SqliteCloudDatabase db(dir.Path(),
                               [&](std::string_view line) { reports.emplace_back(line); });
        EXPECT_TRUE(db.IsPersistent());
        // Users/p1 was written above, so null shows that this is a new database and not a partly
        // rescued one.
        EXPECT_EQ(ReadRaw(db, "Users/p1"), "null");
        Write(db, "Users/p1/Resources", R"({"gold":50})");
    }
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(".corrupt-"), std::string::npos) << reports[0];

    std::vector<fs::path> asides;
    // A write-ahead log may be moved along with the database file; it is left out so that just
    // main files are counted.
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos &&
            !entry.path().string().ends_with("-wal"))
            asides.push_back(entry.path());
    ASSERT_EQ(asides.size(), 1u);
    if (GetParam().bytesKept) {
        // Compares inside EXPECT_TRUE so that a mismatch does not print two whole database files.
        EXPECT_TRUE(ReadFile(asides[0]) == damagedBytes);
    }

    // Opens the file once more to show that the replacement really is stored on disk.
    SqliteCloudDatabase reopened(dir.Path());
    EXPECT_EQ(ReadRaw(reopened, "Users/p1"), R"({"Resources":{"gold":50}})");
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileTest,
    ::testing::Values(
        FileDamage{"Garbage",
                   [](const fs::path& file) { WriteFile(file, std::string(8192, 'G')); }},
        FileDamage{"Truncated",
                   [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 3); }},
        FileDamage{"ForeignTable",
                   [](const fs::path& file) {
                       // Builds a sound SQLite file whose nodes table has the wrong columns, so
                       // the bytes are fine and the schema is not.
                       fs::remove(file);
                       sqlite3* db = nullptr;
                       sqlite3_open(file.c_str(), &db);
                       sqlite3_exec(db, "CREATE TABLE nodes (k INTEGER)", nullptr, nullptr,
                                    nullptr);
                       sqlite3_close(db);
                   },
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs SQL on a file with a second connection; answers the file's application_id and
// user_version.
std::pair<std::int64_t, std::int64_t> OnFile(const fs::path& file, const char* sql = "") {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    if (*sql) {
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    std::pair<std::int64_t, std::int64_t> mark{-1, -1};
    for (auto [pragma, out] : {std::pair{"PRAGMA application_id", &mark.first},
                               std::pair{"PRAGMA user_version", &mark.second}}) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, pragma, -1, &stmt, nullptr);
        if (sqlite3_step(stmt) == SQLITE_ROW) *out = sqlite3_column_int64(stmt, 0);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return mark;
}

// The game's file carries its mark (application_id "SGCL", format 1 in user_version). A database
// of another program under the game's file name is set aside untouched instead of getting the
// game's tables added; a file the game wrote before it marked its files is taken and marked; a
// file of a newer format is neither changed nor written.
TEST(MarkedFileTest, ForeignFilesAreSetAsideOwnOnesMarkedAndNewerOnesLeftAlone) {
    constexpr std::int64_t MARK = 0x5347434C;
    const char* oldFormat =
        "CREATE TABLE nodes (path TEXT PRIMARY KEY NOT NULL, json TEXT NOT NULL);"
        "CREATE TABLE damaged_nodes (id INTEGER PRIMARY KEY, path TEXT NOT NULL,"
        " json BLOB NOT NULL, reason TEXT NOT NULL, found_at TEXT NOT NULL);"
        "INSERT INTO nodes VALUES ('Users/p1', '{\"gold\":201}');";
    const std::string newer = std::string(oldFormat) +
                              "PRAGMA application_id=" + std::to_string(MARK) +
                              "; PRAGMA user_version=7;";
    struct Case {
        const char* name;
        std::string sql;
        const char* report;  // what the one line says; nullptr: no line
        bool movedAside;
        bool persistent;
        const char* p1;  // Users/p1 as the game reads it
    };
    const Case cases[] = {
        {"photo album",
         "CREATE TABLE photos (id INTEGER, data BLOB); INSERT INTO photos VALUES (1, x'00');",
         "holds tables this game does not make (photos)", true, true, "null"},
        {"marked by another program", std::string("PRAGMA application_id=1234;") + oldFormat,
         "belongs to another program (application id 0x000004d2)", true, true, "null"},
        {"ours before the mark", oldFormat, nullptr, false, true, R"({"gold":201})"},
        {"newer format", newer, "written by a newer version of the game (format 7", false, false,
         "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir.Path() / SqliteCloudDatabase::FILE_NAME;
        OnFile(file, c.sql.c_str());
        const std::string before = ReadFile(file);
        std::vector<std::string> reports;
        {
            SqliteCloudDatabase db(dir.Path(),
                                   [&](std::string_view line) { reports.emplace_back(line); });
            EXPECT_EQ(db.IsPersistent(), c.persistent);
            EXPECT_EQ(ReadRaw(db, "Users/p1"), c.p1);
            if (c.persistent) Write(db, "Users/p2", R"({"gold":5})");
        }
        if (c.report) {
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_NE(reports[0].find(c.report), std::string::npos) << reports[0];
        } else {
            EXPECT_TRUE(reports.empty()) << reports.front();
        }
        std::vector<fs::path> asides;
        for (const auto& entry : fs::directory_iterator(dir.Path()))
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos &&
                !entry.path().string().ends_with("-wal"))
                asides.push_back(entry.path());
        ASSERT_EQ(asides.size(), c.movedAside ? 1u : 0u);
        if (c.movedAside) {
            EXPECT_TRUE(ReadFile(asides[0]) == before) << "kept byte for byte";
        }
        if (c.persistent) {
            EXPECT_EQ(OnFile(file), std::make_pair(MARK, std::int64_t{1}));
        } else {
            EXPECT_TRUE(ReadFile(file) == before) << "a newer file is not touched";
        }
    }
}

}  // namespace
}  // namespace sg::platform::test
