// Rows with a journal of local changes, in one SQLite file.
#include "platform/cloud/couch/CouchLocalStore.h"

#include <sqlite3.h>

#include <random>
#include <system_error>

#include "platform/cloud/MemoryRowStore.h"
#include "platform/cloud/sqlite/SqliteCloudDatabase.h"
#include "platform/cloud/sqlite/SqliteRowStore.h"
#include "platform/storage/sqlite/SqliteFile.h"

namespace sg::platform {

namespace {

// Wraps a row store so that local writes also leave journal entries, which stay until the server
// is known to have them. Open loads the saved journal, known documents and state, then Reconcile
// journals rows that differ from the server's last values. Within a transaction, Put and the erase
// methods note old and new values in _touched; Commit turns these into numbered entries, commits
// them with the rows and hands them to the callback. Acknowledge later removes entries and stores
// the server's answers. Without a database handle the same steps run, but Run writes nothing.
constexpr const char* WHAT = "cloud database file";

// AUTOINCREMENT makes SQLite remember the highest seq in sqlite_sequence even after the rows are
// deleted. If entries 1 to 41 were all acknowledged, Load still continues with 42. A NULL base or
// value stands for a missing row.
constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS couch_journal (seq INTEGER PRIMARY KEY AUTOINCREMENT,"
    " doc TEXT NOT NULL, base TEXT, value TEXT);"
    "CREATE TABLE IF NOT EXISTS couch_docs (doc TEXT PRIMARY KEY NOT NULL, rev TEXT NOT NULL,"
    " value TEXT, applied TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS couch_state (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);";
// LIMIT 0 returns no rows, but preparing each query still fails if a table or column is absent.
constexpr const char* PROBE =
    "SELECT seq, doc, base, value FROM couch_journal LIMIT 0;"
    "SELECT doc, rev, value, applied FROM couch_docs LIMIT 0;"
    "SELECT key, value FROM couch_state LIMIT 0;";

// The order must match enum Statement: Load prepares SQL[i] into _statements[i], and Run picks a
// statement by its enum value.
constexpr const char* SQL[] = {
    "INSERT INTO couch_journal (seq, doc, base, value) VALUES (?1, ?2, ?3, ?4)",
    "DELETE FROM couch_journal WHERE seq = ?1",
    "INSERT OR REPLACE INTO couch_docs (doc, rev, value, applied) VALUES (?1, ?2, ?3, ?4)",
    "INSERT OR REPLACE INTO couch_state (key, value) VALUES (?1, ?2)",
};

// Keeps NULL (nullopt) apart from empty text, because a null value means a deleted row. SQLite may
// return a null pointer for zero-length data, hence the fallback to "".
std::optional<std::string> Column(sqlite3_stmt* stmt, int index) {
    if (sqlite3_column_type(stmt, index) == SQLITE_NULL) return std::nullopt;
    const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, index));
    return std::string(data ? data : "",
                       static_cast<std::size_t>(sqlite3_column_bytes(stmt, index)));
}

// Runs a query and hands each row to fn; throws RowStoreError when it fails.
template <class Fn>
void Query(sqlite3* db, const char* sql, Fn fn) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        throw RowStoreError(sqlite3_errmsg(db));
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) fn(stmt);
    sqlite3_finalize(stmt);
    // Rows read before an error have already reached fn, so a caller that catches this must
    // discard what it collected.
    if (rc != SQLITE_DONE) throw RowStoreError(sqlite3_errmsg(db));
}

// 16 hex digits of 4 bits each give a 64-bit random id.
std::string NewDeviceId() {
    std::random_device random;
    static constexpr char HEX[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 16; ++i) id += HEX[random() % 16];
    return id;
}

}  // namespace

