// Opening, checking and recovering SQLite database files.
#include "platform/storage/sqlite/SqliteFile.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace sg::platform {

namespace {

// How long a call on any connection opened here keeps retrying a lock held elsewhere before it
// fails with SQLITE_BUSY. That code counts as Unusable, so a merely locked file is never moved
// aside.
constexpr int BUSY_TIMEOUT_MS = 2000;
// SQLite's own default for its automatic checkpoint: about 4 MiB of log.
constexpr int FLUSH_AT_PAGES = 1000;

// Decides what Open does after a failure: BadFile alone has the file moved aside and replaced,
// while ReadOnly and Unusable both leave it where it is.
enum class Verdict { Ok, BadFile, ReadOnly, Unusable };

// Outcome of one TryOpen. The db handle can be set even when code is an error, and whoever
// receives the Attempt must close it or hand it to a SqliteFile. The verdict counts only when code
// is not SQLITE_OK.
struct Attempt {
    sqlite3* db = nullptr;
    int code = SQLITE_OK;
    std::string message;
    Verdict verdict = Verdict::Ok;
};

// True when the failure is about what the file holds, so a fresh file is the way out.
bool IsBadFile(int code) {
    // Extended result codes keep the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267,
    // and 267 & 0xff gives 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    // SQLITE_ERROR is included because a probe or schema statement that names a missing table or
    // column fails with it, which means the tables have another shape.
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR ||
           primary == SQLITE_SCHEMA || primary == SQLITE_FORMAT;
}

// Runs every statement of sql; stops at the first failure.
int Exec(sqlite3* db, std::string_view sql, std::string& message) {
    const char* tail = sql.data();
    const char* end = sql.data() + sql.size();
    // Prepare compiles one statement and moves tail past it, so each pass takes the next one. An
    // empty view runs nothing and answers SQLITE_OK, which lets a schema leave out a step.
    while (tail < end) {
        sqlite3_stmt* stmt = nullptr;
        // The length is passed explicitly because a string_view need not end in a zero byte.
        int rc = sqlite3_prepare_v2(db, tail, static_cast<int>(end - tail), &stmt, &tail);
        if (rc != SQLITE_OK) {
            message = sqlite3_errmsg(db);
            return rc;
        }
        if (stmt == nullptr) continue;  // whitespace or a comment
        do {
            rc = sqlite3_step(stmt);
        } while (rc == SQLITE_ROW);
        // The message is copied before finalize, since later calls on the connection can replace
        // it.
        if (rc != SQLITE_DONE) message = sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) return rc;
    }
    return SQLITE_OK;
}

// Damage is reported by quick_check as a row of text, not as an error code, so any answer but "ok"
// is turned into SQLITE_CORRUPT here and IsBadFile then treats it like other corruption. The
// argument 1 stops the check at the first problem.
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

// One integer answered by a query ("PRAGMA application_id").
int QueryInt(sqlite3* db, const char* sql, std::int64_t& out, std::string& message) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        // A query that gives no row leaves out untouched and returns SQLITE_DONE, which callers
        // see as a failure.
        if (rc == SQLITE_ROW) {
            out = sqlite3_column_int64(stmt, 0);
            rc = SQLITE_OK;
        }
    }
    if (rc != SQLITE_OK) message = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    return rc;
}

// Views are listed with tables so that CheckMark also notices a foreign file that holds only
// views. SQLite's internal tables, such as sqlite_sequence, are left out because they say nothing
// about the owner.
int TableNames(sqlite3* db, std::vector<std::string>& names, std::string& message) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db,
                                "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') "
                                "AND name NOT LIKE 'sqlite_%' ORDER BY name",
                                -1, &stmt, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        names.emplace_back(text ? text : "");
        // Reset so the loop condition steps again; SQLITE_DONE ends the loop and becomes success
        // below, and any other code is kept as the error.
        rc = SQLITE_OK;
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    if (rc != SQLITE_OK) message = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    return rc;
}

std::string Hex(std::int64_t value) {
    char text[24];
    // The header field is a signed 32-bit number. Narrowing first prints -1 as 0xffffffff and not
    // as sixteen digits.
    std::snprintf(text, sizeof text, "0x%08llx",
                  static_cast<unsigned long long>(static_cast<std::uint32_t>(value)));
    return text;
}

