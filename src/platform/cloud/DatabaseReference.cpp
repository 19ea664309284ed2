// Node references, the refusal of operations on invalid ones, and writes whose text is made at
// once.
#include "platform/cloud/DatabaseReference.h"

#include <exception>
#include <stdexcept>

#include "platform/cloud/NodeJson.h"

namespace sg::platform {

// Aims reads, writes and listeners at one node of a database. A valid reference forwards each
// operation with its path; one made from a refused name posts a failure instead, so the error
// arrives through Pump like other outcomes. The default tree write wraps its writer in a text
// writer, and the default text write runs that at once and passes the text to
// SetRawJsonValueAsync.
DatabaseReference ICloudDatabase::Root() {
    return DatabaseReference(this, NodePath());
}

// By value for the overrides, which hand the writer on to their worker; this one only calls it.
CloudWriteTask ICloudDatabase::SetJsonValueAsync(
    const NodePath& path, JsonWriter write) {  // NOLINT(performance-unnecessary-value-param)
    std::string json;
    try {
        json = write();
    } catch (const std::exception& e) {
        CloudPromise<std::monostate> promise;
        CloudError error{CloudErrorCode::InvalidJson, path.ToString(),
                         std::string("the value could not be written out (") + e.what() + ")"};
        // Posted, not failed here, so the caller holds the task and can add continuations before
        // it completes. The copied promise shares its state with the returned task.
        Post([promise, error]() mutable { promise.Fail(error); });
        return promise.Task();
    }
    return SetRawJsonValueAsync(path, std::move(json));
}

CloudWriteTask ICloudDatabase::SetJsonTreeAsync(const NodePath& path, JsonTreeWriter write) {
    return SetJsonValueAsync(path, [write = std::move(write)] {
        const DataSnapshot::Json value = write();
        // Thrown inside the writer, so the problem takes the same route as a writer that fails:
        // SetJsonValueAsync turns it into InvalidJson.
        if (std::string problem = NodeJson::TreeProblem(value); !problem.empty())
            throw std::invalid_argument(problem);
        return value.dump();
    });
}

DatabaseReference DatabaseReference::Child(std::string_view relative) const {
    DatabaseReference child = *this;
    // The first problem sticks: further names below an invalid reference change neither its
    // message nor its reported path.
    if (!_problem.empty()) return child;
    std::string problem;
    if (auto path = _path.Child(relative, &problem)) {
        child._path = std::move(*path);
    } else {
        // _path stays at the last good node and only _badText holds the full request. A refused
        // name x below Users is reported as "Users/x", below the root as plain "x".
        child._problem = std::move(problem);
        child._badText =
            _path.IsRoot() ? std::string(relative) : _path.ToString() + "/" + std::string(relative);
    }
    return child;
}

DatabaseReference DatabaseReference::Parent() const {
    DatabaseReference parent = *this;
    // An invalid reference stays invalid, as going up does not clear its problem.
    if (_problem.empty()) parent._path = _path.Parent();
    return parent;
}

template <class T>
CloudTask<T> DatabaseReference::Refuse() const {
    // Without a database there is no Pump to deliver an error, so the task is empty and never
    // completes.
    if (!_database) return {};
    CloudPromise<T> promise;
    CloudError error{CloudErrorCode::InvalidPath, _badText, _problem};
    _database->Post([promise, error]() mutable { promise.Fail(error); });
    return promise.Task();
}

CloudTask<DataSnapshot> DatabaseReference::GetValueAsync() const {
    if (!IsValid()) return Refuse<DataSnapshot>();
    return _database->GetValueAsync(_path);
}

CloudWriteTask DatabaseReference::SetRawJsonValueAsync(std::string json) const {
    if (!IsValid()) return Refuse<std::monostate>();
    return _database->SetRawJsonValueAsync(_path, std::move(json));
}

CloudWriteTask DatabaseReference::SetJsonValueAsync(JsonWriter write) const {
    if (!IsValid()) return Refuse<std::monostate>();
    return _database->SetJsonValueAsync(_path, std::move(write));
}

CloudWriteTask DatabaseReference::SetJsonTreeAsync(JsonTreeWriter write) const {
    if (!IsValid()) return Refuse<std::monostate>();
    return _database->SetJsonTreeAsync(_path, std::move(write));
}

CloudWriteTask DatabaseReference::RemoveValueAsync() const {
    if (!IsValid()) return Refuse<std::monostate>();
    return _database->RemoveValueAsync(_path);
}

ListenerId DatabaseReference::AddValueListener(ValueListener listener,
                                               std::shared_ptr<LifeToken> life) const {
    if (IsValid()) return _database->AddValueListener(_path, std::move(listener), std::move(life));
    if (_database) {
        ValueChange change;
        change.databaseError = CloudError{CloudErrorCode::InvalidPath, _badText, _problem};
        _database->Post([listener = std::move(listener), life = std::move(life), change] {
            // Checked when the call is delivered, since the owner may be destroyed between
            // registering and the next Pump.
            if (!life || life->alive) listener(change);
        });
    }
    return NO_LISTENER;
}

void DatabaseReference::RemoveValueListener(ListenerId id) const {
    // Needs only the database, not a valid path, because the id alone identifies the listener.
    if (_database) _database->RemoveValueListener(id);
}

}  // namespace sg::platform
