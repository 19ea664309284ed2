// Multicast notification: handlers identified by owner and handler, called in the order added.
//
// Semantics (shared with the game's per-object notifications):
// - a handler added twice is called twice; one Remove takes out one registration;
// - a handler added during a raise is first called at the next raise;
// - a handler removed during a raise is still called in that raise (the raise works on the list
//   as it was when it started), which matches the event bus;
// - a handler whose owner is an engine object that has been destroyed is never called.
// Raising allocates nothing.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/engine/Ref.h"

namespace sg::platform {

template <class... Args>
class Notification {
public:
    using Handler = std::function<void(Args...)>;

    /// Adds a member-function handler; owner and handler together are its identity.
    template <class O>
    void Add(O* owner, void (O::*method)(Args...)) {
        Entry e;
        e.owner = owner;
        e.key = KeyOf(method);
        e.call = [owner, method](Args... a) { (owner->*method)(std::forward<Args>(a)...); };
        if constexpr (std::is_base_of_v<EngineObject, O>) e.life = owner->Token();
        _entries.push_back(std::move(e));
    }
    template <class O>
    void Remove(O* owner, void (O::*method)(Args...)) {
        RemoveMatching(owner, KeyOf(method));
    }

    /// Adds a free handler under an explicit identity (owner pointer plus a tag of the caller's).
    void Add(const void* owner, const void* tag, Handler fn,
             std::shared_ptr<LifeToken> life = nullptr) {
        Entry e;
        e.owner = owner;
        e.key = {};
        std::memcpy(e.key.data(), &tag, sizeof(tag));
        e.call = std::move(fn);
        e.life = std::move(life);
        _entries.push_back(std::move(e));
    }
    void Remove(const void* owner, const void* tag) {
        Key k{};
        std::memcpy(k.data(), &tag, sizeof(tag));
        RemoveMatching(owner, k);
    }

    void Raise(Args... args) {
        const size_t n = _entries.size();
        const uint64_t serial = ++_serial;
        ++_depth;
        for (size_t i = 0; i < n; ++i) {
            Entry& e = _entries[i];
            if (e.removedAt != 0 && e.removedAt < serial) continue;
            if (e.life && !e.life->alive) continue;
            auto call = e.call;  // the handler may remove itself and the vector may grow
            call(args...);
        }
        if (--_depth == 0) Compact();
    }

    void Clear() {
        if (_depth > 0) {
            for (auto& e : _entries)
                if (e.removedAt == 0) e.removedAt = _serial;
        } else {
            _entries.clear();
        }
    }
    size_t Count() const {
        size_t c = 0;
        for (auto& e : _entries) c += e.removedAt == 0;
        return c;
    }
    bool Empty() const { return Count() == 0; }

private:
    using Key = std::array<unsigned char, 16>;
    struct Entry {
        const void* owner = nullptr;
        Key key{};
        Handler call;
        std::shared_ptr<LifeToken> life;
        uint64_t removedAt = 0;  // serial of the raise during which it was removed; 0 = live
    };

    template <class M>
    static Key KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(Key));
        Key k{};
        std::memcpy(k.data(), &method, sizeof(M));
        return k;
    }

    void RemoveMatching(const void* owner, const Key& key) {
        for (auto it = _entries.begin(); it != _entries.end(); ++it) {
            if (it->removedAt == 0 && it->owner == owner && it->key == key) {
                if (_depth > 0)
                    it->removedAt = _serial;
                else
                    _entries.erase(it);
                return;
            }
        }
    }
    void Compact() {
        std::erase_if(_entries, [](const Entry& e) { return e.removedAt != 0; });
    }

    std::vector<Entry> _entries;
    uint64_t _serial = 0;
    int _depth = 0;
};

}  // namespace sg::platform
