// Per-object multicast notifications of the game (health changed, unit killed, data loaded...).
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Ref.h"

namespace sg {

/// A list of handlers raised together, owned by the object whose news it carries
/// (`UnitState::HealthChanged`, `HeroAsset::HeroOnUpdate`, ...).
///
/// - A handler is a member function bound to its owner; owner plus member function is its
///   identity. Free handlers (lambdas) are added under an explicit owner and tag.
/// - Handlers are called in the order added. A handler added twice is called twice; one Remove
///   takes out its most recent registration; removing a handler that is not there is ignored.
/// - A new notification holds one shared empty handler, so it can always be raised without an
///   emptiness check. Those that must tell "nobody listens" apart start empty instead
///   (`Notification<...> n{StartEmpty}`) and ask HasHandlers().
/// - A raise calls the handlers as they were when it began: one added during the raise is first
///   called by the next raise, one removed during the raise is still called by it.
/// - A handler whose owner is an engine object that has been destroyed is never called.
/// - Raising allocates nothing.
struct StartEmpty_t {
    explicit StartEmpty_t() = default;
};
inline constexpr StartEmpty_t StartEmpty{};

template <class... Args>
class Notification {
public:
    using Handler = std::function<void(Args...)>;

    Notification() { _entries.push_back(EmptyHandler()); }
    explicit Notification(StartEmpty_t) {}

    template <class O>
    void Add(O* owner, void (O::*method)(Args...)) {
        AddMember(owner, method);
    }
    template <class O>
    void Add(O* owner, void (O::*method)(Args...) const) {
        AddMember(owner, method);
    }
    template <class O>
    void Remove(O* owner, void (O::*method)(Args...)) {
        RemoveMatching(owner, KeyOf(method), &InvokeMember<O, decltype(method)>);
    }
    template <class O>
    void Remove(O* owner, void (O::*method)(Args...) const) {
        RemoveMatching(owner, KeyOf(method), &InvokeMember<O, decltype(method)>);
    }

    /// Adds a free handler under an explicit identity (owner pointer plus a tag of the caller's).
    /// `life`, when given, is the owner's liveness: the handler is skipped once it is gone.
    void Add(const void* owner, const void* tag, Handler fn,
             std::shared_ptr<platform::LifeToken> life = nullptr) {
        Entry e;
        e.owner = owner;
        e.key = KeyOf(tag);
        e.thunk = &InvokeFree;
        e.fn = std::make_shared<Handler>(std::move(fn));
        e.life = std::move(life);
        _entries.push_back(std::move(e));
    }
    void Remove(const void* owner, const void* tag) {
        RemoveMatching(owner, KeyOf(tag), &InvokeFree);
    }

    void Raise(Args... args) {
        const std::size_t n = _entries.size();
        const std::uint64_t serial = ++_serial;
        ++_depth;
        struct DepthGuard {
            Notification* self;
            ~DepthGuard() {
                if (--self->_depth == 0 && self->_needsCompaction) self->Compact();
            }
        } guard{this};
        for (std::size_t i = 0; i < n; ++i) {
            // Copied out: a handler may add handlers and so move the entries. Copying the shared
            // pointer of a free handler keeps it alive through the call without allocating.
            const Entry& e = _entries[i];
            if (e.removedAt != 0 && e.removedAt < serial) continue;
            if (e.life && !e.life->alive) continue;
            const Thunk thunk = e.thunk;
            void* owner = const_cast<void*>(e.owner);
            const Key key = e.key;
            std::shared_ptr<Handler> fn = e.fn;
            thunk(owner, key, fn.get(), args...);
        }
    }

    /// Removes every handler, the empty start handler included.
    void Clear() {
        if (_depth > 0) {
            for (auto& e : _entries)
                if (e.removedAt == 0) e.removedAt = _serial;
            _needsCompaction = true;
        } else {
            _entries.clear();
        }
    }
    /// Registrations a raise starting now would walk (the empty start handler counts).
    std::size_t Count() const {
        std::size_t c = 0;
        for (const auto& e : _entries) c += e.removedAt == 0 && !(e.life && !e.life->alive);
        return c;
    }
    bool HasHandlers() const { return Count() > 0; }
    bool Empty() const { return Count() == 0; }

private:
    using Key = std::array<unsigned char, 16>;
    using Thunk = void (*)(void* owner, const Key& key, Handler* fn, Args... args);

    struct Entry {
        const void* owner = nullptr;
        Key key{};
        Thunk thunk = nullptr;
        std::shared_ptr<Handler> fn;  // free handlers only
        std::shared_ptr<platform::LifeToken> life;
        std::uint64_t removedAt = 0;  // serial of the raise during which it was removed; 0: live
    };

    template <class M>
    static Key KeyOf(M value) {
        static_assert(sizeof(M) <= sizeof(Key));
        Key k{};
        std::memcpy(k.data(), &value, sizeof(M));
        return k;
    }
    template <class O, class M>
    static void InvokeMember(void* owner, const Key& key, Handler*, Args... args) {
        M method;
        std::memcpy(&method, key.data(), sizeof(M));
        (static_cast<O*>(owner)->*method)(std::forward<Args>(args)...);
    }
    static void InvokeFree(void*, const Key&, Handler* fn, Args... args) {
        (*fn)(std::forward<Args>(args)...);
    }
    static void InvokeNothing(void*, const Key&, Handler*, Args...) {}

    static Entry EmptyHandler() {
        Entry e;
        e.thunk = &InvokeNothing;
        return e;
    }

    template <class O, class M>
    void AddMember(O* owner, M method) {
        Entry e;
        e.owner = owner;
        e.key = KeyOf(method);
        e.thunk = &InvokeMember<O, M>;
        if constexpr (std::is_base_of_v<platform::EngineObject, O>) e.life = owner->Token();
        _entries.push_back(std::move(e));
    }

    void RemoveMatching(const void* owner, const Key& key, Thunk thunk) {
        for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
            if (it->removedAt != 0 || it->owner != owner || it->key != key || it->thunk != thunk)
                continue;
            if (_depth > 0) {
                it->removedAt = _serial;
                _needsCompaction = true;
            } else {
                _entries.erase(std::next(it).base());
            }
            return;
        }
    }
    void Compact() {
        std::erase_if(_entries, [](const Entry& e) { return e.removedAt != 0; });
        _needsCompaction = false;
    }

    std::vector<Entry> _entries;
    std::uint64_t _serial = 0;
    int _depth = 0;
    bool _needsCompaction = false;
};

}  // namespace sg