// Returns a usable store in every handled failure: if the file cannot be opened, or its journal
// cannot be loaded, a memory store takes its place.
std::unique_ptr<CouchLocalStore> CouchLocalStore::Open(const std::filesystem::path& dataDirectory,
                                                       const StorageErrorSink& onError) {
    std::error_code ignored;  // an unusable directory is reported by Open with the real cause
    std::filesystem::create_directories(dataDirectory, ignored);
    const auto path = dataDirectory / SqliteCloudDatabase::FILE_NAME;
    const std::string create = std::string(SqliteRowStore::SCHEMA) + SCHEMA;
    const std::string probe = std::string(SqliteRowStore::PROBE) + PROBE;
    SqliteSchema schema = SqliteRowStore::Schema();  // the same file, mark and format
    schema.create = create;
    schema.probe = probe;
    std::unique_ptr<CouchLocalStore> store;
    if (auto file = SqliteFile::Open(path, WHAT, schema, onError)) {
        // The journal tables use the rows' own connection, so rows and journal commit together.
        sqlite3* handle = file->Handle();
        std::string problem;
        // The handle was read before file is moved away here. The new store only borrows it, so it
        // is valid just as long as the row store keeps the connection open.
        if (auto rows = SqliteRowStore::Create(std::move(file), &problem)) {
            store.reset(new CouchLocalStore(std::move(rows), handle));
        } else {
            ReportStorageError(onError, std::string(WHAT) + " " + path.string() +
                                            " cannot be used (" + problem +
                                            "); keeping changes in memory only");
        }
    }
    if (!store) store.reset(new CouchLocalStore(std::make_unique<MemoryRowStore>(), nullptr));
    try {
        store->Load();
    } catch (const std::exception& e) {
        ReportStorageError(onError, std::string(WHAT) + " " + path.string() +
                                        ": the cloud journal cannot be read (" + e.what() +
                                        "); keeping changes in memory only");
        // Starts over with a new object, because a failed Load may have filled some of the start
        // fields already.
        store.reset(new CouchLocalStore(std::make_unique<MemoryRowStore>(), nullptr));
        store->Load();
    }
    return store;
}

CouchLocalStore::CouchLocalStore(std::unique_ptr<IRowStore> inner, sqlite3* db)
    : _inner(std::move(inner)), _db(db) {}

CouchLocalStore::~CouchLocalStore() {
    // Runs before the members are destroyed, so the statements are gone before _inner gives up the
    // connection. Entries that were not prepared are null, which sqlite3_finalize ignores.
    for (sqlite3_stmt* stmt : _statements) sqlite3_finalize(stmt);
}

void CouchLocalStore::Load() {
    if (_db) {
        for (int i = 0; i < STATEMENT_COUNT; ++i)
            if (sqlite3_prepare_v3(_db, SQL[i], -1, SQLITE_PREPARE_PERSISTENT, &_statements[i],
                                   nullptr) != SQLITE_OK)
                throw RowStoreError(sqlite3_errmsg(_db));
        // The order matters further down, where the last entry of a document decides its game
        // base.
        Query(_db, "SELECT seq, doc, base, value FROM couch_journal ORDER BY seq",
              [&](sqlite3_stmt* s) {
                  _startJournal.push_back(
                      {sqlite3_column_int64(s, 0), *Column(s, 1), Column(s, 2), Column(s, 3)});
              });
        Query(_db, "SELECT doc, rev, value, applied FROM couch_docs", [&](sqlite3_stmt* s) {
            _startKnown[*Column(s, 0)] = KnownDoc{*Column(s, 1), Column(s, 2), *Column(s, 3)};
        });
        Query(_db, "SELECT key, value FROM couch_state", [&](sqlite3_stmt* s) {
            const std::string key = *Column(s, 0);
            if (key == "since") _startSince = *Column(s, 1);
            if (key == "device") _deviceId = *Column(s, 1);
        });
        // Numbers are never used twice, even once the journal is empty: the server remembers
        // the last one of this device it holds in each document.
        Query(_db,
              "SELECT MAX(COALESCE((SELECT MAX(seq) FROM couch_journal), 0),"
              " COALESCE((SELECT seq FROM sqlite_sequence WHERE name = 'couch_journal'), 0))",
              [&](sqlite3_stmt* s) { _nextSeq = sqlite3_column_int64(s, 0) + 1; });
    }
    // Two entries for one document, with values 1 and then 2, give a pending count of 2 and a game
    // base of 2.
    for (const JournalEntry& entry : _startJournal) {
        ++_pending[entry.doc];
        _gameBase[entry.doc] = entry.value;
    }
    // Only a store without a saved id gets a new one. In memory nothing is written, so that id
    // lasts for the session.
    if (_deviceId.empty()) {
        _deviceId = NewDeviceId();
        _inner->Begin(true);
        SaveState("device", _deviceId);
        _inner->Commit();
    }
    // Must come last: it needs the prepared statements, the next number, the known documents and
    // the pending counts.
    Reconcile();
}