// Whose file this is, read from its header and table list before anything writes to it.
// Answers the format to upgrade from (0 for a file without tables), or a verdict.
int CheckMark(sqlite3* db, const SqliteSchema& schema, std::int64_t& format, bool& marked,
              Verdict& verdict, std::string& message) {
    marked = false;
    std::int64_t application = 0;
    std::vector<std::string> tables;
    int rc = QueryInt(db, "PRAGMA application_id", application, message);
    if (rc == SQLITE_OK) rc = QueryInt(db, "PRAGMA user_version", format, message);
    if (rc == SQLITE_OK) rc = TableNames(db, tables, message);
    if (rc != SQLITE_OK) {
        verdict = IsBadFile(rc) ? Verdict::BadFile : Verdict::Unusable;
        return rc;
    }
    if (application == schema.applicationId) {
        // A newer file is refused as Unusable, not BadFile, so it stays in place for the newer
        // game.
        if (format > schema.version) {
            message = "it was written by a newer version of the game (format " +
                      std::to_string(format) + ", this one knows up to " +
                      std::to_string(schema.version) + ")";
            verdict = Verdict::Unusable;
            return SQLITE_MISMATCH;
        }
        // A marked file holds at least the first format, so a user_version of 0 is read as 1 and
        // the upgrades start at the first step.
        if (format < 1) format = 1;
        marked = true;
        return SQLITE_OK;
    }
    // From here on the mark is not the schema's. Zero is SQLite's default for a file nobody
    // marked, so only another non-zero id proves a different owner.
    if (application != 0) {
        message = "it belongs to another program (application id " + Hex(application) + ")";
        verdict = Verdict::BadFile;
        return SQLITE_NOTADB;
    }
    if (tables.empty()) {
        format = 0;  // new: made at the current format
        return SQLITE_OK;
    }
    // Collects every unknown table, so the report names them all and not just the first.
    std::string foreign;
    for (const auto& name : tables) {
        if (std::find(schema.firstTables.begin(), schema.firstTables.end(), name) !=
            schema.firstTables.end())
            continue;
        foreign += (foreign.empty() ? "" : ", ") + name;
    }
    if (!foreign.empty()) {
        message = "it holds tables this game does not make (" + foreign + ")";
        verdict = Verdict::BadFile;
        return SQLITE_NOTADB;
    }
    // The user_version of an unmarked file is ignored. Marked stays false, which makes Upgrade
    // write the mark even when version is 1 and no upgrade step is due.
    format = 1;  // written before the game marked its files
    return SQLITE_OK;
}

// Brings the tables from `format` to the current one and marks the file, in one transaction.
int Upgrade(sqlite3* db, const SqliteSchema& schema, std::int64_t format, bool marked,
            std::string& message) {
    if (marked && format == schema.version) {
        // Already current and marked: only make sure every table is there.
        const int rc = Exec(db, schema.create, message);
        return rc == SQLITE_OK ? Exec(db, schema.probe, message) : rc;
    }
    // IMMEDIATE takes the write lock at once, so a competing writer is met here, before any table
    // has been changed.
    int rc = Exec(db, "BEGIN IMMEDIATE", message);
    if (rc != SQLITE_OK) return rc;
    if (format > 0) {
        // Format 2 with version 4 runs upgrades[1] (2 to 3) and then upgrades[2] (3 to 4). A new
        // file has format 0 and skips the steps, because the create statements make the current
        // tables directly.
        for (std::int64_t from = format; from < schema.version && rc == SQLITE_OK; ++from) {
            const auto step = static_cast<std::size_t>(from - 1);
            if (step < schema.upgrades.size()) rc = Exec(db, schema.upgrades[step], message);
        }
    }
    if (rc == SQLITE_OK) rc = Exec(db, schema.create, message);
    if (rc == SQLITE_OK)
        rc = Exec(db,
                  "PRAGMA application_id=" + std::to_string(schema.applicationId) +
                      "; PRAGMA user_version=" + std::to_string(schema.version) + ";",
                  message);
    // Probed before the commit: a file whose tables turn out to be of another shape keeps no mark.
    if (rc == SQLITE_OK) rc = Exec(db, schema.probe, message);
    if (rc == SQLITE_OK) rc = Exec(db, "COMMIT", message);
    if (rc != SQLITE_OK) {
        // The rollback has its own message buffer and its result is dropped, so the caller still
        // gets the first failure. SQLite may already have rolled back by itself, and then this
        // statement fails harmlessly.
        std::string ignored;
        Exec(db, "ROLLBACK", ignored);
    }
    return rc;
}

