// The shared instances of the events that cross scenes.
#pragma once

#include "core/events/OverlayNotificationInitEvent.h"
#include "core/events/SceneOnChangedEvent.h"
#include "core/events/SimpleButtonOnClickedEvent.h"

namespace sg {

/// One instance per event class. Raisers write the payload fields they own into the shared
/// instance and broadcast that same instance; no event object is made per raise, so a field that
/// a raise does not write keeps what the previous raise of its class put there. The instances
/// are created together at program start-up, in the order declared here, and live until exit.
struct GlobalEvents {
    GlobalEvents() = delete;

    static inline sg::SceneOnChangedEvent SceneOnChangedEvent{};
    static inline sg::OverlayNotificationInitEvent OverlayNotificationInitEvent{};
    static inline sg::SimpleButtonOnClickedEvent SimpleButtonOnClickedEvent{};
};

}  // namespace sg