// Rows changed while the game ran without the server (or before it was first set up) have no
// journal entry: every row that differs from what the server last had, and every document the
// server has that is gone here, is journaled now, so the server catches up with this device.
void CouchLocalStore::Reconcile() {
    std::map<std::string, std::string> rows;
    // ForEachBelow does not report the node it starts from, so the root row is fetched separately.
    if (auto root = _inner->Get("")) rows[""] = *root;
    _inner->ForEachBelow("", [&](const std::string& path, std::string_view json) {
        rows[path] = std::string(json);
    });
    std::vector<std::pair<std::string, Touched>> changes;
    for (const auto& [path, json] : rows) {
        // A change of this row is already waiting in the journal.
        if (_pending.count(path)) continue;
        auto known = _startKnown.find(path);
        // If the server had 5 and the row is 7, the entry gets base 5 and value 7. A document that
        // the server does not know, or has as deleted, gives a null base.
        std::optional<std::string> base;
        if (known != _startKnown.end()) base = known->second.value;
        if (base == json) continue;
        changes.push_back({path, Touched{base, json}});
    }
    for (const auto& [doc, known] : _startKnown)
        if (known.value && !rows.count(doc) && !_pending.count(doc))
            changes.push_back({doc, Touched{known.value, std::nullopt}});
    // emplace leaves the bases that Load took from the journal alone and fills in only the missing
    // ones.
    for (const auto& [path, json] : rows) _gameBase.emplace(path, json);
    if (changes.empty()) return;
    // Uses _inner directly, so the callback does not fire; these entries join _startJournal
    // instead.
    _inner->Begin(true);
    std::vector<JournalEntry> added;
    try {
        added = Journal(changes);
        _inner->Commit();
    } catch (...) {
        _inner->Rollback();
        // If Journal itself threw, added is still empty and Journal has already put the counter
        // back.
        Unpend(added);
        throw;
    }
    for (JournalEntry& entry : added) _startJournal.push_back(std::move(entry));
}

int CouchLocalStore::Pending(const std::string& doc) const {
    auto it = _pending.find(doc);
    return it == _pending.end() ? 0 : it->second;
}

// texts[i] is bound to parameter i + 1, and nullopt becomes NULL. Numbers arrive as text too:
// SQLite converts "42" to an integer for the seq column, both when storing and when comparing.
void CouchLocalStore::Run(Statement which, const std::vector<std::optional<std::string>>& texts) {
    if (!_db) return;
    sqlite3_stmt* stmt = _statements[which];
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        if (texts[i])
            sqlite3_bind_text(stmt, index, texts[i]->data(), static_cast<int>(texts[i]->size()),
                              SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(stmt, index);
    }
    const int rc = sqlite3_step(stmt);
    // Reset even after a failure, so that the statement can be used again and does not hold the
    // transaction open.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc != SQLITE_DONE) throw RowStoreError(sqlite3_errmsg(_db));
}

void CouchLocalStore::SaveState(const std::string& key, const std::string& value) {
    Run(STATE_PUT, {key, value});
}

