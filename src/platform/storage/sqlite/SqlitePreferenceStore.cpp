// SQLite-backed preference store: write-through to the file, reads from memory.
#include "platform/storage/sqlite/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include "platform/storage/sqlite/SqliteFile.h"

namespace sg::platform {

namespace {

// One row per key; kind says which of the three types the value is, so that an integer is never
// confused with a float that happens to be whole.
constexpr std::string_view SCHEMA =
    "CREATE TABLE IF NOT EXISTS preferences ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'text')),"
    " value) WITHOUT ROWID;";
// Yields no rows, but SQLite must resolve the table and its three columns to compile it, so it
// fails on a file with another layout.
constexpr std::string_view PROBE = "SELECT key, kind, value FROM preferences LIMIT 0;";

const SqliteSchema& Schema() {
    static const SqliteSchema schema{
        SqlitePreferenceStore::APPLICATION_ID, 1, SCHEMA, PROBE, {"preferences"}, {}};
    return schema;
}
constexpr const char* WHAT = "preferences file";

// The length is passed explicitly, so the view needs no terminating zero. SQLITE_TRANSIENT makes
// SQLite copy the bytes, so the view only has to live through this call.
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// The text is fetched before its byte count because fetching may convert the value, and the count
// must describe the converted form. NULL becomes an empty string, and embedded zeros survive.
std::string ColumnText(sqlite3_stmt* stmt, int index) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, index));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, index)))
                : std::string();
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(const std::filesystem::path& dataDirectory,
                                             StorageErrorSink onError)
    : _path(dataDirectory / FILE_NAME), _onError(std::move(onError)) {
    std::error_code ignored;  // an unusable directory is reported by Open with the real cause
    std::filesystem::create_directories(dataDirectory, ignored);
    _file = SqliteFile::Open(_path, WHAT, Schema(), _onError);
    // The file is kept only when all statements compile and the whole table loads. Otherwise
    // everything is undone: statements go before the connection they belong to, and rows read
    // before the failure leave the cache.
    if (_file && !(Prepare() && Load())) {
        FinalizeStatements();
        _file.reset();
        _cache.DeleteAll();
    }
    std::error_code ec;
    if (!_file) {
        // A file that cannot be written (read-only, full disk) may still be read: the session
        // goes on in memory with the stored settings and player id instead of a stranger's.
        // When it is read whole (or there is none), the cache is the file's content from now
        // on, and the file may be opened again later and given the cache (TryFileAgain).
        _cacheHoldsFile = !std::filesystem::exists(_path, ec);
        if (!_cacheHoldsFile) {
            if (auto readable = SqliteFile::OpenForReading(_path, Schema())) {
                _file = std::move(readable);
                // Only the rows are needed here, so Prepare is not called. The connection is
                // dropped again afterwards, which leaves the store in memory-only mode.
                _cacheHoldsFile = Load();
                if (!_cacheHoldsFile) _cache.DeleteAll();
                _file.reset();
            }
        }
    }
}

bool SqlitePreferenceStore::TryFileAgain() {
    if (_file) return true;
    // WriteWholeCache deletes every row first, so with an incomplete cache it would destroy
    // entries that were never read.
    if (!_cacheHoldsFile) return false;
    // Quiet while it fails (this runs every few seconds on a full disk); what an opening that
    // works has to say (a damaged file set aside, say) is said.
    std::vector<std::string> lines;
    auto file = SqliteFile::Open(_path, WHAT, Schema(),
                                 [&lines](std::string_view line) { lines.emplace_back(line); });
    if (!file) return false;
    // Set before the checks because Prepare and WriteWholeCache reach the connection through
    // _file; a failure in either takes it back.
    _file = std::move(file);
    if (!Prepare() || !WriteWholeCache()) {
        FinalizeStatements();
        _file.reset();
        return false;
    }
    for (const auto& line : lines) ReportStorageError(_onError, line);
    // The whole cache has just been committed, so no key or delete is left to retry. Clearing
    // _lastWriteFailed lets the next failure be reported.
    _unsaved.clear();
    _unsavedDeleteAll = false;
    _lastWriteFailed = false;
    return true;
}

