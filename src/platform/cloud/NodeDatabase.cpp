// Operation queue, worker thread and main-thread delivery of the node database.
#include "platform/cloud/NodeDatabase.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

namespace sg::platform {

// Collects snapshot values released on the main thread for the worker to free. Outlives the
// database when the game keeps a snapshot longer; from then on values are freed where released.
class NodeDatabase::Reclaimer {
public:
    using Json = NodeJson::Json;

    explicit Reclaimer(std::function<void()> wake) : _wake(std::move(wake)) {}

    // Takes over a value whose last snapshot is gone. With a wake callback the value is left for
    // the worker; without one, as in Inline mode or after Close(), it is deleted here, outside the
    // lock.
    void Drop(const Json* value) {
        {
            std::lock_guard lock(_mutex);
            if (_wake) {
                _trash.push_back(value);
                // One wake-up is enough for a whole batch, since FreeAll() takes the full list;
                // the next value after that finds it empty and wakes the worker again. The
                // callback locks the queue mutex while _mutex is held, so code holding the queue
                // mutex must not call into this class.
                if (_trash.size() == 1) _wake();
                return;
            }
        }
        delete value;
    }
    void FreeAll() {
        std::vector<const Json*> trash;
        {
            std::lock_guard lock(_mutex);
            // Swapping the list out keeps the lock short: deleting large trees does not hold up a
            // Drop() on the main thread.
            trash.swap(_trash);
        }
        for (const Json* value : trash) delete value;
    }
    // Clears _wake before the last FreeAll(). In the other order a value dropped in between would
    // join a list that nobody empties again.
    void Close() {
        {
            std::lock_guard lock(_mutex);
            _wake = nullptr;
        }
        FreeAll();
    }

private:
    std::mutex _mutex;
    std::function<void()> _wake;
    std::vector<const Json*> _trash;
};

NodeDatabase::NodeDatabase(std::unique_ptr<IRowStore> rows, Threading threading,
                           StorageErrorSink onError)
    : _rows(std::move(rows)), _store(*_rows), _onError(std::move(onError)), _threading(threading) {
    std::function<void()> wake;
    if (_threading == Threading::Worker) {
        wake = [this] {
            {
                std::lock_guard lock(_queueMutex);
                // Set under the queue mutex so that the worker cannot miss it between testing its
                // wait condition and going to sleep.
                _trashPending = true;
            }
            _queueChanged.notify_one();
        };
    }
    _reclaimer = std::make_shared<Reclaimer>(std::move(wake));
    // The thread starts last because WorkerLoop() uses the store and the reclaimer at once.
    if (_threading == Threading::Worker) _worker = std::thread([this] { WorkerLoop(); });
}

NodeDatabase::~NodeDatabase() {
    // Every write started is stored. Nothing may leave a destructor: a failure is told, and the
    // worker below is stopped whatever became of the writes.
    try {
        ReleaseHeld();
    } catch (const std::exception& e) {
        ReportStorageError(_onError,
                           std::string("the last writes could not be stored: ") + e.what());
    }
    _reclaimer->Close();  // no more wake-ups: the worker is about to go
    if (_worker.joinable()) {
        {
            std::lock_guard lock(_queueMutex);
            _stopping = true;
        }
        _queueChanged.notify_all();
        _worker.join();
    }
    // Reports say where damaged data was kept: they are worth delivering even now.
    for (Outcome& outcome : _outbox)
        if (!outcome.report.empty()) ReportStorageError(_onError, outcome.report);
}

CloudTask<DataSnapshot> NodeDatabase::GetValueAsync(const NodePath& path) {
    Op op(OpKind::Read, path);
    op.read.emplace();
    // The task is taken before Submit(), which moves the operation and its promise away.
    auto task = op.read->Task();
    Submit(std::move(op));
    return task;
}

CloudWriteTask NodeDatabase::SetRawJsonValueAsync(const NodePath& path, std::string json) {
    Op op(OpKind::Set, path, std::move(json));
    op.write.emplace();
    auto task = op.write->Task();
    Submit(std::move(op));
    return task;
}

CloudWriteTask NodeDatabase::SetJsonValueAsync(const NodePath& path, JsonWriter write) {
    Op op(OpKind::Set, path);
    // The writer travels with the operation and runs in Execute(), so its text is made after the
    // operations queued ahead of it.
    op.writer = std::move(write);
    op.write.emplace();
    auto task = op.write->Task();
    Submit(std::move(op));
    return task;
}

CloudWriteTask NodeDatabase::SetJsonTreeAsync(const NodePath& path, JsonTreeWriter write) {
    Op op(OpKind::Set, path);
    op.tree = std::move(write);
    op.write.emplace();
    auto task = op.write->Task();
    Submit(std::move(op));
    return task;
}

CloudWriteTask NodeDatabase::RemoveValueAsync(const NodePath& path) {
    Op op(OpKind::Remove, path);
    op.write.emplace();
    auto task = op.write->Task();
    Submit(std::move(op));
    return task;
}

ListenerId NodeDatabase::AddValueListener(const NodePath& path, ValueListener listener,
                                          std::shared_ptr<LifeToken> life) {
    const ListenerId id = _nextListener++;
    // The function and its life token stay in _listeners, while the operation carries just the id.
    // Execute() keeps its own list, _watched, so neither list needs a lock as long as each stays
    // on its own side.
    _listeners.emplace(id, Listener{std::move(listener), std::move(life)});
    Op op(OpKind::Listen, path);
    op.listener = id;
    Submit(std::move(op));
    return id;
}

void NodeDatabase::RemoveValueListener(ListenerId id) {
    // Erasing at once silences values already waiting in the outbox, since DeliverListener() looks
    // the id up again. An unknown or already removed id queues nothing.
    if (_listeners.erase(id) == 0) return;
    Op op(OpKind::Unlisten, NodePath());
    op.listener = id;
    Submit(std::move(op));
}

void NodeDatabase::SubmitWork(StoreWork work) {
    Op op(OpKind::Work, NodePath());
    op.work = std::move(work);
    Submit(std::move(op));
}

void NodeDatabase::Post(std::function<void()> fn) {
    Deliver(std::move(fn));
}

void NodeDatabase::Pump() {
    ReleaseHeld();
    std::vector<Outcome> ready;
    {
        std::lock_guard lock(_outboxMutex);
        ready.swap(_outbox);
    }
    // Whatever these start is queued behind them and delivered by a later Pump.
    for (Outcome& outcome : ready) {
        if (outcome.run)
            outcome.run();
        else
            ReportStorageError(_onError, outcome.report);
    }
}

void NodeDatabase::Flush() {
    ReleaseHeld();
    if (_threading == Threading::Inline) return;
    std::unique_lock lock(_queueMutex);
    const std::uint64_t target = _started;
    _idle.wait(lock, [&] { return _finished >= target; });
}

void NodeDatabase::Submit(Op op) {
    if (op.kind == OpKind::Set) {
        _held.push_back(std::move(op));
        return;
    }
    ReleaseHeld();  // whatever comes next sees the writes started before it
    Dispatch(std::move(op));
}

void NodeDatabase::ReleaseHeld() {
    if (_held.empty()) return;
    Op op(OpKind::Batch, NodePath());
    op.batch = std::move(_held);
    _held.clear();
    Dispatch(std::move(op));
}

void NodeDatabase::Dispatch(Op op) {
    if (_threading == Threading::Inline) {
        Execute(op);
        return;
    }
    {
        std::lock_guard lock(_queueMutex);
        _queue.push_back(std::move(op));
        ++_started;
    }
    _queueChanged.notify_one();
}

void NodeDatabase::WorkerLoop() {
    while (true) {
        Op op(OpKind::Read, NodePath());
        bool freeTrash = false;
        {
            std::unique_lock lock(_queueMutex);
            // Three reasons to wake: shutdown, values to free, or work. Shutdown alone does not
            // end the loop while operations are queued; they are run one per round until the queue
            // is empty.
            _queueChanged.wait(lock, [&] { return _stopping || _trashPending || !_queue.empty(); });
            freeTrash = std::exchange(_trashPending, false);
            if (_queue.empty() && !freeTrash) return;  // stopping, and everything started has run
            if (_queue.empty()) {
                // Unlocked first because Drop() takes the reclaimer's mutex and then the queue
                // mutex. Calling FreeAll() with the queue mutex held would take them in the
                // opposite order and could deadlock.
                lock.unlock();
                _reclaimer->FreeAll();
                continue;
            }
            op = std::move(_queue.front());
            _queue.pop_front();
        }
        if (freeTrash) _reclaimer->FreeAll();
        Execute(op);
        {
            std::lock_guard lock(_queueMutex);
            // Counted after Execute(), so Flush() returns when storage is done and the outcomes
            // are in the outbox.
            ++_finished;
        }
        _idle.notify_all();
    }
}

void NodeDatabase::Execute(Op& op) {
    switch (op.kind) {
        case OpKind::Read: {
            NodeStore::ReadResult read = _store.Read(op.path);
            std::shared_ptr<const NodeJson::Json> value = Share(std::move(read.value));
            Deliver([promise = std::move(*op.read), path = op.path, error = std::move(read.error),
                     value = std::move(value)]() mutable {
                if (error)
                    promise.Fail(std::move(*error));
                else
                    promise.Resolve(DataSnapshot(std::move(path), value));
            });
            break;
        }
        case OpKind::Set:
        case OpKind::Remove: {
            std::vector<Op*> ops{&op};
            ExecuteWrites(ops);
            break;
        }
        case OpKind::Batch: {
            std::vector<Op*> ops;
            ops.reserve(op.batch.size());
            for (Op& one : op.batch) ops.push_back(&one);
            ExecuteWrites(ops);
            break;
        }
        case OpKind::Listen:
            _watched.push_back({op.listener, op.path, {}, false});
            EmitListenerValue(_watched.back());
            break;
        case OpKind::Unlisten:
            std::erase_if(_watched, [&](const Watched& w) { return w.id == op.listener; });
            break;
        case OpKind::Work:
            for (const NodePath& changed : op.work(_store, *_rows)) NotifyChanged(changed);
            _store.ForgetTrust();  // the work may have put rows without the store
            break;
    }
}

bool NodeDatabase::MakeText(Op& op, NodeStore::WriteResult& failed) {
    // The writer goes as soon as it has run, on this thread, taking its record copy with it.
    const JsonWriter writer = std::exchange(op.writer, nullptr);
    try {
        op.json = writer();
        return true;
    } catch (const std::exception& e) {
        failed.error =
            CloudError{CloudErrorCode::InvalidJson, op.path.ToString(),
                       std::string("the value could not be written out (") + e.what() + ")"};
        return false;
    }
}

NodeStore::Change NodeDatabase::MakeChange(Op& op) {
    if (op.kind == OpKind::Remove) {
        NodeStore::Change change;
        change.path = op.path;
        return change;
    }
    if (op.tree) {
        // The writer goes as soon as it has run, on this thread, taking its record copy with it.
        const JsonTreeWriter writer = std::exchange(op.tree, nullptr);
        try {
            return NodeStore::FromTree(op.path, writer());
        } catch (const std::exception& e) {
            NodeStore::Change change;
            change.path = op.path;
            change.error =
                CloudError{CloudErrorCode::InvalidJson, op.path.ToString(),
                           std::string("the value could not be written out (") + e.what() + ")"};
            return change;
        }
    }
    if (op.writer) {
        NodeStore::WriteResult failed;
        if (!MakeText(op, failed)) {
            NodeStore::Change change;
            change.path = op.path;
            change.error = std::move(failed.error);
            return change;
        }
    }
    return NodeStore::FromText(op.path, op.json);
}

void NodeDatabase::ExecuteWrites(std::vector<Op*>& ops) {
    std::vector<NodeStore::Change> changes;
    changes.reserve(ops.size());
    for (Op* op : ops) changes.push_back(MakeChange(*op));
    std::vector<std::string> reports;
    const std::vector<NodeStore::WriteResult> results = _store.Apply(changes, reports);
    if (!reports.empty()) {
        std::lock_guard lock(_outboxMutex);
        for (auto& line : reports) _outbox.push_back({std::move(line), {}});
    }
    // The completions are queued before the listener calls: by the time a listener sees the
    // new value, the tasks that wrote it have completed.
    for (std::size_t i = 0; i < ops.size(); ++i)
        Deliver([promise = std::move(*ops[i]->write), error = results[i].error]() mutable {
            if (error)
                promise.Fail(std::move(*error));
            else
                promise.Resolve({});
        });
    NotifyListeners(changes, results);
}

void NodeDatabase::NotifyListeners(std::vector<NodeStore::Change>& changes,
                                   const std::vector<NodeStore::WriteResult>& results) {
    // Each listener the writes touch gets one call, in the order of the last write that touched
    // it (so listeners on the records of a batch hear them in the order they were written).
    std::vector<std::pair<std::size_t, std::size_t>> calls;  // (last write, listener)
    for (std::size_t w = 0; w < _watched.size(); ++w) {
        std::optional<std::size_t> last;
        for (std::size_t i = 0; i < changes.size(); ++i)
            if (results[i].changed && !results[i].error &&
                changes[i].path.Overlaps(_watched[w].path))
                last = i;
        if (last) calls.emplace_back(*last, w);
    }
    if (calls.empty()) return;
    std::stable_sort(calls.begin(), calls.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The written values, shared by every listener that gets them (moved, never copied).
    std::vector<std::shared_ptr<const NodeJson::Json>> written(changes.size());
    std::vector<bool> shared(changes.size(), false);
    auto writtenValue = [&](std::size_t i) -> const std::shared_ptr<const NodeJson::Json>& {
        if (!shared[i]) {
            shared[i] = true;
            if (changes[i].value && !changes[i].value->is_null())
                written[i] = Share(std::make_unique<NodeJson::Json>(std::move(*changes[i].value)));
        }
        return written[i];
    };
    for (const auto& [lastWrite, w] : calls) {
        Watched& watched = _watched[w];
        bool placed = watched.known;
        Given given = watched.given;
        for (std::size_t i = 0; i <= lastWrite && placed; ++i) {
            if (!results[i].changed || results[i].error) continue;
            if (!changes[i].path.Overlaps(watched.path)) continue;
            placed = Patch(watched, changes[i], writtenValue(i), given);
        }
        if (!placed) {
            EmitListenerValue(watched);
            continue;
        }
        watched.given = std::move(given);
        EmitKnownValue(watched);
    }
}

namespace {
// Bytes that sort before '/': with one of them in a name, the order of rows by path is not the
// order of their names, so a member put in by name might not stand where a read puts it.
bool SortsLikeItsRows(std::string_view name) {
    for (char c : name)
        if (static_cast<unsigned char>(c) <= '/') return false;
    return true;
}
}  // namespace

bool NodeDatabase::Patch(const Watched& watched, const NodeStore::Change& change,
                         const std::shared_ptr<const NodeJson::Json>& written, Given& given) {
    using Json = NodeJson::Json;
    if (change.path.IsAncestorOrSelf(watched.path)) {
        // The node is now the part of the written value at its place (the row holds it whole).
        const Json* node = written.get();
        for (std::string_view name : change.path.RelativeNames(watched.path)) {
            if (!node) break;
            node = NodeJson::Member(*node, name);
        }
        if (!node || node->is_null())
            given.value = nullptr;
        else if (node == written.get())
            given.value = written;
        else
            given.value = Share(std::make_unique<Json>(*node));
        given.deferred = nullptr;
        given.assembled = false;
        return true;
    }
    // A direct child of a node put together from the rows below it, members in byte order: the
    // member is replaced in a value put together only when someone reads it.
    if (!given.assembled || change.path.Parent() != watched.path) return false;
    const std::string_view key = change.path.Key();
    if (!SortsLikeItsRows(key)) return false;
    std::shared_ptr<const Json> base = given.value;
    DeferredNodeValue::Members replaced;
    if (given.deferred) {
        base = given.deferred->Base();
        replaced = given.deferred->Replaced();
    }
    if (base && !base->is_object()) return false;
    bool left = false;  // whether any member remains
    if (base) {
        for (const auto& [name, member] : base->items()) {
            if (!SortsLikeItsRows(name)) return false;
            if (!left && name != key) {
                const auto r = std::lower_bound(
                    replaced.begin(), replaced.end(), name,
                    [](const auto& entry, const std::string& n) { return entry.first < n; });
                left = r == replaced.end() || r->first != name || r->second;
            }
        }
    }
    const auto at = std::lower_bound(
        replaced.begin(), replaced.end(), key,
        [](const auto& entry, std::string_view k) { return std::string_view(entry.first) < k; });
    if (at != replaced.end() && at->first == key)
        at->second = written;
    else
        replaced.insert(at, {std::string(key), written});
    for (const auto& [name, member] : replaced)
        if (member) left = true;
    given.value = nullptr;
    given.deferred =
        left ? std::make_shared<const DeferredNodeValue>(std::move(base), std::move(replaced))
             : nullptr;
    return true;
}

void NodeDatabase::NotifyChanged(const NodePath& changed) {
    for (Watched& watched : _watched)
        if (watched.path.Overlaps(changed)) EmitListenerValue(watched);
}

void NodeDatabase::EmitListenerValue(Watched& watched) {
    NodeStore::ReadResult read = _store.Read(watched.path);
    watched.given = {Share(std::move(read.value)), nullptr, read.assembled};
    watched.known = !read.error;
    ValueChange change;
    change.snapshot = DataSnapshot(watched.path, watched.given.value);
    change.databaseError = std::move(read.error);
    Deliver([this, id = watched.id, change = std::move(change)] { DeliverListener(id, change); });
}

void NodeDatabase::EmitKnownValue(Watched& watched) {
    ValueChange change;
    change.snapshot = watched.given.deferred ? DataSnapshot(watched.path, watched.given.deferred)
                                             : DataSnapshot(watched.path, watched.given.value);
    Deliver([this, id = watched.id, change = std::move(change)] { DeliverListener(id, change); });
}

std::shared_ptr<const NodeJson::Json> NodeDatabase::Share(std::unique_ptr<NodeJson::Json> value) {
    if (!value) return nullptr;
    // The deleter holds its own share of the reclaimer, so a snapshot that outlives the database
    // can still be released.
    return std::shared_ptr<const NodeJson::Json>(
        value.release(), [reclaimer = _reclaimer](const NodeJson::Json* v) { reclaimer->Drop(v); });
}

void NodeDatabase::Deliver(std::function<void()> run) {
    std::lock_guard lock(_outboxMutex);
    _outbox.push_back({{}, std::move(run)});
}

// Runs inside Pump(). The listener may have been removed, or its owner destroyed, since the value
// was read, so both are tested here.
void NodeDatabase::DeliverListener(ListenerId id, const ValueChange& change) {
    auto it = _listeners.find(id);
    if (it == _listeners.end()) return;  // removed after this value was read
    if (it->second.life && !it->second.life->alive) return;
    // A copy: the listener may remove itself (or others) while it runs.
    ValueListener fn = it->second.fn;
    fn(change);
}

}  // namespace sg::platform
