// Preference store kept in an SQLite file in the data directory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/storage/IPreferenceStore.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/storage/StorageErrorSink.h"
#include "platform/storage/sqlite/SqliteFile.h"

struct sqlite3_stmt;

namespace sg::platform {

// Every setter and delete is its own committed transaction, so whatever a setter reported as
// stored is still there after the process is killed at any moment. Save() additionally has the
// write-ahead log moved into the main file and synced, for power cuts: that copy waits for the
// disk, so it runs on the file's flushing thread (see SqliteFile) and Save() returns once every
// change is committed; a copy that fails is reported at the next write or Save (the changes stay
// in the log, where the next opening finds them).
//
// Reads come from an in-memory copy loaded at start, so they cost no disk access. The copy assumes
// this process is the only writer of the file while the store is open.
//
// A missing file is created. A file that is not a database, or is corrupt, is moved aside (see
// SqliteFile) and the store starts empty. When the file cannot be used at all (no permission, disk
// error, locked) the store still works for this session in memory, and its setters answer false.
class SqlitePreferenceStore final : public IPreferenceStore {
public:
    static constexpr std::string_view FILE_NAME = "preferences.sqlite";
    // The file's SQLite application_id: "SGPF" (format 1).
    static constexpr std::int32_t APPLICATION_ID = 0x53475046;

    // Opens (or creates) dataDirectory/FILE_NAME, creating the directory when it is missing.
    explicit SqlitePreferenceStore(const std::filesystem::path& dataDirectory,
                                   StorageErrorSink onError = {});
    ~SqlitePreferenceStore() override;

    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    // True when changes go to the file; false when the store fell back to memory only.
    [[nodiscard]] bool IsPersistent() const { return _file != nullptr; }
    // For a store that fell back to memory: opens the file again and writes the whole cache
    // into it, in one transaction, so the session's changes are kept once the disk has room
    // again. Only done when the cache holds the file's whole content (the file was read at
    // start, or there was none): a file that could not be read is never written over. True
    // when the store is persistent afterwards; a failed attempt is not reported.
    bool TryFileAgain();
    // Whether TryFileAgain may still succeed.
    [[nodiscard]] bool CanTryFileAgain() const { return _file != nullptr || _cacheHoldsFile; }
    // Writes to the file that failed since the store was opened (a full disk, say). A failed
    // change stays in memory and is written again before the next write and at Save(), so it
    // reaches the file once the disk takes it.
    [[nodiscard]] std::uint64_t FailedWrites() const { return _failedWrites; }
    [[nodiscard]] bool HasUnsavedChanges() const { return !_unsaved.empty() || _unsavedDeleteAll; }
    [[nodiscard]] const std::filesystem::path& FilePath() const { return _path; }
    // Waits until the flushes asked for so far have run (tests; never during play).
    void WaitForFlushes() {
        if (_file) _file->WaitForFlushes();
    }

    [[nodiscard]] bool HasKey(std::string_view key) const override;
    [[nodiscard]] std::int32_t GetInt(std::string_view key,
                                      std::int32_t defaultValue = 0) const override;
    [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    [[nodiscard]] std::string GetString(std::string_view key,
                                        std::string_view defaultValue = {}) const override;

    bool SetInt(std::string_view key, std::int32_t value) override;
    bool SetFloat(std::string_view key, float value) override;
    bool SetString(std::string_view key, std::string_view value) override;
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;
    bool Save() override;

private:
    bool Prepare();
    bool Load();
    bool Bind(std::string_view key, const MemoryPreferenceStore::Value& value);
    bool WriteWholeCache();
    bool Write(std::string_view key, const MemoryPreferenceStore::Value& value);
    bool Upsert(std::string_view key, const MemoryPreferenceStore::Value& value);
    bool Erase(std::string_view key);
    // Writes the changes that failed before, from the cache; false when one still fails.
    bool RetryUnsaved();
    // Reports what the flushing thread could not do, on the caller's thread.
    void ReportFlushProblem();
    bool Finish(sqlite3_stmt* stmt, std::string_view action);
    void FinalizeStatements();

    std::filesystem::path _path;
    StorageErrorSink _onError;
    MemoryPreferenceStore _cache;
    std::unique_ptr<SqliteFile> _file;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
    bool _lastWriteFailed = false;
    std::uint64_t _failedWrites = 0;
    std::set<std::string, std::less<>> _unsaved;  // keys whose last write or delete failed
    bool _unsavedDeleteAll = false;
    bool _cacheHoldsFile = false;  // in memory only, with the file's whole content in the cache
};

}  // namespace sg::platform