// Runs the opening steps once, without moving files or reporting. Each step needs the one before
// it to succeed, and the handle is returned open even on failure so that the caller can close it.
Attempt TryOpen(const std::filesystem::path& path, const SqliteSchema& schema) {
    Attempt attempt;
    int rc = sqlite3_open_v2(path.c_str(), &attempt.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc != SQLITE_OK) {
        attempt.code = rc;
        // SQLite normally gives back a handle even when opening fails, and it carries the detailed
        // message. Without one, as when memory runs out, only the generic text for the code is
        // available.
        attempt.message = attempt.db ? sqlite3_errmsg(attempt.db) : sqlite3_errstr(rc);
        attempt.verdict = IsBadFile(rc) ? Verdict::BadFile : Verdict::Unusable;
        return attempt;
    }
    sqlite3_extended_result_codes(attempt.db, 1);
    sqlite3_busy_timeout(attempt.db, BUSY_TIMEOUT_MS);
    // SQLite opens a file it may not write read-only without a word; every write would then fail.
    if (sqlite3_db_readonly(attempt.db, "main") == 1) {
        attempt.code = SQLITE_READONLY;
        attempt.message = "the file is read-only";
        attempt.verdict = Verdict::ReadOnly;
        return attempt;
    }
    std::int64_t format = 0;
    bool marked = false;
    rc = CheckMark(attempt.db, schema, format, marked, attempt.verdict, attempt.message);
    if (rc != SQLITE_OK) {
        attempt.code = rc;
        return attempt;
    }
    // Switching to WAL writes to the file, so it must follow CheckMark; otherwise a foreign or
    // newer database would be changed before it was recognised.
    rc = Exec(attempt.db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", attempt.message);
    if (rc == SQLITE_OK) rc = QuickCheck(attempt.db, attempt.message);
    if (rc == SQLITE_OK) rc = Upgrade(attempt.db, schema, format, marked, attempt.message);
    attempt.code = rc;
    if (rc != SQLITE_OK) {
        // CheckMark sets its own verdict, but the steps after it return just a code, so the
        // verdict is worked out here.
        const int primary = rc & 0xff;
        attempt.verdict = primary == SQLITE_READONLY ? Verdict::ReadOnly
                          : IsBadFile(rc)            ? Verdict::BadFile
                                                     : Verdict::Unusable;
    }
    return attempt;
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &utc);
    return buffer;
}

// Appends to the whole name, as SQLite does for its side files: "a.db" gives "a.db-wal", with the
// extension kept.
std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    return std::filesystem::path(path.string() + std::string(suffix));
}

}  // namespace

// The flushing thread and what it shares with the file's owner.
struct SqliteFile::Flusher {
    explicit Flusher(std::filesystem::path file) : path(std::move(file)) {}
    ~Flusher() {
        {
            // Set under the mutex so that the thread cannot test its condition, miss the change
            // and then sleep through the notification.
            const std::lock_guard lock(mutex);
            stop = true;
        }
        wake.notify_all();
        // The connection may be closed only after the join, since a flush in progress is still
        // using it.
        if (thread.joinable()) thread.join();
        sqlite3_close_v2(db);
    }
    Flusher(const Flusher&) = delete;
    Flusher& operator=(const Flusher&) = delete;

    // Only counts the request and wakes the thread, so it is cheap enough to run inside the commit
    // hook. The mutex also keeps two callers from both starting the thread; a new thread waits in
    // Run until this block releases it.
    void Ask() {
        {
            const std::lock_guard lock(mutex);
            ++asked;
            if (!thread.joinable()) thread = std::thread([this] { Run(); });
        }
        wake.notify_all();
    }

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stop || asked > started; });
            // What is still asked for at the end is left to the owner's closing connection.
            if (stop) return;
            // One flush serves every request made before it began. If requests 2 and 3 arrive
            // while flush 1 runs, the next pass sets started to 3 and a single checkpoint answers
            // both.
            started = asked;
            // The mutex is released during the disk work, so a commit calling Ask never waits for
            // a checkpoint.
            lock.unlock();
            std::string problem = Flush();
            lock.lock();
            done = started;
            // A later flush that succeeds does not clear an earlier problem; it stays until it is
            // taken or a newer one replaces it.
            if (!problem.empty()) this->problem = std::move(problem);
            finished.notify_all();
        }
    }

    // One passive checkpoint on the thread's own connection; the problem, or empty.
    std::string Flush() {
        if (!db) {
            // Opened without SQLITE_OPEN_CREATE, so a file that has vanished is an error and not
            // replaced by an empty one. As db goes back to null on failure, the next flush tries
            // again.
            if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
                std::string why = db ? sqlite3_errmsg(db) : "out of memory";
                sqlite3_close_v2(db);
                db = nullptr;
                return why;
            }
            sqlite3_extended_result_codes(db, 1);
            sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
            std::string ignored;
            Exec(db, "PRAGMA synchronous=NORMAL;", ignored);
        }
        // Passive mode copies what it can without waiting for readers or writers, so success does
        // not mean that the whole log was moved.
        const int rc =
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        return rc == SQLITE_OK ? std::string() : std::string(sqlite3_errmsg(db));
    }

    const std::filesystem::path path;
    sqlite3* db = nullptr;  // the thread's own connection, opened at its first flush
    mutable std::mutex mutex;
    // The first wakes the flushing thread, the second the callers of WaitForFlushes; both are used
    // with the mutex above.
    std::condition_variable wake, finished;
    // Request counters guarded by the mutex, with done <= started <= asked. Work is pending while
    // asked is greater than started.
    std::uint64_t asked = 0, started = 0, done = 0;
    bool stop = false;
    std::string problem;
    std::thread thread;
};

