// In-memory rows with copy-based transactions.
#include "platform/cloud/MemoryRowStore.h"

namespace sg::platform {

namespace {

// The half-open range of paths strictly below path: ["path/", "path0"), '0' being '/' + 1. Node
// names cannot hold '/', so exactly the descendants fall inside.
std::pair<std::string, std::string> BelowRange(const std::string& path) {
    // Below the root lies each non-empty path. The one-character string "\0" is the smallest of
    // those, so the root's own row "" stays out, and the empty upper bound means no limit.
    if (path.empty()) return {std::string(1, '\0'), {}};
    // For "Users" the range runs from "Users/" to "Users0": "Users/4" is inside, while "Users-x"
    // sorts before it and "Users2" after it.
    return {path + '/', path + '0'};
}

}  // namespace

void MemoryRowStore::Begin(bool forWriting) {
    // The side area is only appended to, so its length is enough to undo it. A read transaction
    // takes no copy, which makes its Rollback do nothing.
    if (forWriting) _undo = Snapshot{_rows, _aside.size()};
}

void MemoryRowStore::Rollback() noexcept {
    if (!_undo) return;
    _rows = std::move(_undo->rows);
    _aside.resize(_undo->asideCount);
    _undo.reset();
}

std::optional<std::string> MemoryRowStore::Get(const std::string& path) {
    auto it = _rows.find(path);
    if (it == _rows.end()) return std::nullopt;
    return it->second;
}

void MemoryRowStore::ForEachBelow(const std::string& path, const RowVisitor& visit) {
    const auto [low, high] = BelowRange(path);
    for (auto it = _rows.lower_bound(low); it != _rows.end(); ++it) {
        if (!high.empty() && it->first >= high) break;
        visit(it->first, it->second);
    }
}

void MemoryRowStore::Put(const std::string& path, std::string_view json) {
    _rows.insert_or_assign(path, std::string(json));
}

void MemoryRowStore::EraseBelow(const std::string& path) {
    const auto [low, high] = BelowRange(path);
    auto first = _rows.lower_bound(low);
    // The empty upper bound must become end() here: lower_bound("") would give the first row.
    auto last = high.empty() ? _rows.end() : _rows.lower_bound(high);
    _rows.erase(first, last);
}

void MemoryRowStore::PutAside(const std::string& path, std::string_view json,
                              const std::string& reason) {
    _aside.push_back({path, std::string(json), reason});
}

}  // namespace sg::platform
