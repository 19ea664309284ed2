// Opening, checking and recovering SQLite database files.
#include "platform/storage/sqlite/SqliteFile.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <system_error>

namespace sg::platform {

namespace {

// Opens an SQLite database by configuring, checking, creating tables and probing it, and replaces
// a file whose contents are unusable with a fresh one. TryOpen runs the steps and hands back the
// connection, result code and message; Open uses the code to choose between leaving the file alone
// and moving it aside for one more try. A failed connection is closed before its file is renamed,
// while a good one passes to the SqliteFile, whose destructor closes it.
constexpr int BUSY_TIMEOUT_MS = 2000;

// Whoever receives an Attempt owns db, which can be non-null even when code reports a failure and
// then still has to be closed.
struct Attempt {
    sqlite3* db = nullptr;
    int code = SQLITE_OK;
    std::string message;
};

// Runs every statement of sql; stops at the first failure.
int Exec(sqlite3* db, std::string_view sql, std::string& message) {
    const char* tail = sql.data();
    const char* end = sql.data() + sql.size();
    while (tail < end) {
        sqlite3_stmt* stmt = nullptr;
        // Compiles one statement and moves tail past it, which is what advances the loop. The byte
        // count is passed because a string_view need not end in a null.
        int rc = sqlite3_prepare_v2(db, tail, static_cast<int>(end - tail), &stmt, &tail);
        if (rc != SQLITE_OK) {
            message = sqlite3_errmsg(db);
            return rc;
        }
        if (stmt == nullptr) continue;  // whitespace or a comment
        do {
            rc = sqlite3_step(stmt);
        } while (rc == SQLITE_ROW);
        if (rc != SQLITE_DONE) message = sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) return rc;
    }
    return SQLITE_OK;
}

// The argument 1 stops the check at the first problem. A sound file answers a single row "ok";
// other text is turned into SQLITE_CORRUPT, so that Open treats the file as bad.
int QuickCheck(sqlite3* db, std::string& message) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        message = sqlite3_errmsg(db);
        return rc;
    }
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        std::string verdict = text ? text : "";
        if (verdict != "ok") {
            message = "integrity check failed: " + verdict;
            rc = SQLITE_CORRUPT;
        } else {
            rc = SQLITE_OK;
        }
    } else {
        message = sqlite3_errmsg(db);
    }
    sqlite3_finalize(stmt);
    return rc;
}

Attempt TryOpen(const std::filesystem::path& path, std::string_view schemaSql,
                std::string_view probeSql) {
    Attempt attempt;
    int rc = sqlite3_open_v2(path.c_str(), &attempt.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc != SQLITE_OK) {
        attempt.code = rc;
        // SQLite leaves the handle null when it cannot allocate one, so the text then comes from
        // the code alone.
        attempt.message = attempt.db ? sqlite3_errmsg(attempt.db) : sqlite3_errstr(rc);
        return attempt;
    }
    sqlite3_extended_result_codes(attempt.db, 1);
    // Statements wait up to this long for another connection's lock before failing with
    // SQLITE_BUSY, which IsBadFile does not count as a bad file.
    sqlite3_busy_timeout(attempt.db, BUSY_TIMEOUT_MS);
    rc = Exec(attempt.db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", attempt.message);
    if (rc == SQLITE_OK) rc = QuickCheck(attempt.db, attempt.message);
    if (rc == SQLITE_OK) rc = Exec(attempt.db, schemaSql, attempt.message);
    // CREATE TABLE IF NOT EXISTS accepts an old table of any shape, so the probe is what exposes a
    // missing column.
    if (rc == SQLITE_OK) rc = Exec(attempt.db, probeSql, attempt.message);
    attempt.code = rc;
    return attempt;
}

// True when the failure is about what the file holds, so a fresh file is the way out.
bool IsBadFile(int code) {
    // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
    // 0xff is 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    // SQLITE_ERROR is included because a query naming a missing column fails with it.
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR ||
           primary == SQLITE_SCHEMA || primary == SQLITE_FORMAT;
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &utc);
    return buffer;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    return std::filesystem::path(path.string() + std::string(suffix));
}

}  // namespace

SqliteFile::~SqliteFile() {
    sqlite3_close_v2(_db);
}

std::optional<std::filesystem::path> SqliteFile::MoveAside(const std::filesystem::path& path,
                                                           std::string* error) {
    namespace fs = std::filesystem;
    const std::string base = ".corrupt-" + UtcStamp();
    std::error_code ec;
    fs::path target;
    // The stamp has one-second resolution, so a second move within that second takes "-1", then
    // "-2". The matching log name must be free too, or its rename could replace an older log.
    for (int n = 0;; ++n) {
        target = WithSuffix(path, n == 0 ? base : base + "-" + std::to_string(n));
        if (!fs::exists(target, ec) && !fs::exists(WithSuffix(target, "-wal"), ec)) break;
        if (n > 1000) {
            if (error) *error = "no free name to move it to";
            return std::nullopt;
        }
    }
    // The main file goes first: if this fails, nothing has moved and the log still sits beside its
    // database.
    fs::rename(path, target, ec);
    if (ec) {
        if (error) *error = "cannot rename it: " + ec.message();
        return std::nullopt;
    }
    // The log belongs to the bad file: left in place it would be replayed into the fresh one.
    const fs::path wal = WithSuffix(path, "-wal");
    if (fs::exists(wal, ec)) fs::rename(wal, WithSuffix(target, "-wal"), ec);
    // The -shm file is only an index into the log, which SQLite rebuilds, so it is not kept.
    fs::remove(WithSuffix(path, "-shm"), ec);
    return target;
}

std::unique_ptr<SqliteFile> SqliteFile::Open(const std::filesystem::path& path,
                                             std::string_view what, std::string_view schemaSql,
                                             std::string_view probeSql,
                                             const StorageErrorSink& onError) {
    Attempt attempt = TryOpen(path, schemaSql, probeSql);
    // The constructor is private, so make_unique could not reach it.
    if (attempt.code == SQLITE_OK)
        return std::unique_ptr<SqliteFile>(new SqliteFile(attempt.db, path));
    sqlite3_close_v2(attempt.db);

    if (!IsBadFile(attempt.code)) {
        ReportStorageError(onError, std::string(what) + " " + path.string() +
                                        " cannot be opened (" + attempt.message +
                                        "); keeping changes in memory only");
        return nullptr;
    }
    std::string moveError;
    auto moved = MoveAside(path, &moveError);
    if (!moved) {
        ReportStorageError(onError, std::string(what) + " " + path.string() +
                                        " is not a usable database (" + attempt.message + ") and " +
                                        moveError +
                                        "; left it alone and keeping changes in memory only");
        return nullptr;
    }
    // Reported before the second attempt, so the old data's new location is known even if creating
    // the fresh file fails.
    ReportStorageError(onError, std::string(what) + " " + path.string() +
                                    " is not a usable database (" + attempt.message +
                                    "); moved it to " + moved->string() + " and started afresh");
    Attempt fresh = TryOpen(path, schemaSql, probeSql);
    if (fresh.code == SQLITE_OK) return std::unique_ptr<SqliteFile>(new SqliteFile(fresh.db, path));
    sqlite3_close_v2(fresh.db);
    ReportStorageError(onError, std::string(what) + " " + path.string() + " cannot be created (" +
                                    fresh.message + "); keeping changes in memory only");
    return nullptr;
}

bool SqliteFile::Checkpoint(std::string* error) {
    const int rc =
        sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK && error) *error = sqlite3_errmsg(_db);
    return rc == SQLITE_OK;
}

}  // namespace sg::platform
