// The realtime JSON node database the game saves its progress in.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/cloud/CloudError.h"
#include "platform/cloud/CloudTask.h"
#include "platform/cloud/DataSnapshot.h"
#include "platform/cloud/NodePath.h"
#include "platform/engine/Ref.h"

namespace sg::platform {

class DatabaseReference;

// What a value listener receives: the watched node's value after a change, or an error (for
// example when stored JSON under it cannot be read). A listener stays registered after an error.
struct ValueChange {
    DataSnapshot snapshot;
    std::optional<CloudError> databaseError;
};
using ValueListener = std::function<void(const ValueChange&)>;
using ListenerId = std::uint64_t;
inline constexpr ListenerId NO_LISTENER = 0;

// Makes the JSON text of a write when the database gets to it (see SetJsonValueAsync). It is
// called once, possibly on another thread, so it may use nothing but what it owns: a copy of the
// record it writes out, never state the game keeps changing.
using JsonWriter = std::function<std::string()>;
// The same for a value built as a tree (a record written out by JsonCodec's ToJsonValue): the
// database stores its text and hands the tree itself to the listeners, so nothing parses it.
using JsonTreeWriter = std::function<DataSnapshot::Json()>;

// A tree of JSON values addressed by node paths (see NodePath), reached through references:
// `database.Root().Child("Users").Child(playerId)`.
//
// Timing: every operation runs in the order it was started, so a read started after a write sees
// that write. Outcomes (completed tasks, listener calls, problem reports) are handed over only by
// Pump(), which the frame loop calls on the main thread (CloudDatabaseSystem does it at the start
// of each frame); nothing in the game is ever called from another thread.
//
// Listeners: AddValueListener calls the listener once with the node's current value and again
// after every write or delete that changes the node: a write at the node, below it, or above it.
// Writes to siblings do not call it. Writes started in one go (between two Pumps, with nothing
// else started between them) may reach a listener as one call with their combined result; the
// value is always the node's value after them.
//
// Tree rules (what a read assembles, what a write replaces): see NodeStore.
//
// The database must outlive its references and tasks' continuations run inside Pump().
class ICloudDatabase {
public:
    virtual ~ICloudDatabase() = default;

    [[nodiscard]] DatabaseReference Root();

    // One-shot read of the node's value.
    [[nodiscard]] virtual CloudTask<DataSnapshot> GetValueAsync(const NodePath& path) = 0;
    // Replaces the node's value (and everything below it) with the JSON text.
    virtual CloudWriteTask SetRawJsonValueAsync(const NodePath& path, std::string json) = 0;
    // The same write, with the text made by `write` in the write's place in the order of
    // operations, wherever the backend does its work: a backend with a worker thread calls it
    // there, so turning a large record into text costs the caller nothing but the copy the writer
    // owns. A writer that throws fails the write with InvalidJson and changes nothing. This
    // version makes the text at once, for backends that have no better place for it.
    virtual CloudWriteTask SetJsonValueAsync(const NodePath& path, JsonWriter write);
    // The same write with the value made as a tree. A backend that keeps parsed values (the
    // node database) stores the tree's text and gives listeners the tree itself; this version
    // turns it into text for SetJsonValueAsync. A value that breaks the node JSON rule fails the
    // write with InvalidJson.
    virtual CloudWriteTask SetJsonTreeAsync(const NodePath& path, JsonTreeWriter write);
    // Deletes the node and everything below it.
    virtual CloudWriteTask RemoveValueAsync(const NodePath& path) = 0;

    // life: when given, the listener is skipped once the owner it belongs to is destroyed.
    virtual ListenerId AddValueListener(const NodePath& path, ValueListener listener,
                                        std::shared_ptr<LifeToken> life = nullptr) = 0;
    virtual void RemoveValueListener(ListenerId id) = 0;

    // Runs fn on the main thread at the next Pump (how refused operations report their error).
    virtual void Post(std::function<void()> fn) = 0;
    // Delivers every outcome that is ready. Main thread only.
    virtual void Pump() = 0;
    // Blocks until every operation started so far has finished with storage; their outcomes
    // still wait for Pump. For shutdown, tests and benchmarks.
    virtual void Flush() = 0;
};

}  // namespace sg::platform
