// Read-only views into a shared parsed node value.
#include "platform/cloud/DataSnapshot.h"

#include "platform/cloud/NodeJson.h"

namespace sg::platform {

// A missing value and a stored JSON null both leave _node null, so the other methods have one test
// for a node that does not exist.
DataSnapshot::DataSnapshot(NodePath path, std::shared_ptr<const Json> value)
    : _path(std::move(path)), _root(std::move(value)) {
    _node = _root && !_root->is_null() ? _root.get() : nullptr;
}

std::string DataSnapshot::GetRawJsonValue() const {
    return _node ? _node->dump() : std::string("null");
}

const DataSnapshot::Json& DataSnapshot::Value() const {
    // Static because the method returns a reference, which must still be good after the call.
    static const Json NONE;
    return _node ? *_node : NONE;
}

// Walks down from _node, which already stands at _path, by the names childPath adds to it. The
// result shares _root, which keeps the tree alive for its raw node pointer. A refused name gives a
// non-existent snapshot that still carries this node's path.
DataSnapshot DataSnapshot::Child(std::string_view relative) const {
    auto childPath = _path.Child(relative);
    if (!childPath) return DataSnapshot(_path, nullptr, nullptr);
    const Json* node = _node;
    for (std::string_view name : _path.RelativeNames(*childPath)) {
        if (!node) break;
        node = NodeJson::Member(*node, name);
    }
    if (node && node->is_null()) node = nullptr;
    return DataSnapshot(std::move(*childPath), _root, node);
}

std::size_t DataSnapshot::ChildrenCount() const {
    return _node && (_node->is_object() || _node->is_array()) ? _node->size() : 0;
}

std::vector<DataSnapshot> DataSnapshot::Children() const {
    std::vector<DataSnapshot> children;
    if (!_node) return children;
    if (_node->is_object()) {
        for (const auto& [name, value] : _node->items()) {
            // Nulls count as absent, but the others keep their index: [null, 5] gives one child,
            // addressed as "1".
            if (value.is_null()) continue;
            if (auto path = _path.Child(name))
                children.push_back(DataSnapshot(*path, _root, &value));
        }
    } else if (_node->is_array()) {
        for (std::size_t i = 0; i < _node->size(); ++i) {
            const Json& value = (*_node)[i];
            if (value.is_null()) continue;
            if (auto path = _path.Child(std::to_string(i)))
                children.push_back(DataSnapshot(*path, _root, &value));
        }
    }
    return children;
}

}  // namespace sg::platform
