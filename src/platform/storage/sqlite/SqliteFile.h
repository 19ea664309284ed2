// An SQLite database file opened for crash-safe writes, with bad files moved aside, not
// overwritten.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/StorageErrorSink.h"

struct sqlite3;

namespace sg::platform {

// Opening runs these steps on the file: WAL journal with synchronous=NORMAL (every committed
// transaction survives a crash of the process; a power cut can lose the last few but never
// corrupts the file), a quick integrity check, the caller's schema statements and the caller's
// probe query (which proves the tables have the expected columns).
//
// When a step says the file is not a database, is corrupt or holds tables of another shape, the
// file (and its write-ahead log) is renamed to "<name>.corrupt-<UTC timestamp>", one line is
// reported, and a fresh database is made in its place. Failures that say nothing about the file's
// contents (locked by another process, no permission, disk error) leave the file untouched; Open
// then answers null and the caller carries on without the file.
class SqliteFile {
public:
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    // what: a short name for reports ("preferences file").
    [[nodiscard]] static std::unique_ptr<SqliteFile> Open(const std::filesystem::path& path,
                                                          std::string_view what,
                                                          std::string_view schemaSql,
                                                          std::string_view probeSql,
                                                          const StorageErrorSink& onError);

    // Renames a bad file and its write-ahead log out of the way; never replaces an existing file.
    // Answers the new path of the file, or nullopt with a reason.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path,
                                                          std::string* error);

    [[nodiscard]] sqlite3* Handle() const { return _db; }
    [[nodiscard]] const std::filesystem::path& Path() const { return _path; }

    // Copies everything in the write-ahead log into the main file and syncs both.
    bool Checkpoint(std::string* error);

private:
    SqliteFile(sqlite3* db, std::filesystem::path path) : _db(db), _path(std::move(path)) {}

    sqlite3* _db;
    std::filesystem::path _path;
};

}  // namespace sg::platform