// Adds entries within the open transaction. On failure nothing is counted as pending.
std::vector<JournalEntry> CouchLocalStore::Journal(
    const std::vector<std::pair<std::string, Touched>>& changes) {
    std::vector<JournalEntry> added;
    const std::int64_t firstSeq = _nextSeq;
    try {
        for (const auto& [doc, touched] : changes) {
            JournalEntry entry{_nextSeq, doc, touched.before, touched.after};
            Run(JOURNAL_ADD, {std::to_string(entry.seq), entry.doc, entry.base, entry.value});
            ++_nextSeq;
            added.push_back(std::move(entry));
        }
    } catch (...) {
        // Gives the numbers back. Rows inserted so far are left to the rollback of the surrounding
        // transaction.
        _nextSeq = firstSeq;
        throw;
    }
    // Counted only once all inserts have succeeded.
    for (const JournalEntry& entry : added) ++_pending[entry.doc];
    return added;
}

// Undoes the counting of Journal after a failed commit. Numbers are reused only if these entries
// were the last ones given out: for entries 7 to 9 and _nextSeq 10, it goes back to 7.
void CouchLocalStore::Unpend(const std::vector<JournalEntry>& entries) {
    for (const JournalEntry& entry : entries)
        if (--_pending[entry.doc] <= 0) _pending.erase(entry.doc);
    if (!entries.empty() && entries.back().seq + 1 == _nextSeq) _nextSeq = entries.front().seq;
}

void CouchLocalStore::Begin(bool forWriting) {
    _inner->Begin(forWriting);
    _writing = forWriting;
    _touched.clear();
}

void CouchLocalStore::Commit() {
    std::vector<JournalEntry> added;
    if (_writing && _journaling && !_touched.empty()) {
        std::vector<std::pair<std::string, Touched>> changes;
        for (auto& [path, touched] : _touched) {
            // The base is what the game last saw, not what the row held. If the game saw 5, the
            // server then changed the row to 6 and the game writes 7, the entry has base 5 and
            // value 7.
            auto known = _gameBase.find(path);
            Touched change{known != _gameBase.end() ? known->second : touched.before,
                           touched.after};
            // Rewriting a row with the value it had changes nothing the server must hear of.
            if (touched.before == touched.after && change.before == change.after) continue;
            // A write that leaves the row as it was still gets here if the game's base differs:
            // the game saw 5, the server made it 6, and the game now writes 6.
            changes.push_back({path, std::move(change)});
        }
        added = Journal(changes);
    }
    try {
        _inner->Commit();
    } catch (...) {
        Unpend(added);
        throw;
    }
    // Moves the bases only after the commit has succeeded. Changes applied with journaling off
    // leave them alone until SetGameBases is called.
    if (_writing && _journaling)
        for (auto& [path, touched] : _touched) _gameBase[path] = touched.after;
    _touched.clear();
    // Called after the commit, so the receiver sees no entry that could still be rolled back.
    if (!added.empty() && _onJournaled) _onJournaled(std::move(added));
}

// Entries are made only in Commit, so forgetting _touched is enough here; the bases have not moved
// yet.
void CouchLocalStore::Rollback() noexcept {
    _inner->Rollback();
    _touched.clear();
}

std::optional<std::string> CouchLocalStore::Get(const std::string& path) {
    return _inner->Get(path);
}

void CouchLocalStore::ForEachBelow(const std::string& path, const RowVisitor& visit) {
    _inner->ForEachBelow(path, visit);
}

// The store supplies the paths and the snapshot supplies the values. A stored row that the
// snapshot lacks gets a null base, meaning that the game saw no value there.
void CouchLocalStore::SetGameBases(const std::vector<DataSnapshot>& seen) {
    for (const DataSnapshot& snapshot : seen) {
        const std::string& base = snapshot.Path().ToString();
        std::vector<std::string> rows;
        _inner->Begin(false);
        try {
            if (_inner->Get(base)) rows.push_back(base);
            _inner->ForEachBelow(
                base, [&](const std::string& row, std::string_view) { rows.push_back(row); });
            _inner->Commit();
        } catch (...) {
            _inner->Rollback();
            continue;  // nothing learnt; the bases stay as they were
        }
        for (const std::string& row : rows) {
            // For base "a/b" and row "a/b/c", substr(4) leaves "c". An empty base has no separator
            // to skip, so the whole path is kept.
            const DataSnapshot node = row == base ? snapshot
                                                  : snapshot.Child(std::string_view(row).substr(
                                                        base.empty() ? 0 : base.size() + 1));
            _gameBase[row] = node.Exists() ? std::optional(node.GetRawJsonValue()) : std::nullopt;
        }
    }
}

