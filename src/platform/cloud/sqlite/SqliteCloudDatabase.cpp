// Opening the cloud database file, with the in-memory fallback.
#include "platform/cloud/sqlite/SqliteCloudDatabase.h"

#include <system_error>

#include "platform/cloud/MemoryRowStore.h"
#include "platform/cloud/sqlite/SqliteRowStore.h"
#include "platform/storage/sqlite/SqliteFile.h"

namespace sg::platform {

namespace {

constexpr const char* WHAT = "cloud database file";

std::unique_ptr<IRowStore> OpenRows(const std::filesystem::path& dataDirectory,
                                    const StorageErrorSink& onError) {
    std::error_code ignored;  // an unusable directory is reported by Open with the real cause
    std::filesystem::create_directories(dataDirectory, ignored);
    const auto path = dataDirectory / SqliteCloudDatabase::FILE_NAME;
    auto file = SqliteFile::Open(path, WHAT, SqliteRowStore::Schema(), onError);
    if (!file) {
        // A file that cannot be written (read-only, full disk, a newer format) may still be read:
        // the player then plays on with their own progress, kept in memory for the session.
        auto memory = std::make_unique<MemoryRowStore>();
        std::error_code ec;
        if (std::filesystem::exists(path, ec))
            if (auto readable = SqliteFile::OpenForReading(path, SqliteRowStore::Schema()))
                if (!SqliteRowStore::CopyRows(*readable, *memory))
                    memory = std::make_unique<MemoryRowStore>();
        return memory;
    }
    std::string problem;
    if (auto rows = SqliteRowStore::Create(std::move(file), &problem)) return rows;
    ReportStorageError(onError, std::string(WHAT) + " " + path.string() + " cannot be used (" +
                                    problem + "); keeping changes in memory only");
    return std::make_unique<MemoryRowStore>();
}

}  // namespace

SqliteCloudDatabase::SqliteCloudDatabase(const std::filesystem::path& dataDirectory,
                                         StorageErrorSink onError, Threading threading)
    : NodeDatabase(OpenRows(dataDirectory, onError), threading, onError),
      _path(dataDirectory / FILE_NAME) {
    _persistent = dynamic_cast<SqliteRowStore*>(&Rows()) != nullptr;
}

SqliteCloudDatabase::~SqliteCloudDatabase() = default;

}  // namespace sg::platform
