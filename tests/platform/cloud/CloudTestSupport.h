// Every cloud database backend behind one fixture (in memory, SQLite, and the CouchDB server
// backend against the test server), with helpers that settle and read nodes.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CouchServer.h"
#include "platform/cloud/DatabaseReference.h"
#include "platform/cloud/MemoryCloudDatabase.h"
#include "platform/cloud/couch/CouchCloudDatabase.h"
#include "platform/cloud/sqlite/SqliteCloudDatabase.h"
#include "platform/storage/TempDir.h"

namespace sg::platform::test {

// A database under test plus what only its backend can do: plant a raw row (as a damaged file
// would hold it) and list the rows it has set aside.
class Backend {
public:
    virtual ~Backend() = default;
    virtual ICloudDatabase& Db() = 0;
    virtual void PlantRow(const std::string& path, const std::string& bytes) = 0;
    virtual std::vector<std::pair<std::string, std::string>> AsideRows() = 0;
    std::vector<std::string> reports;

protected:
    // Appends each line to reports as its own string, so the text outlives the call that passed it
    // in. The lambda holds this; reports belongs to the base class and is destroyed after a
    // derived class's database, so lines written while closing still have somewhere to go.
    StorageErrorSink Sink() {
        return [this](std::string_view line) { reports.emplace_back(line); };
    }
};

class MemoryBackend final : public Backend {
public:
    MemoryBackend() : _db(Sink()) {}
    ICloudDatabase& Db() override { return _db; }
    // Goes straight to the row store, around the path and JSON checks of a normal write.
    void PlantRow(const std::string& path, const std::string& bytes) override {
        _db.StoredRows().Put(path, bytes);
    }
    std::vector<std::pair<std::string, std::string>> AsideRows() override {
        std::vector<std::pair<std::string, std::string>> rows;
        for (const auto& row : _db.StoredRows().Aside()) rows.emplace_back(row.path, row.json);
        return rows;
    }

private:
    MemoryCloudDatabase _db;
};

// A second connection to the cloud file of a data directory, as a hand edit or a damaged sector
// would change it.
inline void WithCloudFile(const std::filesystem::path& dir,
                          const std::function<void(sqlite3*)>& use) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / SqliteCloudDatabase::FILE_NAME).c_str(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 2000);
    use(db);
    sqlite3_close(db);
}

inline void PlantCloudRow(const std::filesystem::path& dir, const std::string& path,
                          const std::string& bytes) {
    WithCloudFile(dir, [&](sqlite3* db) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO nodes (path, json) VALUES (?1, ?2)", -1,
                           &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, path.data(), static_cast<int>(path.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(stmt, 2, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE) << sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
    });
}

inline std::vector<std::pair<std::string, std::string>> CloudAsideRows(
    const std::filesystem::path& dir) {
    std::vector<std::pair<std::string, std::string>> rows;
    WithCloudFile(dir, [&](sqlite3* db) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT path, json FROM damaged_nodes ORDER BY id", -1, &stmt,
                           nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* path = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            const auto* json = static_cast<const char*>(sqlite3_column_blob(stmt, 1));
            rows.emplace_back(path, std::string(json, sqlite3_column_bytes(stmt, 1)));
        }
        sqlite3_finalize(stmt);
    });
    return rows;
}

class SqliteBackend final : public Backend {
public:
    SqliteBackend() : _db(std::make_unique<SqliteCloudDatabase>(_dir.Path(), Sink())) {}
    ICloudDatabase& Db() override { return *_db; }
    const std::filesystem::path& Dir() const { return _dir.Path(); }

    void PlantRow(const std::string& path, const std::string& bytes) override {
        _db->Flush();
        PlantCloudRow(_dir.Path(), path, bytes);
    }
    std::vector<std::pair<std::string, std::string>> AsideRows() override {
        _db->Flush();
        return CloudAsideRows(_dir.Path());
    }
    // Closes and reopens the database, as a restart of the game does.
    void Reopen() {
        _db.reset();
        _db = std::make_unique<SqliteCloudDatabase>(_dir.Path(), Sink());
    }

private:
    // Declared before _db, so the directory exists when the database opens and is destroyed after
    // the database closes.
    TempDir _dir;
    std::unique_ptr<SqliteCloudDatabase> _db;
};

