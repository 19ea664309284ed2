// The process-wide event bus: typed game events raised to every listener of their exact class.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "core/GameEvent.h"
#include "platform/engine/Ref.h"

namespace sg {

/// Static service; its state lives for the whole process and is created on first use.
///
/// A listener is a member function taking one event (by reference or const reference), bound to
/// its owner object; owner plus member function is the listener's identity:
///
///   GlobalEventService::AddListener<EnemyKilledEvent>(this, &ScoreBar::EnemyKilledEventHandler);
///   GlobalEventService::RemoveListener<EnemyKilledEvent>(this,
///   &ScoreBar::EnemyKilledEventHandler); GameSceneEvents::EnemyKilledEvent.IsBoss = false;
///   GlobalEventService::Broadcast(GameSceneEvents::EnemyKilledEvent);
///
/// Rules:
/// - adding a registered listener again is ignored; removing an unregistered one is ignored;
/// - listeners are called in the order added; removing and adding again moves one to the end;
/// - a raise calls the listeners of the event's exact run-time class only (never of a base);
/// - a raise walks the list as it was when the raise began: a listener added during it is first
///   called at the next raise, one removed during it is still called by it;
/// - a nested raise completes before the outer raise calls its next listener;
/// - an exception from a listener ends the raise and reaches the raiser;
/// - a class whose last listener is removed has no entry any more;
/// - a listener whose owner is an engine object that has been destroyed is never called, and
///   its stale registration does not block a new object that reuses the address.
/// Raising allocates nothing; each registration allocates one wrapper.
class GlobalEventService {
public:
    GlobalEventService() = delete;

    template <class T, class O>
    static void AddListener(O* owner, void (O::*handler)(T&)) {
        AddMember<T, O>(owner, handler);
    }
    template <class T, class O>
    static void AddListener(O* owner, void (O::*handler)(const T&)) {
        AddMember<T, O>(owner, handler);
    }
    template <class T, class O>
    static void RemoveListener(O* owner, void (O::*handler)(T&)) {
        RemoveMember<T, O>(owner, handler);
    }
    template <class T, class O>
    static void RemoveListener(O* owner, void (O::*handler)(const T&)) {
        RemoveMember<T, O>(owner, handler);
    }

    /// Calls every listener registered for the exact class of `evt`.
    static void Broadcast(GameEvent& evt);
    /// Removes every listener of every class.
    static void Clear();

    /// Live registrations for T (those that a raise starting now would call).
    template <class T>
    static std::size_t ListenerCount() {
        return CountFor(std::type_index(typeid(T)));
    }
    /// Whether the bus holds a list for T. Lists left empty during a raise go when it ends.
    template <class T>
    static bool HasEntry() {
        return HasEntryFor(std::type_index(typeid(T)));
    }

    using MethodKey = std::array<unsigned char, 16>;
    using Thunk = void (*)(void* owner, const MethodKey& method, GameEvent& evt);

private:
    template <class M>
    static MethodKey KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey));
        MethodKey k{};
        std::memcpy(k.data(), &method, sizeof(M));
        return k;
    }
    template <class T, class O, class M>
    static void Invoke(void* owner, const MethodKey& key, GameEvent& evt) {
        M method;
        std::memcpy(&method, key.data(), sizeof(M));
        (static_cast<O*>(owner)->*method)(static_cast<T&>(evt));
    }
    template <class T, class O, class M>
    static void AddMember(O* owner, M method) {
        static_assert(std::is_base_of_v<GameEvent, T>, "listeners take a GameEvent class");
        std::shared_ptr<platform::LifeToken> life;
        if constexpr (std::is_base_of_v<platform::EngineObject, O>) life = owner->Token();
        Add(std::type_index(typeid(T)), static_cast<void*>(owner), KeyOf(method), &Invoke<T, O, M>,
            std::move(life));
    }
    template <class T, class O, class M>
    static void RemoveMember(O* owner, M method) {
        static_assert(std::is_base_of_v<GameEvent, T>, "listeners take a GameEvent class");
        Remove(std::type_index(typeid(T)), static_cast<void*>(owner), KeyOf(method),
               &Invoke<T, O, M>);
    }

    static void Add(std::type_index type, void* owner, const MethodKey& method, Thunk thunk,
                    std::shared_ptr<platform::LifeToken> life);
    static void Remove(std::type_index type, void* owner, const MethodKey& method, Thunk thunk);
    static std::size_t CountFor(std::type_index type);
    static bool HasEntryFor(std::type_index type);
};

}  // namespace sg
