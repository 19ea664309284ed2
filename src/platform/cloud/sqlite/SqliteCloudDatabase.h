// The embedded cloud database: the node tree in an SQLite file in the data directory, with disk
// work on a worker thread.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/cloud/NodeDatabase.h"

namespace sg::platform {

// One row per written node (see NodeStore), every write its own committed transaction in WAL
// mode: a write whose task has completed survives the process being killed at any moment, and a
// node is never seen half-written. The file is opened through SqliteFile, so a damaged or foreign
// file is moved aside as "<name>.corrupt-<UTC stamp>" with one reported line and a fresh
// database takes its place. When the file cannot be used at all the database keeps working in
// memory for the session (IsPersistent() is false); the reason has been reported. When the
// memory then holds all the file had (it was read whole, or there was none), TryFileAgain opens
// the file again (a full disk that has room now) and moves the session's rows into it.
class SqliteCloudDatabase final : public NodeDatabase {
public:
    static constexpr std::string_view FILE_NAME = "cloud.sqlite";

    // Opens (or creates) dataDirectory/FILE_NAME, creating the directory when it is missing.
    // Inline threading runs every operation at once on the caller's thread (outcomes still come
    // with the next Pump), so a run stepped faster than real time gets its outcomes on the same
    // frames every time rather than whenever the worker happens to finish.
    explicit SqliteCloudDatabase(const std::filesystem::path& dataDirectory,
                                 StorageErrorSink onError = {},
                                 Threading threading = Threading::Worker);
    ~SqliteCloudDatabase() override;

    [[nodiscard]] bool IsPersistent() const { return _persistent; }
    [[nodiscard]] const std::filesystem::path& FilePath() const { return _path; }

    // Whether a session kept in memory may still reach the file (see TryFileAgain).
    [[nodiscard]] bool CanTryFileAgain() const;
    // Starts one attempt, in the order of the operations, to open the file and replace its
    // content with the session's rows in one transaction; later operations then go to the file.
    // IsPersistent() turns true at the Pump that delivers a successful attempt. A failed attempt
    // says nothing (it is made again every few seconds on a full disk). Main thread only.
    void TryFileAgain();

private:
    class FallbackRows;
    static std::unique_ptr<IRowStore> OpenRows(const std::filesystem::path& dataDirectory,
                                               const StorageErrorSink& onError);

    std::filesystem::path _path;
    StorageErrorSink _onError;
    bool _persistent = false;
    FallbackRows* _fallback = nullptr;  // owned by the node database, used on its worker
    bool _attemptPending = false;
};

}  // namespace sg::platform
