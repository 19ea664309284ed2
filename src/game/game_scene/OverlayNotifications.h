// The overlay's container of system notices.
#pragma once

#include "platform/engine/Component.h"

namespace sg {

struct OverlayNotificationInitEvent;

/// From creation to destruction: each OverlayNotificationInitEvent instantiates the event's
/// template under this object and shows the event's text in its OverlayNotification (or, for a
/// template that is a screen, its OverlayScreen).
class OverlayNotifications : public platform::Component {
public:
    void OnOverlayNotificationInitEvent(OverlayNotificationInitEvent& evt);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace sg
