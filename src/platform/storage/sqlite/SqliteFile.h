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

// Flushing: commits go to the write-ahead log without waiting for the disk (synchronous=NORMAL),
// which is all a crash of the process needs. Moving the log into the main file (a checkpoint)
// is what waits for the disk, with an fdatasync of each; SQLite would do it inside whichever
// commit pushes the log past 1,000 pages, on the committing thread. Here the file has its own
// flushing thread with its own connection instead: a commit that grows the log that far, or a
// call of FlushSoon, wakes it, and it copies the log into the file while the owner goes on
// writing (a passive checkpoint never holds the writer's lock, so no commit ever waits for it).
// The thread starts at the first flush and ends with the file; the last connection to close
// moves whatever is left into the file, as SQLite always does.
//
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

    // Asks the flushing thread to copy the log into the main file; returns at once. Any thread
    // may ask (the owner's commits do, from the thread they run on).
    void FlushSoon();
    // Waits until the flushes asked for so far have run (tests; never the game's frame).
    void WaitForFlushes();
    // Flushes that have run to their end, and the last flush problem not yet taken (one line,
    // empty when there is none): the owner reports it from its own thread.
    [[nodiscard]] std::uint64_t FlushesDone() const;
    [[nodiscard]] std::string TakeFlushProblem();

private:
    struct Flusher;
    SqliteFile(sqlite3* db, std::filesystem::path path);
    void WatchLog();
    static std::unique_ptr<SqliteFile> OpenForReading(
        const std::filesystem::path& path, const SqliteSchema& schema,
        sqlite3* (*open)(const std::filesystem::path&));

    sqlite3* _db;
    std::filesystem::path _path;
    std::unique_ptr<Flusher> _flusher;  // null for a file opened for reading only
};

}  // namespace sg::platform
