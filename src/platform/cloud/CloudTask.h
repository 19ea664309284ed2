// The handle of an asynchronous cloud database operation, polled by the game once per frame.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <variant>
#include <vector>

#include "platform/cloud/CloudError.h"

namespace sg::platform {

template <class T>
class CloudPromise;

// A task is completed only by the database's Pump() on the main thread, so a routine that waits
// with `co_await Until{[&] { return task.IsCompleted(); }}` sees the outcome in a frame, never
// half-way through one. Copies share the same outcome. Everything here is main-thread only.
template <class T>
class CloudTask {
public:
    using Continuation = std::function<void(const CloudTask&)>;

    CloudTask() = default;  // an empty handle: not valid, never completes

    [[nodiscard]] bool IsValid() const { return _state != nullptr; }
    [[nodiscard]] bool IsCompleted() const { return _state && _state->completed; }
    [[nodiscard]] bool IsFaulted() const { return IsCompleted() && _state->error.has_value(); }

    // The value of a task that completed without error; throws std::logic_error otherwise,
    // since reading a result that is not there is a bug of the caller.
    [[nodiscard]] const T& Result() const {
        if (!IsCompleted() || !_state->result)
            throw std::logic_error("cloud task result read before it succeeded");
        return *_state->result;
    }
    // The error of a faulted task, or null.
    [[nodiscard]] const CloudError* Exception() const {
        return IsCompleted() && _state->error ? &*_state->error : nullptr;
    }

    // Calls fn on the main thread once the task completes (at once when it already has).
    void ContinueWith(Continuation fn) const {
        if (!_state) return;
        if (_state->completed) {
            fn(*this);
            return;
        }
        _state->continuations.push_back(std::move(fn));
    }

private:
    friend class CloudPromise<T>;
    struct State {
        bool completed = false;
        std::optional<T> result;
        std::optional<CloudError> error;
        std::vector<Continuation> continuations;
    };
    explicit CloudTask(std::shared_ptr<State> state) : _state(std::move(state)) {}

    std::shared_ptr<State> _state;
};

// The writing side of a task, held by the database until it delivers the outcome. Holding a
// promise from another thread is fine; completing it is main-thread only.
template <class T>
class CloudPromise {
public:
    CloudPromise() : _state(std::make_shared<typename CloudTask<T>::State>()) {}

    [[nodiscard]] CloudTask<T> Task() const { return CloudTask<T>(_state); }

    void Resolve(T value) {
        _state->result = std::move(value);
        Finish();
    }
    void Fail(CloudError error) {
        _state->error = std::move(error);
        Finish();
    }

private:
    void Finish() {
        _state->completed = true;
        auto continuations = std::move(_state->continuations);
        const CloudTask<T> task(_state);
        for (auto& fn : continuations) fn(task);
    }

    std::shared_ptr<typename CloudTask<T>::State> _state;
};

// Writes and deletes complete with nothing but success or an error.
using CloudWriteTask = CloudTask<std::monostate>;

}  // namespace sg::platform
