// Opening the cloud database file, with the in-memory fallback and the way back to the file.
#include "platform/cloud/sqlite/SqliteCloudDatabase.h"

#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/cloud/MemoryRowStore.h"
#include "platform/cloud/sqlite/SqliteRowStore.h"
#include "platform/storage/sqlite/SqliteFile.h"

namespace sg::platform {

namespace {

// Chooses where the cloud node tree lives and hands that choice to NodeDatabase. OpenRows tries
// the SQLite file first and falls back to a MemoryRowStore, so the base class gets a usable store
// either way. The constructor then looks at which store it was given to set what IsPersistent()
// answers.
constexpr const char* WHAT = "cloud database file";

}  // namespace

// The rows of a session whose file could not be opened. They live in memory until MoveToFile
// manages to open the file: then the whole memory content replaces the file's, in one
// transaction, and every later operation goes to the file. Only made when the memory holds the
// file's whole content (the file was read at start, or there was none), so the file is never
// written over with less than it had. Used by the database's worker only, like any row store.
class SqliteCloudDatabase::FallbackRows final : public IRowStore {
public:
    explicit FallbackRows(std::unique_ptr<MemoryRowStore> memory)
        : _memory(std::move(memory)), _current(_memory.get()) {}

    void Begin(bool forWriting) override { _current->Begin(forWriting); }
    void Commit() override { _current->Commit(); }
    void Rollback() noexcept override { _current->Rollback(); }
    [[nodiscard]] std::optional<std::string> Get(const std::string& path) override {
        return _current->Get(path);
    }
    void ForEachBelow(const std::string& path, const RowVisitor& visit) override {
        _current->ForEachBelow(path, visit);
    }
    void Put(const std::string& path, std::string_view json) override { _current->Put(path, json); }
    void Erase(const std::string& path) override { _current->Erase(path); }
    void EraseBelow(const std::string& path) override { _current->EraseBelow(path); }
    void PutAside(const std::string& path, std::string_view json,
                  const std::string& reason) override {
        _current->PutAside(path, json, reason);
    }
    [[nodiscard]] std::string AsideLocation() const override { return _current->AsideLocation(); }

    [[nodiscard]] bool OnFile() const { return _file != nullptr; }

    // True when the rows are in the file now. `lines` gets what opening the file had to say.
    bool MoveToFile(const std::filesystem::path& path, std::vector<std::string>& lines) {
        if (_file) return true;
        auto file = SqliteFile::Open(path, WHAT, SqliteRowStore::Schema(),
                                     [&lines](std::string_view line) { lines.emplace_back(line); });
        if (!file) return false;
        std::string problem;
        auto rows = SqliteRowStore::Create(std::move(file), &problem);
        if (!rows) return false;
        try {
            rows->Begin(true);
            rows->Erase("");
            rows->EraseBelow("");
            if (auto root = _memory->Get("")) rows->Put("", *root);
            for (const auto& [rowPath, json] : _memory->Rows())
                if (!rowPath.empty()) rows->Put(rowPath, json);
            for (const auto& aside : _memory->Aside())
                rows->PutAside(aside.path, aside.json, aside.reason);
            rows->Commit();
        } catch (const RowStoreError&) {
            rows->Rollback();
            return false;
        }
        _file = std::move(rows);
        _current = _file.get();
        _memory.reset();
        return true;
    }

private:
    std::unique_ptr<MemoryRowStore> _memory;
    std::unique_ptr<SqliteRowStore> _file;
    IRowStore* _current;
};

std::unique_ptr<IRowStore> SqliteCloudDatabase::OpenRows(const std::filesystem::path& dataDirectory,
                                                         const StorageErrorSink& onError) {
    std::error_code ignored;  // an unusable directory is reported by Open with the real cause
    std::filesystem::create_directories(dataDirectory, ignored);
    const auto path = dataDirectory / FILE_NAME;
    auto file = SqliteFile::Open(path, WHAT, SqliteRowStore::Schema(), onError);
    if (!file) {
        // A file that cannot be written (read-only, full disk, a newer format) may still be read:
        // the player then plays on with their own progress, kept in memory for the session.
        auto memory = std::make_unique<MemoryRowStore>();
        std::error_code ec;
        if (!std::filesystem::exists(path, ec))
            return std::make_unique<FallbackRows>(std::move(memory));
        auto readable = SqliteFile::OpenForReading(path, SqliteRowStore::Schema());
        if (readable && SqliteRowStore::CopyRows(*readable, *memory))
            return std::make_unique<FallbackRows>(std::move(memory));
        // What the file holds is not all here: it must never be written over with this.
        return std::make_unique<MemoryRowStore>();
    }
    std::string problem;
    if (auto rows = SqliteRowStore::Create(std::move(file), &problem)) return rows;
    ReportStorageError(onError, std::string(WHAT) + " " + path.string() + " cannot be used (" +
                                    problem + "); keeping changes in memory only");
    return std::make_unique<MemoryRowStore>();
}

SqliteCloudDatabase::SqliteCloudDatabase(const std::filesystem::path& dataDirectory,
                                         StorageErrorSink onError, Threading threading)
    : NodeDatabase(OpenRows(dataDirectory, onError), threading, onError),
      _path(dataDirectory / FILE_NAME),
      _onError(std::move(onError)) {
    _persistent = dynamic_cast<SqliteRowStore*>(&Rows()) != nullptr;
    _fallback = dynamic_cast<FallbackRows*>(&Rows());
}

SqliteCloudDatabase::~SqliteCloudDatabase() {
    Flush();  // an attempt under way on the worker uses this object
}

bool SqliteCloudDatabase::CanTryFileAgain() const {
    return !_persistent && _fallback != nullptr;
}

void SqliteCloudDatabase::TryFileAgain() {
    if (!CanTryFileAgain() || _attemptPending) return;
    _attemptPending = true;
    SubmitWork([this](NodeStore&, IRowStore&) -> std::vector<NodePath> {
        std::vector<std::string> lines;
        const bool onFile = _fallback->MoveToFile(_path, lines);
        DeliverToMain([this, onFile, lines = std::move(lines)] {
            _attemptPending = false;
            if (!onFile) return;
            for (const auto& line : lines) ReportStorageError(_onError, line);
            _persistent = true;
        });
        return {};  // the values are the same, only where they are kept has changed
    });
}

}  // namespace sg::platform
