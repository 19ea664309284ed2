// A handle on one node of a cloud database: where reads, writes and listeners are aimed.
#pragma once

#include <string>
#include <string_view>

#include "platform/cloud/ICloudDatabase.h"

namespace sg::platform {

// Child() checks each name against the node name rule (NodePath). A reference made from a bad
// name is invalid: it remembers why, and every operation on it fails with InvalidPath (delivered
// by Pump like any other outcome) without touching storage.
class DatabaseReference {
public:
    DatabaseReference() = default;  // no database: operations answer empty tasks
    DatabaseReference(ICloudDatabase* database, NodePath path)
        : _database(database), _path(std::move(path)) {}

    [[nodiscard]] bool IsValid() const { return _database && _problem.empty(); }
    // Why the reference is invalid; empty when it is valid.
    [[nodiscard]] const std::string& Problem() const { return _problem; }
    [[nodiscard]] const NodePath& Path() const { return _path; }
    [[nodiscard]] std::string_view Key() const { return _path.Key(); }

    // One or more names below this node ("Users" or "Users/4_123456").
    [[nodiscard]] DatabaseReference Child(std::string_view relative) const;
    [[nodiscard]] DatabaseReference Parent() const;

    [[nodiscard]] CloudTask<DataSnapshot> GetValueAsync() const;
    CloudWriteTask SetRawJsonValueAsync(std::string json) const;
    CloudWriteTask SetJsonValueAsync(JsonWriter write) const;
    CloudWriteTask SetJsonTreeAsync(JsonTreeWriter write) const;
    CloudWriteTask RemoveValueAsync() const;
    // An invalid reference registers nothing, answers NO_LISTENER and calls the listener once
    // with the error at the next Pump.
    ListenerId AddValueListener(ValueListener listener,
                                std::shared_ptr<LifeToken> life = nullptr) const;
    void RemoveValueListener(ListenerId id) const;

private:
    template <class T>
    CloudTask<T> Refuse() const;

    ICloudDatabase* _database = nullptr;
    NodePath _path;
    std::string _problem;
    std::string _badText;  // the path as asked for, for the error report
};

}  // namespace sg::platform
