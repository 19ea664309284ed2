// Rows of the node database in an SQLite file: table nodes(path, json), damaged rows in
// damaged_nodes.
#pragma once

#include <memory>
#include <string>

#include "platform/cloud/IRowStore.h"
#include "platform/storage/sqlite/SqliteFile.h"

struct sqlite3_stmt;

namespace sg::platform {

// damaged_nodes keeps every row the node store set aside: the path, the exact bytes, why they
// could not be read and when (UTC). Nothing in the game deletes from it; a person restoring a
// save reads it with the sqlite3 tool.
class SqliteRowStore final : public IRowStore {
public:
    static constexpr const char* SCHEMA =
        "CREATE TABLE IF NOT EXISTS nodes (path TEXT PRIMARY KEY NOT NULL, json TEXT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS damaged_nodes (id INTEGER PRIMARY KEY, path TEXT NOT NULL,"
        " json BLOB NOT NULL, reason TEXT NOT NULL, found_at TEXT NOT NULL);";
    static constexpr const char* PROBE =
        "SELECT path, json FROM nodes LIMIT 0;"
        "SELECT id, path, json, reason, found_at FROM damaged_nodes LIMIT 0;";
    // The file's SQLite application_id: "SGCL" (format 1).
    static constexpr std::int32_t APPLICATION_ID = 0x5347434C;
    [[nodiscard]] static const SqliteSchema& Schema();

    // Every row of `nodes` of a file opened for reading, for a session kept in memory.
    static bool CopyRows(SqliteFile& file, IRowStore& into);

    // Answers null (with the reason) when the statements cannot be prepared.
    [[nodiscard]] static std::unique_ptr<SqliteRowStore> Create(std::unique_ptr<SqliteFile> file,
                                                                std::string* problem);
    ~SqliteRowStore() override;
    SqliteRowStore(const SqliteRowStore&) = delete;
    SqliteRowStore& operator=(const SqliteRowStore&) = delete;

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
    [[nodiscard]] std::string AsideLocation() const override;

private:
    enum Statement {
        BEGIN_READ,
        BEGIN_WRITE,
        COMMIT,
        ROLLBACK,
        GET,
        BELOW,
        BELOW_ALL,
        PUT,
        ERASE,
        ERASE_BELOW,
        ERASE_BELOW_ALL,
        ASIDE,
        STATEMENT_COUNT
    };

    explicit SqliteRowStore(std::unique_ptr<SqliteFile> file);
    // Runs a statement that returns no rows; throws RowStoreError on failure.
    void Run(sqlite3_stmt* stmt);
    [[noreturn]] void Fail(const char* action);

    std::unique_ptr<SqliteFile> _file;
    sqlite3_stmt* _statements[STATEMENT_COUNT] = {};
};

}  // namespace sg::platform
