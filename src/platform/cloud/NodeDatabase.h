// The node database engine shared by the backends: one queue of operations, run in order either
// at once (in memory) or on a worker thread (on disk), with outcomes handed over by Pump().
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/cloud/ICloudDatabase.h"
#include "platform/cloud/IRowStore.h"
#include "platform/cloud/NodeStore.h"
#include "platform/storage/StorageErrorSink.h"

namespace sg::platform {

// With a worker, starting an operation only queues it (a copy-free move of the JSON text and one
// lock), so a save costs the frame a few microseconds whatever the record's size; parsing, SQL and
// listener reads run on the worker, one operation after the other in the order started. The
// worker is the only user of the row store.
//
// SetJsonValueAsync hands the writer to the worker with the operation: the text is made there,
// just before it is stored, and the writer (with the record copy it owns) is destroyed there too.
// So writing a large record costs the frame the copy of it, not its JSON.
//
// Writes started one after the other are held until something else is started, or Pump or
// Flush runs, and then go to storage as one operation in one transaction of the row store (a
// kill's statistics, gold and experience writes become one). Their tasks still complete one by
// one, in order.
//
// Listeners are not given a fresh read of their node after a write: the database keeps the
// value it last gave each listener and puts the written value into it (a write at or above the
// node gives its part of the written value; a write of a direct child of a node put together
// from rows replaces that one member, in a value put together only when someone reads it: see
// DeferredNodeValue). Only writes it cannot place that way (deeper below, or
// into a node stored as one row) read the node again. Values written as trees
// (SetJsonTreeAsync) are stored as text but never parsed: the tree itself goes to listeners.
//
// Snapshots handed to the game are released on the worker too: the game drops the previous
// player snapshot whenever its listener gets a new one, and freeing a parsed 25 KB tree would cost
// the frame more than the whole write.
//
// Destroying the database finishes every queued operation first (no started write is dropped),
// then delivers the pending problem reports; pending task outcomes are dropped with it.
class NodeDatabase : public ICloudDatabase {
public:
    enum class Threading { Inline, Worker };

    NodeDatabase(std::unique_ptr<IRowStore> rows, Threading threading, StorageErrorSink onError);
    ~NodeDatabase() override;
    NodeDatabase(const NodeDatabase&) = delete;
    NodeDatabase& operator=(const NodeDatabase&) = delete;

    [[nodiscard]] CloudTask<DataSnapshot> GetValueAsync(const NodePath& path) override;
    CloudWriteTask SetRawJsonValueAsync(const NodePath& path, std::string json) override;
    CloudWriteTask SetJsonValueAsync(const NodePath& path, JsonWriter write) override;
    CloudWriteTask SetJsonTreeAsync(const NodePath& path, JsonTreeWriter write) override;
    CloudWriteTask RemoveValueAsync(const NodePath& path) override;
    ListenerId AddValueListener(const NodePath& path, ValueListener listener,
                                std::shared_ptr<LifeToken> life = nullptr) override;
    void RemoveValueListener(ListenerId id) override;
    void Post(std::function<void()> fn) override;
    void Pump() override;
    void Flush() override;

protected:
    // For backends that need to know what they store in (persistence checks, test access).
    [[nodiscard]] IRowStore& Rows() { return *_rows; }

    // Work a backend does on the store in the order of operations (with a worker, on it): it
    // answers the nodes it changed, whose listeners are then told as after a write. A remote
    // backend applies what the server sent this way.
    using StoreWork = std::function<std::vector<NodePath>(NodeStore& store, IRowStore& rows)>;
    void SubmitWork(StoreWork work);
    // Hands a completion to the main thread's next Pump.
    void DeliverToMain(std::function<void()> run) { Deliver(std::move(run)); }

private:
    enum class OpKind { Read, Set, Remove, Listen, Unlisten, Batch, Work };
    struct Op {
        Op(OpKind k, NodePath p, std::string text = {})
            : kind(k), path(std::move(p)), json(std::move(text)) {}
        OpKind kind;
        NodePath path;
        std::string json;
        JsonWriter writer;      // a Set whose text is made when it runs
        JsonTreeWriter tree;    // a Set whose value is made (as a tree) when it runs
        std::vector<Op> batch;  // Batch: writes applied together
        StoreWork work;         // a Work
        ListenerId listener = NO_LISTENER;
        std::optional<CloudPromise<DataSnapshot>> read;
        std::optional<CloudPromise<std::monostate>> write;
    };
    struct Outcome {
        std::string report;         // a problem line for the error sink, or
        std::function<void()> run;  // a completion to run on the main thread
    };
    struct Listener {
        ValueListener fn;
        std::shared_ptr<LifeToken> life;
    };

    class Reclaimer;

    // A listener's last value: a tree, or one to be put together when read (`deferred`, when
    // set, stands in for `value`).
    struct Given {
        std::shared_ptr<const NodeJson::Json> value;
        std::shared_ptr<const DeferredNodeValue> deferred;
        bool assembled = false;  // it was put together from rows below the node
    };
    struct Watched {
        ListenerId id;
        NodePath path;
        Given given;         // what the listener was last given
        bool known = false;  // that value is the node's (no error since)
    };

    void Submit(Op op);
    // Sends the held writes on as one operation.
    void ReleaseHeld();
    void Dispatch(Op op);
    NodeStore::Change MakeChange(Op& op);
    void ExecuteWrites(std::vector<Op*>& ops);
    // Puts a change (its value `written`, null for a delete) into a listener's last value;
    // false when only a read can say.
    bool Patch(const Watched& watched, const NodeStore::Change& change,
               const std::shared_ptr<const NodeJson::Json>& written, Given& given);
    // Wraps a value read on the worker so that its last release frees it on the worker.
    [[nodiscard]] std::shared_ptr<const NodeJson::Json> Share(
        std::unique_ptr<NodeJson::Json> value);
    void WorkerLoop();
    void Execute(Op& op);
    // Runs a Set's writer into op.json; false (with the error in `failed`) when it threw.
    static bool MakeText(Op& op, NodeStore::WriteResult& failed);
    // Gives the changes' values to the listeners they touch (moving the values out of them).
    void NotifyListeners(std::vector<NodeStore::Change>& changes,
                         const std::vector<NodeStore::WriteResult>& results);
    // Reads again the nodes of the listeners a change at `changed` touches (changes the
    // database did not make itself, whose values it does not have).
    void NotifyChanged(const NodePath& changed);
    void EmitListenerValue(Watched& watched);
    void EmitKnownValue(Watched& watched);
    void Deliver(std::function<void()> run);
    void DeliverListener(ListenerId id, const ValueChange& change);

    std::unique_ptr<IRowStore> _rows;
    NodeStore _store;
    StorageErrorSink _onError;
    Threading _threading;

    // Owned by whoever executes operations (the worker, or the caller in Inline mode).
    std::vector<Watched> _watched;

    // Main thread only.
    std::vector<Op> _held;  // writes not yet sent on
    std::unordered_map<ListenerId, Listener> _listeners;
    ListenerId _nextListener = 1;

    std::mutex _queueMutex;
    std::condition_variable _queueChanged;
    std::condition_variable _idle;
    std::deque<Op> _queue;
    std::uint64_t _started = 0;
    std::uint64_t _finished = 0;
    bool _stopping = false;
    bool _trashPending = false;
    std::shared_ptr<Reclaimer> _reclaimer;

    std::mutex _outboxMutex;
    std::vector<Outcome> _outbox;

    std::thread _worker;  // last: started once everything above exists
};

}  // namespace sg::platform
