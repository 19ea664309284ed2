// Rows of the node database kept in memory: the headless backend, and the fallback of the SQLite
// backend when its file cannot be used.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/cloud/IRowStore.h"

namespace sg::platform {

class MemoryRowStore final : public IRowStore {
public:
    struct AsideRow {
        std::string path, json, reason;
    };

    // Transactions keep a copy of the rows, so a failure in the middle of one restores them.
    void Begin(bool forWriting) override;
    void Commit() override { _undo.reset(); }
    void Rollback() noexcept override;

    [[nodiscard]] std::optional<std::string> Get(const std::string& path) override;
    void ForEachBelow(const std::string& path, const RowVisitor& visit) override;
    void Put(const std::string& path, std::string_view json) override;
    void Erase(const std::string& path) override { _rows.erase(path); }
    void EraseBelow(const std::string& path) override;
    void PutAside(const std::string& path, std::string_view json,
                  const std::string& reason) override;
    [[nodiscard]] std::string AsideLocation() const override { return "memory"; }

    [[nodiscard]] const std::map<std::string, std::string, std::less<>>& Rows() const {
        return _rows;
    }
    [[nodiscard]] const std::vector<AsideRow>& Aside() const { return _aside; }

private:
    struct Snapshot {
        std::map<std::string, std::string, std::less<>> rows;
        std::size_t asideCount;
    };

    std::map<std::string, std::string, std::less<>> _rows;
    std::vector<AsideRow> _aside;
    std::optional<Snapshot> _undo;
};

}  // namespace sg::platform
