// An immutable copy of a node's value at one moment, as a read or a change listener delivers it.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cloud/NodePath.h"

namespace sg::platform {

// Snapshots are cheap to copy and to take children from: they share one parsed tree. A node that
// holds no value "does not exist"; its raw JSON is the text "null".
class DataSnapshot {
public:
    using Json = nlohmann::ordered_json;

    DataSnapshot() = default;  // a non-existent root
    DataSnapshot(NodePath path, std::shared_ptr<const Json> value);

    [[nodiscard]] bool Exists() const { return _node != nullptr; }
    [[nodiscard]] const NodePath& Path() const { return _path; }
    [[nodiscard]] std::string_view Key() const { return _path.Key(); }

    // The value as compact JSON text, "null" when the node does not exist.
    [[nodiscard]] std::string GetRawJsonValue() const;
    // The parsed value; a null value when the node does not exist.
    [[nodiscard]] const Json& Value() const;

    // The snapshot of a node below this one ("Heroes" or "Heroes/currentHero"); array elements are
    // addressed by their index. A bad or missing name gives a non-existent snapshot.
    [[nodiscard]] DataSnapshot Child(std::string_view relative) const;
    [[nodiscard]] bool HasChild(std::string_view relative) const {
        return Child(relative).Exists();
    }
    [[nodiscard]] std::size_t ChildrenCount() const;
    // Direct children in stored order (array elements as "0", "1", ...).
    [[nodiscard]] std::vector<DataSnapshot> Children() const;

private:
    DataSnapshot(NodePath path, std::shared_ptr<const Json> root, const Json* node)
        : _path(std::move(path)), _root(std::move(root)), _node(node) {}

    NodePath _path;
    std::shared_ptr<const Json> _root;
    const Json* _node = nullptr;
};

}  // namespace sg::platform
