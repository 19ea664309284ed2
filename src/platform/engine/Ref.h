// Checked references: a handle to a scene object or component that reads as empty once the
// target is destroyed, so nobody ever holds a dangling pointer to another object.
#pragma once

#include <cassert>
#include <memory>

namespace sg::platform {

/// Shared liveness flag of one engine object. The object clears it when it is destroyed.
struct LifeToken {
    bool alive = true;
};

/// Base of everything the engine owns and others may reference (scene objects, components).
class EngineObject {
public:
    EngineObject() : _token(std::make_shared<LifeToken>()) {}
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;
    virtual ~EngineObject() { _token->alive = false; }

    const std::shared_ptr<LifeToken>& Token() const { return _token; }
    bool IsAlive() const { return _token->alive; }

protected:
    void MarkDead() { _token->alive = false; }

private:
    std::shared_ptr<LifeToken> _token;
};

/// A reference that knows whether its target still exists. Comparing two refs compares targets.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: lets `Ref<T> r = nullptr` read naturally
    Ref(T* target) {        // NOLINT: implicit so a raw `this` can be handed out safely
        if (target) {
            _ptr = target;
            _token = target->Token();
        }
    }
    Ref(T& target) : Ref(&target) {}  // NOLINT
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) {  // NOLINT: upcast
        if (U* p = other.Get()) {
            _ptr = p;
            _token = p->Token();
        }
    }

    /// The target, or nullptr once it was destroyed (or never set).
    T* Get() const { return (_token && _token->alive) ? _ptr : nullptr; }
    T* operator->() const {
        T* p = Get();
        assert(p && "dereferencing an empty Ref");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        _ptr = nullptr;
        _token.reset();
    }
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(o.Get());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    /// Identity of the target as it was, even after it died (useful as a map key).
    const void* Identity() const { return _ptr; }

private:
    T* _ptr = nullptr;
    std::shared_ptr<LifeToken> _token;
};

}  // namespace sg::platform
