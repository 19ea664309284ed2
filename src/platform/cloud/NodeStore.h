// The tree rules of the node database over a row store: reads assemble, writes replace, deletes
// remove subtrees, and unreadable rows are kept aside.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/cloud/CloudError.h"
#include "platform/cloud/IRowStore.h"
#include "platform/cloud/NodeJson.h"
#include "platform/cloud/NodePath.h"

namespace sg::platform {

// Layout: a write of value V at path P stores one row (P, V) and no row ever lies below another
// row. So
//   - a read of P takes the row at P, or the part of V inside a row above P, or else assembles
//     the rows below P into one object (members in byte order of their names);
//   - a write at P removes every row below P and, when a row above P holds P's old value inside
//     its JSON, splits that row: its other members become rows of their own, down to P. Array
//     elements are split under their index names ("0", "1", ...), so the array reads back as an
//     object; values written whole keep their arrays, member order and empty lists;
//   - a delete of P does the same without the new row; objects left empty disappear, and a delete
//     of a node that does not exist changes nothing;
//   - members holding null are dropped by a write (null means "no value"), and writing null is a
//     delete.
// Each write is one transaction of the row store, so a node is either its old or its new JSON.
//
// Unreadable rows (text breaking the NodeJson rule, or a path breaking the NodePath rule) are
// never overwritten: a read that meets one fails with MalformedData naming the row's path and
// changes nothing; a write or delete that would replace or remove one first copies it aside
// (IRowStore::PutAside) in the same transaction and adds one line to the reports.
class NodeStore {
public:
    using Json = NodeJson::Json;

    struct ReadResult {
        std::unique_ptr<Json> value;  // null: the node does not exist
        std::optional<CloudError> error;
        // The value was put together from the rows below the node (members in byte order),
        // not taken from a row at or above it.
        bool assembled = false;
    };
    /// One write, checked and ready to apply: `value` empty is a delete.
    struct Change {
        NodePath path;
        std::optional<Json> value;
        std::optional<CloudError> error;  // refused before it reached the rows
    };
    struct WriteResult {
        bool changed = false;
        std::optional<CloudError> error;
    };

    explicit NodeStore(IRowStore& rows) : _rows(rows) {}

    [[nodiscard]] ReadResult Read(const NodePath& path);
    // json is any acceptable node JSON text (NodeJson); "null" deletes.
    WriteResult Set(const NodePath& path, std::string_view json, std::vector<std::string>& reports);
    WriteResult Remove(const NodePath& path, std::vector<std::string>& reports);

    // The checks of Set, on text or on a value already built (which is not parsed again).
    [[nodiscard]] static Change FromText(const NodePath& path, std::string_view json);
    [[nodiscard]] static Change FromTree(const NodePath& path, Json value);
    // Applies the changes in order in one transaction of the row store: all of them land or
    // none (a refused change is skipped and keeps its error). One result per change.
    std::vector<WriteResult> Apply(std::vector<Change>& changes, std::vector<std::string>& reports);

private:
    struct Damaged {
        std::string path;
        std::string problem;
    };

    WriteResult Apply(const NodePath& path, const Json* value, std::vector<std::string>& reports);
    // A write's row work inside an open transaction.
    void ApplyRows(const NodePath& path, const Json* value, bool& changed,
                   std::vector<std::string>& pending);
    void Put(const std::string& rowPath, const std::string& json);

public:
    // Rows were changed by someone else (a backend's own work on the rows): none is vouched for.
    void ForgetTrust() { _trusted.clear(); }

private:
    // Whether the row at rowPath, if any, holds text this store wrote itself (so it is known to
    // be readable and needs no check before it is replaced).
    [[nodiscard]] bool Trusted(const std::string& rowPath) const {
        return _trusted.count(rowPath) != 0;
    }
    // Splits a row above path that holds path's old value; for a delete, a row that holds no
    // value at path is left alone.
    void SplitRowsAbove(const NodePath& path, bool forDelete, bool& changed,
                        std::vector<std::string>& pending);
    void SetAside(const std::string& rowPath, std::string_view json, const std::string& problem,
                  std::vector<std::string>& pending);

    IRowStore& _rows;
    // Paths of rows this store put: the only writer of its rows, it knows their text is sound.
    // A path stays listed after its row goes; a later row there is again one this store put.
    std::unordered_set<std::string> _trusted;
};

}  // namespace sg::platform
