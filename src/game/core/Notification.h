// Per-object multicast notifications of the game (health changed, unit killed, data loaded...).
#pragma once

#include "platform/engine/Notification.h"

namespace sg {

/// The game's notifications are the engine's: handlers are identified by owner and member
/// function, called in the order added, a handler added twice is called twice, and a handler
/// whose owner object was destroyed is skipped.
///
/// Raising a notification that has no handlers is a plain no-op here, so the "one empty handler"
/// that such notifications start with in the game's design needs no counterpart: any
/// notification can be raised without checking for handlers first.
template <class... Args>
using Notification = platform::Notification<Args...>;

}  // namespace sg