// Replaces the table with the cache in one transaction, so the file ends up with either its old
// rows or all the new ones. The statements are stepped directly instead of through Finish, so a
// failed attempt is neither counted nor reported.
bool SqlitePreferenceStore::WriteWholeCache() {
    sqlite3* db = _file->Handle();
    // IMMEDIATE takes the write lock now, so a locked or read-only file is noticed before any row
    // is touched.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    // Emptying the table first also removes keys that were deleted in memory during the session;
    // upserts alone would leave them behind.
    bool ok = sqlite3_step(_deleteAll) == SQLITE_DONE;
    sqlite3_reset(_deleteAll);
    for (auto it = _cache.All().begin(); ok && it != _cache.All().end(); ++it)
        ok = Bind(it->first, it->second) && sqlite3_step(_upsert) == SQLITE_DONE;
    sqlite3_reset(_upsert);
    sqlite3_clear_bindings(_upsert);
    if (ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    // Also reached when COMMIT itself fails, since that can leave the transaction open.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

// Runs before the members are destroyed, so the statements are finalized while _file still holds
// the connection open.
SqlitePreferenceStore::~SqlitePreferenceStore() {
    FinalizeStatements();
}

void SqlitePreferenceStore::FinalizeStatements() {
    // Finalizing a null statement does nothing, so this also works after Prepare stopped halfway,
    // and setting null makes a second call harmless.
    for (sqlite3_stmt** stmt : {&_upsert, &_delete, &_deleteAll}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
}

// Compiles the three statements that are reused for every change, stopping at the first that
// fails. Those already compiled stay set, so the caller must run FinalizeStatements before
// dropping the file.
bool SqlitePreferenceStore::Prepare() {
    sqlite3* db = _file->Handle();
    auto prepare = [&](const char* sql, sqlite3_stmt** stmt) {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) ==
               SQLITE_OK;
    };
    if (prepare("INSERT OR REPLACE INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)",
                &_upsert) &&
        prepare("DELETE FROM preferences WHERE key = ?1", &_delete) &&
        prepare("DELETE FROM preferences", &_deleteAll))
        return true;
    ReportStorageError(_onError, std::string(WHAT) + " " + _path.string() + " cannot be used (" +
                                     sqlite3_errmsg(db) + "); keeping changes in memory only");
    return false;
}

// Fills the cache from the table. A row whose kind and stored type disagree is skipped and counted
// without failing the load; false means that reading stopped early and the cache may be partial.
bool SqlitePreferenceStore::Load() {
    sqlite3* db = _file->Handle();
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM preferences", -1, &select, nullptr) !=
        SQLITE_OK)
        return false;
    int skipped = 0;
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        std::string key = ColumnText(select, 0);
        const std::string kind = ColumnText(select, 1);
        // Taken before the value is read, because reading a column as another type can convert it
        // and make its reported type meaningless.
        const int type = sqlite3_column_type(select, 2);
        if (kind == "int" && type == SQLITE_INTEGER) {
            const sqlite3_int64 value = sqlite3_column_int64(select, 2);
            // An integer outside the 32-bit range falls through to the skipped count instead of
            // being truncated: 3000000000 is above 2147483647, so that row is ignored.
            if (value >= std::numeric_limits<std::int32_t>::min() &&
                value <= std::numeric_limits<std::int32_t>::max()) {
                _cache.Set(key, static_cast<std::int32_t>(value));
                continue;
            }
        } else if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_NULL)) {
            // SQLite stores NaN as NULL, so NULL under "float" is how a NaN comes back.
            _cache.Set(key, type == SQLITE_NULL
                                ? std::numeric_limits<float>::quiet_NaN()
                                : static_cast<float>(sqlite3_column_double(select, 2)));
            continue;
        } else if (kind == "text" && type == SQLITE_TEXT) {
            _cache.Set(key, ColumnText(select, 2));
            continue;
        }
        ++skipped;
    }
    // The loop ends on any code other than a row; only SQLITE_DONE proves that the table was read
    // to its end.
    const bool ok = rc == SQLITE_DONE;
    if (!ok) {
        ReportStorageError(_onError, std::string(WHAT) + " " + _path.string() +
                                         " cannot be read (" + sqlite3_errmsg(db) +
                                         "); keeping changes in memory only");
    }
    sqlite3_finalize(select);
    if (ok && skipped > 0) {
        ReportStorageError(_onError, std::string(WHAT) + " " + _path.string() + ": ignored " +
                                         std::to_string(skipped) + " unreadable entries");
    }
    return ok;
}

// Runs a bound statement once and leaves it reset and unbound for its next use, whatever the
// result. The error text is read before the reset, while it still describes this step.
bool SqlitePreferenceStore::Finish(sqlite3_stmt* stmt, std::string_view action) {
    const int rc = sqlite3_step(stmt);
    const bool ok = rc == SQLITE_DONE;
    if (!ok) ++_failedWrites;
    if (!ok && !_lastWriteFailed) {
        // Reported once per run of failures: a full disk would otherwise log on every kill.
        ReportStorageError(_onError, std::string(WHAT) + " " + _path.string() + ": cannot " +
                                         std::string(action) + " (" +
                                         sqlite3_errmsg(_file->Handle()) +
                                         "); the change is kept in memory and written again "
                                         "once the disk takes it");
    }
    // A success rearms the report: three failures, a success and another failure give two messages
    // but raise _failedWrites by four.
    _lastWriteFailed = !ok;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return ok;
}

