// Read-only views into a shared parsed node value.
#include "platform/cloud/DataSnapshot.h"

#include "platform/cloud/NodeJson.h"

namespace sg::platform {

// Reads node values through pointers into shared, immutable JSON trees. A snapshot starts from a
// parsed tree or from a deferred value, which merges its base with the replaced members on the
// first read, once even if several threads ask. Node() gives the value or null, Root() the owner
// that keeps it alive. Child and Children pass both on to new snapshots, so taking a child copies
// no JSON.
const std::shared_ptr<const DeferredNodeValue::Json>& DeferredNodeValue::Value() const {
    std::call_once(_once, [this] {
        auto made = std::make_unique<Json>(Json::object());
        // Both lists are sorted by name, so one pass merges them and appends members in byte
        // order. Base {a, c} with replacements b=1 and c=null gives {a, b}: b goes in before c is
        // reached, then c is dropped.
        auto next = _replaced.begin();
        auto putReplaced = [&made](const Members::value_type& member) {
            if (member.second && !member.second->is_null()) (*made)[member.first] = *member.second;
        };
        if (_base && _base->is_object()) {
            for (const auto& [name, member] : _base->items()) {
                for (; next != _replaced.end() && next->first < name; ++next) putReplaced(*next);
                if (next != _replaced.end() && next->first == name) {
                    putReplaced(*next++);
                    continue;
                }
                (*made)[name] = member;
            }
        }
        for (; next != _replaced.end(); ++next) putReplaced(*next);
        // With no member left the result stays null, so the node does not exist instead of reading
        // as {}.
        if (!made->empty()) _made = std::move(made);
    });
    return _made;
}

DataSnapshot::DataSnapshot(NodePath path, std::shared_ptr<const Json> value)
    : _path(std::move(path)), _root(std::move(value)) {
    _node = _root && !_root->is_null() ? _root.get() : nullptr;
}

DataSnapshot::DataSnapshot(NodePath path, std::shared_ptr<const DeferredNodeValue> value)
    : _path(std::move(path)), _deferred(std::move(value)) {}

const DataSnapshot::Json* DataSnapshot::Node() const {
    if (!_deferred) return _node;
    const Json* made = _deferred->Value().get();
    return made && !made->is_null() ? made : nullptr;
}

std::shared_ptr<const DataSnapshot::Json> DataSnapshot::Root() const {
    return _deferred ? _deferred->Value() : _root;
}

std::string DataSnapshot::GetRawJsonValue() const {
    const Json* node = Node();
    return node ? node->dump() : std::string("null");
}

const DataSnapshot::Json& DataSnapshot::Value() const {
    // Static, because the caller gets a reference that must outlive this call.
    static const Json NONE;
    const Json* node = Node();
    return node ? *node : NONE;
}

DataSnapshot DataSnapshot::Child(std::string_view relative) const {
    auto childPath = _path.Child(relative);
    if (!childPath) return DataSnapshot(_path, nullptr, nullptr);
    const Json* node = Node();
    for (std::string_view name : _path.RelativeNames(*childPath)) {
        if (!node) break;
        node = NodeJson::Member(*node, name);
    }
    if (node && node->is_null()) node = nullptr;
    // A missing child takes no root, so it does not keep the whole tree in memory.
    return DataSnapshot(std::move(*childPath), node ? Root() : nullptr, node);
}

std::size_t DataSnapshot::ChildrenCount() const {
    const Json* node = Node();
    // Null elements count here but Children() skips them: [1,null,3] counts 3 and yields children
    // "0" and "2".
    return node && (node->is_object() || node->is_array()) ? node->size() : 0;
}

std::vector<DataSnapshot> DataSnapshot::Children() const {
    std::vector<DataSnapshot> children;
    const Json* node = Node();
    if (!node) return children;
    const std::shared_ptr<const Json> root = Root();
    if (node->is_object()) {
        for (const auto& [name, value] : node->items()) {
            if (value.is_null()) continue;
            // A member whose name cannot form a path is left out.
            if (auto path = _path.Child(name))
                children.push_back(DataSnapshot(*path, root, &value));
        }
    } else if (node->is_array()) {
        for (std::size_t i = 0; i < node->size(); ++i) {
            const Json& value = (*node)[i];
            if (value.is_null()) continue;
            if (auto path = _path.Child(std::to_string(i)))
                children.push_back(DataSnapshot(*path, root, &value));
        }
    }
    return children;
}

}  // namespace sg::platform
