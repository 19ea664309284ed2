// The embedded SQLite store under the CouchDB backend: the node rows, plus the journal of local
// changes not yet on the server and what the server last said of each document.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/cloud/DataSnapshot.h"
#include "platform/cloud/IRowStore.h"
#include "platform/storage/StorageErrorSink.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sg::platform {

// One local change of one document (a row of the node store). value null: the row was deleted.
// base is the row's value the change was made from, as far as the game has seen it: its own last
// write of the row, or what it last took in (see CouchCloudDatabase for why this matters).
struct JournalEntry {
    std::int64_t seq = 0;
    std::string doc;
    std::optional<std::string> base;
    std::optional<std::string> value;
};

// What the server last answered for a document: its revision, its value (null: deleted) and
// which journal entries of which device it holds (JSON object: device id -> last seq).
struct KnownDoc {
    std::string rev;
    std::optional<std::string> value;
    std::string applied = "{}";
};

// The rows live in the same cloud.sqlite as with the embedded backend (tables nodes and
// damaged_nodes, untouched in meaning), so switching the server on or off never hides progress.
// Three more tables belong to the server backend:
//   couch_journal(seq, doc, base, value)  local changes in the order made, until the server
//                                         has them; written in the same transaction as the rows
//   couch_docs(doc, rev, value, applied)  the server's revision and value of each document
//   couch_state(key, value)               the changes feed position and this device's id
//
// Local writes (the node store's Put/Erase within a transaction) add journal entries when the
// transaction commits; changes that came from the server are applied with journaling off.
// Used on the database worker only, like every row store.
class CouchLocalStore final : public IRowStore {
public:
    using Journaled = std::function<void(std::vector<JournalEntry>)>;

    // Opens dataDirectory/cloud.sqlite; when the file cannot be used (reported), everything is
    // kept in memory for the session.
    static std::unique_ptr<CouchLocalStore> Open(const std::filesystem::path& dataDirectory,
                                                 const StorageErrorSink& onError);
    ~CouchLocalStore() override;

    [[nodiscard]] bool IsPersistent() const { return _db != nullptr; }

    // What the sync engine starts from: the journal (after adding every row changed while the
    // server backend was off, see Reconcile), the known documents, the feed position, the id.
    [[nodiscard]] std::vector<JournalEntry> TakeStartJournal() { return std::move(_startJournal); }
    [[nodiscard]] std::map<std::string, KnownDoc> TakeStartKnown() {
        return std::move(_startKnown);
    }
    [[nodiscard]] const std::string& StartSince() const { return _startSince; }
    [[nodiscard]] const std::string& DeviceId() const { return _deviceId; }

    // Called on the worker after each commit that journaled changes.
    void OnJournaled(Journaled fn) { _onJournaled = std::move(fn); }
    // Off while a change from the server is applied.
    void SetJournaling(bool on) { _journaling = on; }
    // The game has taken these values into its copy (see CouchCloudDatabase::Pump): the rows at
    // or below each snapshot's node become the base of the game's next writes of them.
    void SetGameBases(const std::vector<DataSnapshot>& seen);
    [[nodiscard]] int Pending(const std::string& doc) const;

    // The server has the entries (seqs) and these documents now; rowValues, when set, replaces
    // the row of a document as one transaction with it (the merged value of a sent change).
    void Acknowledge(const std::vector<JournalEntry>& sent,
                     const std::map<std::string, KnownDoc>& docs,
                     const std::map<std::string, std::optional<std::string>>& rowValues);
    void SaveKnown(const std::map<std::string, KnownDoc>& docs, const std::string& since);

    // IRowStore
    void Begin(bool forWriting) override;
    void Commit() override;
    void Rollback() noexcept override;
    [[nodiscard]] std::optional<std::string> Get(const std::string& path) override;
    void ForEachBelow(const std::string& path, const RowVisitor& visit) override;
    void Put(const std::string& path, std::string_view json) override;
    void Erase(const std::string& path) override;
    void EraseBelow(const std::string& path) override;
    void PutAside(const std::string& path, std::string_view json,
                  const std::string& reason) override;
    [[nodiscard]] std::string AsideLocation() const override { return _inner->AsideLocation(); }

private:
    enum Statement { JOURNAL_ADD, JOURNAL_DROP, DOC_PUT, STATE_PUT, STATEMENT_COUNT };
    struct Touched {
        std::optional<std::string> before;
        std::optional<std::string> after;
    };

    CouchLocalStore(std::unique_ptr<IRowStore> inner, sqlite3* db);
    void Load();
    void Reconcile();
    void Touch(const std::string& path, std::optional<std::string> after);
    void Run(Statement which, const std::vector<std::optional<std::string>>& texts);
    void SaveState(const std::string& key, const std::string& value);
    std::vector<JournalEntry> Journal(const std::vector<std::pair<std::string, Touched>>& changes);
    void Unpend(const std::vector<JournalEntry>& entries);

    std::unique_ptr<IRowStore> _inner;
    sqlite3* _db = nullptr;  // the rows' connection; null when everything is kept in memory
    sqlite3_stmt* _statements[STATEMENT_COUNT] = {};

    bool _journaling = true;
    bool _writing = false;
    std::vector<std::pair<std::string, Touched>>
        _touched;  // this transaction, in first-touch order
    std::map<std::string, std::optional<std::string>> _gameBase;
    std::map<std::string, int> _pending;
    std::int64_t _nextSeq = 1;
    Journaled _onJournaled;

    std::vector<JournalEntry> _startJournal;
    std::map<std::string, KnownDoc> _startKnown;
    std::string _startSince;
    std::string _deviceId;
};

}  // namespace sg::platform