// Takes ownership of an open handle. The flusher stays null until WatchLog is called.
SqliteFile::SqliteFile(sqlite3* db, std::filesystem::path path) : _db(db), _path(std::move(path)) {}

SqliteFile::~SqliteFile() {
    // The flushing connection closes first, so the owner's is the last one and moves what is
    // left of the log into the file.
    if (_flusher) sqlite3_wal_hook(_db, nullptr, nullptr);
    // Joins the thread and closes its connection. The hook had to go first, because it holds a raw
    // pointer to this object.
    _flusher.reset();
    sqlite3_close_v2(_db);
}

void SqliteFile::WatchLog() {
    // Created before the hook is set, as the hook keeps its raw address. That address stays valid
    // because the Flusher lives on the heap and the destructor removes the hook before freeing it.
    _flusher = std::make_unique<Flusher>(_path);
    // Takes the place of SQLite's own automatic checkpoint, which would run inside the commit.
    sqlite3_wal_hook(
        _db,
        [](void* flusher, sqlite3*, const char*, int pages) {
            // SQLite calls this after a commit, on the committing thread, with the current number
            // of pages in the log: 999 does nothing, 1000 asks for a flush. Any result but
            // SQLITE_OK would be passed on to the statement that committed.
            if (pages >= FLUSH_AT_PAGES) static_cast<Flusher*>(flusher)->Ask();
            return SQLITE_OK;
        },
        _flusher.get());
}

void SqliteFile::FlushSoon() {
    if (_flusher) _flusher->Ask();
}

void SqliteFile::WaitForFlushes() {
    if (!_flusher) return;
    std::unique_lock lock(_flusher->mutex);
    // The target is fixed on entry, so later requests do not lengthen the wait. With asked at 5
    // and done at 3, this returns once done reaches 5.
    const std::uint64_t target = _flusher->asked;
    _flusher->finished.wait(lock, [&] { return _flusher->done >= target; });
}

std::uint64_t SqliteFile::FlushesDone() const {
    if (!_flusher) return 0;
    const std::lock_guard lock(_flusher->mutex);
    // Counts requests answered, so one checkpoint that served three requests raises it by three.
    // Failed flushes count as well, which keeps waiters from hanging.
    return _flusher->done;
}

std::string SqliteFile::TakeFlushProblem() {
    if (!_flusher) return {};
    const std::lock_guard lock(_flusher->mutex);
    // Reading also clears the text, so each problem is handed out once.
    return std::exchange(_flusher->problem, std::string());
}

std::optional<std::filesystem::path> SqliteFile::MoveAside(const std::filesystem::path& path,
                                                           std::string* error) {
    namespace fs = std::filesystem;
    const std::string base = ".corrupt-" + UtcStamp();
    std::error_code ec;
    fs::path target;
    // The first try uses the bare stamp and later ones add "-1", "-2" and so on, for files set
    // aside within the same second.
    for (int n = 0;; ++n) {
        target = WithSuffix(path, n == 0 ? base : base + "-" + std::to_string(n));
        // The log's future name must be free as well, because the log is renamed along with the
        // file.
        if (!fs::exists(target, ec) && !fs::exists(WithSuffix(target, "-wal"), ec)) break;
        if (n > 1000) {
            if (error) *error = "no free name to move it to";
            return std::nullopt;
        }
    }
    // The main file goes first: if this rename fails, nothing has moved and the log still lies
    // beside its database.
    fs::rename(path, target, ec);
    if (ec) {
        if (error) *error = "cannot rename it: " + ec.message();
        return std::nullopt;
    }
    // The log belongs to the bad file: left in place it would be replayed into the fresh one.
    const fs::path wal = WithSuffix(path, "-wal");
    if (fs::exists(wal, ec)) fs::rename(wal, WithSuffix(target, "-wal"), ec);
    // The shared-memory index holds no data of its own; SQLite rebuilds it from the log when
    // needed.
    fs::remove(WithSuffix(path, "-shm"), ec);
    return target;
}