bool SqlitePreferenceStore::Write(std::string_view key, const MemoryPreferenceStore::Value& value) {
    // The cache changes first, so reads see the new value even if the file refuses it, and a retry
    // picks up the latest value.
    _cache.Set(key, value);
    if (!_file) return false;
    ReportFlushProblem();
    // Older failed changes go first. If one still fails, this key joins the queue without being
    // tried; the set stores only keys, so repeated failures of one key take one entry.
    if (!RetryUnsaved()) {
        _unsaved.emplace(key);
        return false;
    }
    if (Upsert(key, value)) return true;
    _unsaved.emplace(key);
    return false;
}

bool SqlitePreferenceStore::Upsert(std::string_view key,
                                   const MemoryPreferenceStore::Value& value) {
    Bind(key, value);
    return Finish(_upsert, "store a preference");
}

bool SqlitePreferenceStore::Bind(std::string_view key, const MemoryPreferenceStore::Value& value) {
    // SQLite refuses to bind a statement that has been stepped and not reset, and WriteWholeCache
    // steps this one row after row.
    sqlite3_reset(_upsert);
    BindText(_upsert, 1, key);
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        BindText(_upsert, 2, "int");
        sqlite3_bind_int(_upsert, 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        BindText(_upsert, 2, "float");
        if (std::isnan(*f)) {
            sqlite3_bind_null(_upsert, 3);
        } else {
            sqlite3_bind_double(_upsert, 3, static_cast<double>(*f));
        }
    } else {
        BindText(_upsert, 2, "text");
        BindText(_upsert, 3, std::get<std::string>(value));
    }
    return true;
}

// Deleting a key that has no row also ends in SQLITE_DONE, so it counts as success.
bool SqlitePreferenceStore::Erase(std::string_view key) {
    BindText(_delete, 1, key);
    return Finish(_delete, "delete a preference");
}

// Replays a failed delete of everything before single keys; the other order would wipe the values
// just written.
bool SqlitePreferenceStore::RetryUnsaved() {
    if (_unsavedDeleteAll) {
        if (!Finish(_deleteAll, "delete all preferences")) return false;
        _unsavedDeleteAll = false;
        // Every key the cache holds now was set after the delete: all of them go to the file.
        for (const auto& [key, value] : _cache.All()) _unsaved.insert(key);
    }
    while (!_unsaved.empty()) {
        const std::string key = *_unsaved.begin();
        const auto found = _cache.All().find(key);
        // A key missing from the cache was deleted after it was queued or by the change that
        // failed, so its row is erased. The key leaves the queue only after success, so a failure
        // keeps it and the rest.
        if (!(found != _cache.All().end() ? Upsert(key, found->second) : Erase(key))) return false;
        _unsaved.erase(_unsaved.begin());
    }
    return true;
}

bool SqlitePreferenceStore::HasKey(std::string_view key) const {
    return _cache.HasKey(key);
}

std::int32_t SqlitePreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return _cache.GetInt(key, defaultValue);
}

float SqlitePreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    return _cache.GetFloat(key, defaultValue);
}

std::string SqlitePreferenceStore::GetString(std::string_view key,
                                             std::string_view defaultValue) const {
    return _cache.GetString(key, defaultValue);
}

bool SqlitePreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    return Write(key, value);
}

bool SqlitePreferenceStore::SetFloat(std::string_view key, float value) {
    return Write(key, value);
}

bool SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
    return Write(key, std::string(value));
}

bool SqlitePreferenceStore::DeleteKey(std::string_view key) {
    // Removed from the cache first, so that a later retry finds the key missing and deletes its
    // row.
    _cache.DeleteKey(key);
    if (!_file) return false;
    if (RetryUnsaved() && Erase(key)) return true;
    _unsaved.emplace(key);
    return false;
}

bool SqlitePreferenceStore::DeleteAll() {
    _cache.DeleteAll();
    if (!_file) return false;
    // Pending changes to single keys are pointless once everything goes. If the delete fails, the
    // flag set below makes RetryUnsaved repeat it before later changes.
    _unsaved.clear();
    if (Finish(_deleteAll, "delete all preferences")) {
        _unsavedDeleteAll = false;
        return true;
    }
    _unsavedDeleteAll = true;
    return false;
}

bool SqlitePreferenceStore::Save() {
    if (!_file) return false;
    ReportFlushProblem();
    if (!RetryUnsaved()) return false;
    // Every change is committed by now; the copy into the main file waits for the disk, so it
    // runs on the file's flushing thread, not the caller's.
    _file->FlushSoon();
    return true;
}

void SqlitePreferenceStore::ReportFlushProblem() {
    const std::string problem = _file->TakeFlushProblem();
    if (problem.empty()) return;
    ReportStorageError(_onError, std::string(WHAT) + " " + _path.string() + ": cannot flush (" +
                                     problem + "); the changes are kept in its log");
}

}  // namespace sg::platform
