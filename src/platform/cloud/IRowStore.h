// Where the node database keeps its rows: one JSON text per node path.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sg::platform {

// Thrown by a row store when the storage underneath fails (I/O error, disk full). The node store
// rolls the transaction back and fails the one operation.
class RowStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The storage half of the node database: rows keyed by path text ("" is the root), kept apart
// from the tree rules in NodeStore so the in-memory and the SQLite backends share those rules.
// Rows whose text could not be read are never deleted: PutAside keeps them in a side area.
// Used from one thread at a time.
class IRowStore {
public:
    using RowVisitor = std::function<void(const std::string& path, std::string_view json)>;

    virtual ~IRowStore() = default;

    // A transaction: everything between Begin and Commit lands together or not at all.
    virtual void Begin(bool forWriting) = 0;
    virtual void Commit() = 0;
    virtual void Rollback() noexcept = 0;

    [[nodiscard]] virtual std::optional<std::string> Get(const std::string& path) = 0;
    // Every row strictly below path ("path/..."), in byte order of the paths.
    virtual void ForEachBelow(const std::string& path, const RowVisitor& visit) = 0;
    virtual void Put(const std::string& path, std::string_view json) = 0;
    virtual void Erase(const std::string& path) = 0;
    virtual void EraseBelow(const std::string& path) = 0;
    // Copies an unreadable row into the side area with the reason and the time it was found.
    virtual void PutAside(const std::string& path, std::string_view json,
                          const std::string& reason) = 0;
    // Where PutAside keeps rows, for report lines ("table damaged_nodes of /data/cloud.sqlite").
    [[nodiscard]] virtual std::string AsideLocation() const = 0;
};

}  // namespace sg::platform
