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
    enum class OpKind { Read, Set, Remove, Listen, Unlisten, Work };
    struct Op {
        Op(OpKind k, NodePath p, std::string text = {})
            : kind(k), path(std::move(p)), json(std::move(text)) {}
        OpKind kind;
        NodePath path;
        std::string json;
        JsonWriter writer;  // a Set whose text is made when it runs
        StoreWork work;     // a Work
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

    void Submit(Op op);
    // Wraps a value read on the worker so that its last release frees it on the worker.
    [[nodiscard]] std::shared_ptr<const NodeJson::Json> Share(
        std::unique_ptr<NodeJson::Json> value);
    void WorkerLoop();
    void Execute(Op& op);
    // Runs a Set's writer into op.json; false (with the error in `failed`) when it threw.
    static bool MakeText(Op& op, NodeStore::WriteResult& failed);
    void NotifyListeners(const NodePath& written);
    void EmitListenerValue(ListenerId id, const NodePath& path);
    void Deliver(std::function<void()> run);
    void DeliverListener(ListenerId id, const ValueChange& change);

    std::unique_ptr<IRowStore> _rows;
    NodeStore _store;
    StorageErrorSink _onError;
    Threading _threading;

    // Owned by whoever executes operations (the worker, or the caller in Inline mode).
    std::vector<std::pair<ListenerId, NodePath>> _watched;

    // Main thread only.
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
