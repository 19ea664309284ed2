// Base class of every event raised on the event bus.
#pragma once

namespace sg {

/// Events carry public payload fields only. The bus dispatches on the exact run-time class, so
/// the base is polymorphic; it has nothing else.
struct GameEvent {
    GameEvent() = default;
    virtual ~GameEvent() = default;
    GameEvent(const GameEvent&) = default;
    GameEvent& operator=(const GameEvent&) = default;
};

}  // namespace sg