std::unique_ptr<SqliteFile> SqliteFile::Open(const std::filesystem::path& path,
                                             std::string_view what, const SqliteSchema& schema,
                                             const StorageErrorSink& onError) {
    Attempt attempt = TryOpen(path, schema);
    if (attempt.code == SQLITE_OK) {
        std::unique_ptr<SqliteFile> file(new SqliteFile(attempt.db, path));
        // Called only after the setup has succeeded, so the flushing thread has no part in the
        // checks or upgrades.
        file->WatchLog();
        return file;
    }
    // Closed before MoveAside so that no connection of ours still holds the file while it is
    // renamed. Closing a null handle does nothing.
    sqlite3_close_v2(attempt.db);

    if (attempt.verdict != Verdict::BadFile) {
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
    ReportStorageError(onError, std::string(what) + " " + path.string() +
                                    " is not a usable database (" + attempt.message +
                                    "); moved it to " + moved->string() + " and started afresh");
    // The path is free now, so this attempt creates the file. It is the last one: a second failure
    // is reported and nothing more is moved.
    Attempt fresh = TryOpen(path, schema);
    if (fresh.code == SQLITE_OK) {
        std::unique_ptr<SqliteFile> file(new SqliteFile(fresh.db, path));
        file->WatchLog();
        return file;
    }
    sqlite3_close_v2(fresh.db);
    ReportStorageError(onError, std::string(what) + " " + path.string() + " cannot be created (" +
                                    fresh.message + "); keeping changes in memory only");
    return nullptr;
}

namespace {

// "file:" URI of a path, with the characters a URI gives a meaning to escaped.
std::string FileUri(const std::filesystem::path& path, std::string_view query) {
    // With the query "immutable=1", the path "a#b.db" becomes "file:a%23b.db?immutable=1".
    // Unescaped, the "#" would end the path early and a different file would be opened.
    std::string uri = "file:";
    for (const char c : path.string()) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?" + std::string(query);
}

// Looks at the size alone. A log whose pages were already copied still counts, which errs towards
// refusing the immutable open; a missing log sets ec and answers false.
bool HasCommittedLog(const std::filesystem::path& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(WithSuffix(path, "-wal"), ec);
    return !ec && size > 0;
}

sqlite3* OpenReadOnly(const std::filesystem::path& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) return db;
    sqlite3_close_v2(db);
    return nullptr;
}

// A file in WAL mode opened read-only still needs its shared-memory index, which SQLite cannot
// make on a full disk. With no write-ahead log beside it the main file holds every committed
// change, and SQLite can read it as an immutable file, with no index at all.
sqlite3* OpenImmutable(const std::filesystem::path& path) {
    // An immutable open ignores the log, so changes still in it would silently be missing from
    // what is read.
    if (HasCommittedLog(path)) return nullptr;
    sqlite3* db = nullptr;
    const std::string uri = FileUri(path, "immutable=1");
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK)
        return db;
    sqlite3_close_v2(db);
    return nullptr;
}

}  // namespace

std::unique_ptr<SqliteFile> SqliteFile::OpenForReading(const std::filesystem::path& path,
                                                       const SqliteSchema& schema) {
    // SQLite reads the file lazily, so a missing index may show up only at the first query. The
    // fallback therefore wraps the opening and the checks together, not just the open call.
    if (auto file = OpenForReading(path, schema, OpenReadOnly)) return file;
    return OpenForReading(path, schema, OpenImmutable);
}

std::unique_ptr<SqliteFile> SqliteFile::OpenForReading(
    const std::filesystem::path& path, const SqliteSchema& schema,
    sqlite3* (*open)(const std::filesystem::path&)) {
    sqlite3* db = open(path);
    if (!db) return nullptr;
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
    std::int64_t format = 0;
    bool marked = false;
    Verdict verdict = Verdict::Ok;
    std::string message;
    int rc = CheckMark(db, schema, format, marked, verdict, message);
    // A read-only file cannot be upgraded, so an older format is refused too, as is an empty file
    // with format 0. An unmarked file of the first tables passes when version is 1.
    if (rc == SQLITE_OK && format != schema.version) rc = SQLITE_MISMATCH;
    if (rc == SQLITE_OK) rc = Exec(db, schema.probe, message);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    // WatchLog is not called, so the flush methods do nothing on this object and its destructor
    // only closes the handle.
    return std::unique_ptr<SqliteFile>(new SqliteFile(db, path));
}

}  // namespace sg::platform