// The server backend on a fresh data directory, signed up as a new player on the shared test
// server. Its local store is the same cloud.sqlite, so rows are planted and read the same way.
class CouchBackend final : public Backend {
public:
    static CouchCloudDatabase::Settings SettingsFor(const std::filesystem::path& dir,
                                                    const std::string& url) {
        CouchCloudDatabase::Settings settings;
        settings.serverUrl = url;
        settings.dataDirectory = dir;
        settings.retryDelay = std::chrono::milliseconds(100);
        return settings;
    }

    CouchBackend()
        : _db(std::make_unique<CouchCloudDatabase>(
              SettingsFor(_dir.Path(), CouchServer::Shared().Url()), Sink())) {}
    ICloudDatabase& Db() override { return *_db; }
    CouchCloudDatabase& Couch() { return *_db; }
    const std::filesystem::path& Dir() const { return _dir.Path(); }
    void PlantRow(const std::string& path, const std::string& bytes) override {
        _db->Flush();
        PlantCloudRow(_dir.Path(), path, bytes);
    }
    std::vector<std::pair<std::string, std::string>> AsideRows() override {
        _db->Flush();
        return CloudAsideRows(_dir.Path());
    }

private:
    TempDir _dir;
    std::unique_ptr<CouchCloudDatabase> _db;
};

// Holds a factory rather than a backend, so a test can make a fresh one for each case it loops
// over.
struct BackendParam {
    const char* name;
    std::function<std::unique_ptr<Backend>()> make;
};

inline std::vector<BackendParam> AllBackends() {
    std::vector<BackendParam> all = {{"Memory", [] { return std::make_unique<MemoryBackend>(); }},
                                     {"Sqlite", [] { return std::make_unique<SqliteBackend>(); }}};
    if (CouchServer::Installed() || CouchServer::Required())
        all.push_back({"Couch", [] { return std::make_unique<CouchBackend>(); }});
    return all;
}

// The name becomes part of the test's name, where GoogleTest wants letters and digits.
inline std::string BackendName(const ::testing::TestParamInfo<BackendParam>& info) {
    return info.param.name;
}

// Flush finishes the queued work and Pump then hands over the outcomes. The other way round, an
// outcome finished by Flush would still be waiting.
inline void Settle(ICloudDatabase& db) {
    db.Flush();
    db.Pump();
}

// An empty path has to mean the root here, because Child("") gives an invalid reference.
inline DatabaseReference At(ICloudDatabase& db, std::string_view path) {
    return path.empty() ? db.Root() : db.Root().Child(path);
}

// The node's raw JSON ("null" when absent), or "error <code> at <path>".
inline std::string ReadRaw(ICloudDatabase& db, std::string_view path) {
    auto task = At(db, path).GetValueAsync();
    Settle(db);
    // An unfinished task comes back as text, so a comparison in the test fails with a readable
    // message.
    if (!task.IsCompleted()) return "not completed";
    if (const CloudError* error = task.Exception())
        return std::string("error ") + ToString(error->code) + " at " + error->path;
    return task.Result().GetRawJsonValue();
}

// A failed assertion leaves this helper but not the calling test, which runs on with the failure
// recorded.
inline void Write(ICloudDatabase& db, std::string_view path, std::string json) {
    auto task = At(db, path).SetRawJsonValueAsync(std::move(json));
    Settle(db);
    ASSERT_TRUE(task.IsCompleted());
    ASSERT_FALSE(task.IsFaulted()) << task.Exception()->Describe();
}

// Deleting a node that does not exist counts as success too.
inline void Remove(ICloudDatabase& db, std::string_view path) {
    auto task = At(db, path).RemoveValueAsync();
    Settle(db);
    ASSERT_TRUE(task.IsCompleted());
    ASSERT_FALSE(task.IsFaulted()) << task.Exception()->Describe();
}

}  // namespace sg::platform::test
