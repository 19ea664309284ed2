// An SQLite database file opened for crash-safe writes, with bad files moved aside, not
// overwritten.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/StorageErrorSink.h"

struct sqlite3;

namespace sg::platform {

// What a file of the game holds and how it is marked as the game's own. SQLite keeps two numbers
// in the file's header for this: application_id says which program the file belongs to, and
// user_version which format of that program's tables it holds.
struct SqliteSchema {
    std::int32_t applicationId = 0;  // the mark of this kind of file
    std::int32_t version = 1;        // the current format
    std::string_view create;         // makes the current tables ("CREATE TABLE IF NOT EXISTS ...")
    std::string_view probe;          // a query that proves the tables have the expected columns
    // The tables of the first format. A file without a mark that holds only these is taken for
    // one the game wrote before it marked its files, and is marked at version 1.
    std::vector<std::string_view> firstTables;
    // upgrades[n - 1] takes the tables from format n to n + 1; all of them run in one
    // transaction together with the new user_version.
    std::vector<std::string_view> upgrades;
};

// Opening runs these steps on the file: a check of the mark (a database of another program, or
// a file with tables the game does not make, is foreign and set aside like a damaged one; a file
// of a newer format is left alone), WAL journal with synchronous=NORMAL (every committed
// transaction survives a crash of the process; a power cut can lose the last few but never
// corrupts the file), a quick integrity check, the upgrades from the file's format to the current
// one, the schema statements, the mark, and the probe query.
//
// When a step says the file is not a database, is corrupt, is foreign or holds tables of another
// shape, the file (and its write-ahead log) is renamed to "<name>.corrupt-<UTC timestamp>", one
// line is reported, and a fresh database is made in its place. Failures that say nothing about
// the file's contents (read-only, locked by another process, no permission, disk full or I/O
// error, a newer format) leave the file untouched; Open then answers null with one reported line
// and the caller carries on without the file.
class SqliteFile {
public:
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    // what: a short name for reports ("preferences file").
    [[nodiscard]] static std::unique_ptr<SqliteFile> Open(const std::filesystem::path& path,
                                                          std::string_view what,
                                                          const SqliteSchema& schema,
                                                          const StorageErrorSink& onError);

    // Opens an existing file of this schema for reading only (its format must be the current
    // one): what a read-only file, or one on a full disk, still offers. Null when it cannot be
    // read whole; nothing is reported. On a full disk a file whose write-ahead log still holds
    // changes cannot be read whole (its shared index cannot be made), so it reads as null.
    [[nodiscard]] static std::unique_ptr<SqliteFile> OpenForReading(
        const std::filesystem::path& path, const SqliteSchema& schema);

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
    static std::unique_ptr<SqliteFile> OpenForReading(
        const std::filesystem::path& path, const SqliteSchema& schema,
        sqlite3* (*open)(const std::filesystem::path&));

    sqlite3* _db;
    std::filesystem::path _path;
};

}  // namespace sg::platform
