// An immutable copy of a node's value at one moment, as a read or a change listener delivers it.
#pragma once

#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/cloud/NodePath.h"

namespace sg::platform {

// An object node's value given as an earlier value of it with some direct members replaced or
// removed, put together the first time it is read. The database hands these to a listener on a
// node assembled from rows below it: the save service keeps its player's latest value but reads
// it seldom, and copying the whole player (every record) into a new tree on each write cost more
// than the write itself. The earlier value's members are in byte order of their names, and the
// result is the tree those writes would have made one after the other (members in byte order).
// Immutable once made; safe to read from any thread.
class DeferredNodeValue {
public:
    using Json = nlohmann::ordered_json;
    // Replaced members in byte order of their names; a null value is a member removed.
    using Members = std::vector<std::pair<std::string, std::shared_ptr<const Json>>>;

    DeferredNodeValue(std::shared_ptr<const Json> base, Members replaced)
        : _base(std::move(base)), _replaced(std::move(replaced)) {}

    // The whole value, put together at the first call; null when no member is left.
    [[nodiscard]] const std::shared_ptr<const Json>& Value() const;
    [[nodiscard]] const std::shared_ptr<const Json>& Base() const { return _base; }
    [[nodiscard]] const Members& Replaced() const { return _replaced; }

private:
    std::shared_ptr<const Json> _base;
    Members _replaced;
    mutable std::once_flag _once;
    mutable std::shared_ptr<const Json> _made;
};

// Snapshots are cheap to copy and to take children from: they share one parsed tree. A node that
// holds no value "does not exist"; its raw JSON is the text "null".
class DataSnapshot {
public:
    using Json = nlohmann::ordered_json;

    DataSnapshot() = default;  // a non-existent root
    DataSnapshot(NodePath path, std::shared_ptr<const Json> value);
    // A value put together when first read (see DeferredNodeValue).
    DataSnapshot(NodePath path, std::shared_ptr<const DeferredNodeValue> value);

    [[nodiscard]] bool Exists() const { return Node() != nullptr; }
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
    // The node's value (null when it does not exist) and the tree holding it.
    [[nodiscard]] const Json* Node() const;
    [[nodiscard]] std::shared_ptr<const Json> Root() const;

    NodePath _path;
    std::shared_ptr<const Json> _root;
    const Json* _node = nullptr;
    std::shared_ptr<const DeferredNodeValue> _deferred;  // set: the value is its
};

}  // namespace sg::platform