// Must run before the row is changed, since it reads the old value. Later touches replace only
// after: writing 2 and then 3 over 1 leaves before 1 and after 3.
void CouchLocalStore::Touch(const std::string& path, std::optional<std::string> after) {
    for (auto& [touchedPath, touched] : _touched) {
        if (touchedPath == path) {
            touched.after = std::move(after);
            return;
        }
    }
    _touched.push_back({path, Touched{_inner->Get(path), std::move(after)}});
}

void CouchLocalStore::Put(const std::string& path, std::string_view json) {
    if (_journaling) Touch(path, std::string(json));
    _inner->Put(path, json);
}

void CouchLocalStore::Erase(const std::string& path) {
    // Erasing a missing row is not a change. A row both added and erased in one transaction ends
    // with before and after null, and Commit skips it unless the game's base has a value.
    if (_journaling && _inner->Get(path)) Touch(path, std::nullopt);
    _inner->Erase(path);
}

void CouchLocalStore::EraseBelow(const std::string& path) {
    if (_journaling) {
        // Paths are gathered first, so that Touch does not read the store in the middle of the
        // walk. The row at path itself is not included.
        std::vector<std::string> below;
        _inner->ForEachBelow(
            path, [&](const std::string& row, std::string_view) { below.push_back(row); });
        for (const std::string& row : below) Touch(row, std::nullopt);
    }
    _inner->EraseBelow(path);
}

// Not journaled: the row set aside stays a local matter.
void CouchLocalStore::PutAside(const std::string& path, std::string_view json,
                               const std::string& reason) {
    _inner->PutAside(path, json, reason);
}

void CouchLocalStore::Acknowledge(
    const std::vector<JournalEntry>& sent, const std::map<std::string, KnownDoc>& docs,
    const std::map<std::string, std::optional<std::string>>& rowValues) {
    _inner->Begin(true);
    try {
        // Deletes by number, so a newer entry for the same document, made while this one was being
        // sent, stays in the journal.
        for (const JournalEntry& entry : sent) Run(JOURNAL_DROP, {std::to_string(entry.seq)});
        for (const auto& [doc, known] : docs)
            Run(DOC_PUT, {doc, known.rev, known.value, known.applied});
        // Writes through _inner, bypassing Touch, so merged values are not journaled as local
        // changes and do not move the game's bases.
        for (const auto& [doc, value] : rowValues) {
            if (value)
                _inner->Put(doc, *value);
            else
                _inner->Erase(doc);
        }
        _inner->Commit();
    } catch (...) {
        _inner->Rollback();
        throw;
    }
    // Lowered only after the commit, so a failure leaves the entries pending. With two pending and
    // one sent, Pending then returns 1.
    for (const JournalEntry& entry : sent)
        if (--_pending[entry.doc] <= 0) _pending.erase(entry.doc);
}

void CouchLocalStore::SaveKnown(const std::map<std::string, KnownDoc>& docs,
                                const std::string& since) {
    // One transaction for both, so the saved feed position cannot get ahead of the documents it
    // covers. An empty since keeps the old position.
    _inner->Begin(true);
    try {
        for (const auto& [doc, known] : docs)
            Run(DOC_PUT, {doc, known.rev, known.value, known.applied});
        if (!since.empty()) SaveState("since", since);
        _inner->Commit();
    } catch (...) {
        _inner->Rollback();
        throw;
    }
}

}  // namespace sg::platform
