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
// memory for the session (IsPersistent() is false); the reason has been reported.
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

private:
    std::filesystem::path _path;
    bool _persistent = false;
};

}  // namespace sg::platform
