// Operation queue, worker thread and main-thread delivery of the node database.
#include "platform/cloud/NodeDatabase.h"

#include <exception>
#include <utility>

namespace sg::platform {

// Collects snapshot values released on the main thread for the worker to free. Outlives the
// database when the game keeps a snapshot longer; from then on values are freed where released.
class NodeDatabase::Reclaimer {
public:
    using Json = NodeJson::Json;

    explicit Reclaimer(std::function<void()> wake) : _wake(std::move(wake)) {}

    void Drop(const Json* value) {
        {
            std::lock_guard lock(_mutex);
            if (_wake) {
                _trash.push_back(value);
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
            trash.swap(_trash);
        }
        for (const Json* value : trash) delete value;
    }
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
                _trashPending = true;
            }
            _queueChanged.notify_one();
        };
    }
    _reclaimer = std::make_shared<Reclaimer>(std::move(wake));
    if (_threading == Threading::Worker) _worker = std::thread([this] { WorkerLoop(); });
}

NodeDatabase::~NodeDatabase() {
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
    op.writer = std::move(write);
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
    _listeners.emplace(id, Listener{std::move(listener), std::move(life)});
    Op op(OpKind::Listen, path);
    op.listener = id;
    Submit(std::move(op));
    return id;
}

void NodeDatabase::RemoveValueListener(ListenerId id) {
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
    if (_threading == Threading::Inline) return;
    std::unique_lock lock(_queueMutex);
    const std::uint64_t target = _started;
    _idle.wait(lock, [&] { return _finished >= target; });
}

void NodeDatabase::Submit(Op op) {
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
            _queueChanged.wait(lock, [&] { return _stopping || _trashPending || !_queue.empty(); });
            freeTrash = std::exchange(_trashPending, false);
            if (_queue.empty() && !freeTrash) return;  // stopping, and everything started has run
            if (_queue.empty()) {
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
            std::vector<std::string> reports;
            NodeStore::WriteResult written;
            // A writer that fails leaves nothing to store: its error is the outcome.
            if (!op.writer || MakeText(op, written))
                written = op.kind == OpKind::Set ? _store.Set(op.path, op.json, reports)
                                                 : _store.Remove(op.path, reports);
            if (!reports.empty()) {
                std::lock_guard lock(_outboxMutex);
                for (auto& line : reports) _outbox.push_back({std::move(line), {}});
            }
            // The completion is queued before the listener calls: by the time a listener sees
            // the new value, the task that wrote it has completed.
            Deliver([promise = std::move(*op.write), error = std::move(written.error)]() mutable {
                if (error)
                    promise.Fail(std::move(*error));
                else
                    promise.Resolve({});
            });
            if (written.changed) NotifyListeners(op.path);
            break;
        }
        case OpKind::Listen:
            _watched.emplace_back(op.listener, op.path);
            EmitListenerValue(op.listener, op.path);
            break;
        case OpKind::Unlisten:
            std::erase_if(_watched, [&](const auto& entry) { return entry.first == op.listener; });
            break;
        case OpKind::Work:
            for (const NodePath& changed : op.work(_store, *_rows)) NotifyListeners(changed);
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

void NodeDatabase::NotifyListeners(const NodePath& written) {
    for (const auto& [id, path] : _watched)
        if (path.Overlaps(written)) EmitListenerValue(id, path);
}

void NodeDatabase::EmitListenerValue(ListenerId id, const NodePath& path) {
    NodeStore::ReadResult read = _store.Read(path);
    ValueChange change;
    change.snapshot = DataSnapshot(path, Share(std::move(read.value)));
    change.databaseError = std::move(read.error);
    Deliver([this, id, change = std::move(change)] { DeliverListener(id, change); });
}

std::shared_ptr<const NodeJson::Json> NodeDatabase::Share(std::unique_ptr<NodeJson::Json> value) {
    if (!value) return nullptr;
    return std::shared_ptr<const NodeJson::Json>(
        value.release(), [reclaimer = _reclaimer](const NodeJson::Json* v) { reclaimer->Drop(v); });
}

void NodeDatabase::Deliver(std::function<void()> run) {
    std::lock_guard lock(_outboxMutex);
    _outbox.push_back({{}, std::move(run)});
}

void NodeDatabase::DeliverListener(ListenerId id, const ValueChange& change) {
    auto it = _listeners.find(id);
    if (it == _listeners.end()) return;  // removed after this value was read
    if (it->second.life && !it->second.life->alive) return;
    // A copy: the listener may remove itself (or others) while it runs.
    ValueListener fn = it->second.fn;
    fn(change);
}

}  // namespace sg::platform
