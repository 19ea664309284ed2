// The tree rules of the node database over a row store: reads assemble, writes replace, deletes
// remove subtrees, and unreadable rows are kept aside.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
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

private:
    struct Damaged {
        std::string path;
        std::string problem;
    };

    WriteResult Apply(const NodePath& path, const Json* value, std::vector<std::string>& reports);
    // Splits a row above path that holds path's old value; for a delete, a row that holds no
    // value at path is left alone.
    void SplitRowsAbove(const NodePath& path, bool forDelete, bool& changed,
                        std::vector<std::string>& pending);
    void SetAside(const std::string& rowPath, std::string_view json, const std::string& problem,
                  std::vector<std::string>& pending);

    IRowStore& _rows;
};

}  // namespace sg::platform
