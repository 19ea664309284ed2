// SQLite statements behind the node database's rows. Paths and JSON reach SQL only as bound
// parameters.
#include "platform/cloud/sqlite/SqliteRowStore.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>

#include "platform/storage/sqlite/SqliteFile.h"

namespace sg::platform {

namespace {

// Keeps node rows in SQLite through a fixed set of statements, prepared once and reused. These
// texts must stand in the order of the Statement enum: Create prepares them by position, and the
// methods pick theirs by enum value. A method binds its parameters, steps the statement and resets
// it for the next use. Failures in reads and writes leave as RowStoreError through Fail, after
// which the caller is expected to call Rollback, which does not throw.
constexpr const char* SQL[] = {
    "BEGIN",
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
    "SELECT json FROM nodes WHERE path = ?1",
    "SELECT path, json FROM nodes WHERE path >= ?1 AND path < ?2 ORDER BY path",
    "SELECT path, json FROM nodes WHERE path <> '' ORDER BY path",
    "INSERT OR REPLACE INTO nodes (path, json) VALUES (?1, ?2)",
    "DELETE FROM nodes WHERE path = ?1",
    "DELETE FROM nodes WHERE path >= ?1 AND path < ?2",
    "DELETE FROM nodes WHERE path <> ''",
    "INSERT INTO damaged_nodes (path, json, reason, found_at) VALUES (?1, ?2, ?3, ?4)",
};

// SQLITE_TRANSIENT makes SQLite take its own copy. Callers pass temporaries such as path + '/',
// which are gone before the statement is stepped.
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Stored text is taken byte for byte, whatever SQLite thinks its type is.
std::string_view ColumnBytes(sqlite3_stmt* stmt, int index) {
    // The view points into memory owned by SQLite and ends with the next step, reset or finalize
    // of the statement, so anything kept longer must be copied first.
    const void* data = sqlite3_column_blob(stmt, index);
    const int size = sqlite3_column_bytes(stmt, index);
    return data ? std::string_view(static_cast<const char*>(data), static_cast<std::size_t>(size))
                : std::string_view();
}

std::string UtcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return buffer;
}

// Resets a statement when the scope ends, however it is left.
struct Reset {
    sqlite3_stmt* stmt;
    ~Reset() {
        // A statement must be reset before it can be bound again, and a SELECT left in mid-run
        // would hold its read open.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

}  // namespace

const SqliteSchema& SqliteRowStore::Schema() {
    // The couch backend keeps its sync journal in the same file (CouchLocalStore.cpp).
    static const SqliteSchema schema{
        APPLICATION_ID,
        1,
        SCHEMA,
        PROBE,
        {"nodes", "damaged_nodes", "couch_journal", "couch_docs", "couch_state"},
        {}};
    return schema;
}

bool SqliteRowStore::CopyRows(SqliteFile& file, IRowStore& into) {
    sqlite3_stmt* stmt = nullptr;
    // Prepares its own statement, since a file opened for reading has no SqliteRowStore around it.
    if (sqlite3_prepare_v2(file.Handle(), "SELECT path, json FROM nodes ORDER BY path", -1, &stmt,
                           nullptr) != SQLITE_OK)
        return false;
    int rc;
    try {
        into.Begin(true);
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            into.Put(std::string(ColumnBytes(stmt, 0)), ColumnBytes(stmt, 1));
        into.Commit();
    } catch (const std::exception&) {
        into.Rollback();
        // Replaces the SQLITE_ROW left from the last step, so a failed write is reported as false
        // while the statement is still finalized below.
        rc = SQLITE_ERROR;
    }
    sqlite3_finalize(stmt);
    // A read that stops on an error still commits the rows got so far. After false, the target may
    // hold only a part and must be dropped, as OpenRows does.
    return rc == SQLITE_DONE;
}

std::unique_ptr<SqliteRowStore> SqliteRowStore::Create(std::unique_ptr<SqliteFile> file,
                                                       std::string* problem) {
    std::unique_ptr<SqliteRowStore> store(new SqliteRowStore(std::move(file)));
    sqlite3* db = store->_file->Handle();
    for (int i = 0; i < STATEMENT_COUNT; ++i) {
        if (sqlite3_prepare_v3(db, SQL[i], -1, SQLITE_PREPARE_PERSISTENT, &store->_statements[i],
                               nullptr) != SQLITE_OK) {
            // The message is copied here because returning destroys the store, and with it the
            // connection that owns the text.
            if (problem) *problem = sqlite3_errmsg(db);
            return nullptr;
        }
    }
    return store;
}

SqliteRowStore::SqliteRowStore(std::unique_ptr<SqliteFile> file) : _file(std::move(file)) {}

SqliteRowStore::~SqliteRowStore() {
    // Runs before the _file member is destroyed, so the statements go while the connection is
    // open. Finalizing a null entry does nothing, which covers a Create that stopped halfway.
    for (sqlite3_stmt* stmt : _statements) sqlite3_finalize(stmt);
}

void SqliteRowStore::Fail(const char* action) {
    throw RowStoreError(std::string(action) + " failed: " + sqlite3_errmsg(_file->Handle()));
}

void SqliteRowStore::Run(sqlite3_stmt* stmt) {
    Reset reset{stmt};
    // The error names the SQL with its ?1 marks, not the bound values. Its text is read before
    // Reset runs during unwinding.
    if (sqlite3_step(stmt) != SQLITE_DONE) Fail(sqlite3_sql(stmt));
}

void SqliteRowStore::Begin(bool forWriting) {
    // BEGIN IMMEDIATE takes the write lock at once, so a conflict with another writer shows here
    // and not midway through the changes. Plain BEGIN takes no lock until the first read.
    Run(_statements[forWriting ? BEGIN_WRITE : BEGIN_READ]);
}

void SqliteRowStore::Commit() {
    Run(_statements[COMMIT]);
}

void SqliteRowStore::Rollback() noexcept {
    if (sqlite3_get_autocommit(_file->Handle())) return;  // nothing open (or already undone)
    sqlite3_stmt* stmt = _statements[ROLLBACK];
    // Stepped directly because Run throws and this method is noexcept.
    sqlite3_step(stmt);
    sqlite3_reset(stmt);
}

std::optional<std::string> SqliteRowStore::Get(const std::string& path) {
    sqlite3_stmt* stmt = _statements[GET];
    Reset reset{stmt};
    BindText(stmt, 1, path);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) Fail("reading a node");
    // The copy is made before Reset ends the row it comes from.
    return std::string(ColumnBytes(stmt, 0));
}

void SqliteRowStore::ForEachBelow(const std::string& path, const RowVisitor& visit) {
    sqlite3_stmt* stmt = _statements[path.empty() ? BELOW_ALL : BELOW];
    Reset reset{stmt};
    if (!path.empty()) {
        // Node names hold no '/', so ["path/", "path0") is exactly the rows below path.
        BindText(stmt, 1, path + '/');
        // '0' is the character right after '/'. For path "a" the range takes "a/b" but leaves out
        // "a" itself, "ab" and "a-b".
        BindText(stmt, 2, path + '0');
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const std::string rowPath(ColumnBytes(stmt, 0));
        // The JSON is a view valid only during the visit. A nested walk could share this
        // statement, so visit must not start one.
        visit(rowPath, ColumnBytes(stmt, 1));
    }
    if (rc != SQLITE_DONE) Fail("reading nodes");
}

void SqliteRowStore::Put(const std::string& path, std::string_view json) {
    sqlite3_stmt* stmt = _statements[PUT];
    BindText(stmt, 1, path);
    BindText(stmt, 2, json);
    Run(stmt);
}

void SqliteRowStore::Erase(const std::string& path) {
    sqlite3_stmt* stmt = _statements[ERASE];
    BindText(stmt, 1, path);
    Run(stmt);
}

void SqliteRowStore::EraseBelow(const std::string& path) {
    // The root's own row has the empty path and stays, as the row at path does below; clearing a
    // whole subtree takes Erase as well.
    if (path.empty()) {
        Run(_statements[ERASE_BELOW_ALL]);
        return;
    }
    sqlite3_stmt* stmt = _statements[ERASE_BELOW];
    BindText(stmt, 1, path + '/');
    BindText(stmt, 2, path + '0');
    Run(stmt);
}

void SqliteRowStore::PutAside(const std::string& path, std::string_view json,
                              const std::string& reason) {
    sqlite3_stmt* stmt = _statements[ASIDE];
    BindText(stmt, 1, path);
    // Bound as a blob so that bytes which are not valid text are stored unchanged.
    sqlite3_bind_blob(stmt, 2, json.data(), static_cast<int>(json.size()), SQLITE_TRANSIENT);
    BindText(stmt, 3, reason);
    BindText(stmt, 4, UtcNow());
    // The id is assigned by SQLite, so one path can be set aside several times.
    Run(stmt);
}

std::string SqliteRowStore::AsideLocation() const {
    return "table damaged_nodes of " + _file->Path().string();
}

}  // namespace sg::platform
