// Event: a system notice is to be shown on the overlay.
#pragma once

#include <string>

#include "core/GameEvent.h"
#include "platform/engine/ObjectTemplate.h"

namespace sg {

struct OverlayNotificationInitEvent : GameEvent {
    /// Template of the notice.
    platform::ObjectTemplate NotificationTemplate;
    /// Text to show in it.
    std::string NotificationText;
};

}  // namespace sg
