// The overlay's container of system notices.
#pragma once

#include <deque>

#include "core/events/OverlayNotificationInitEvent.h"
#include "platform/engine/Component.h"

namespace sg {

/// From creation to destruction: each OverlayNotificationInitEvent instantiates the event's
/// template under this object and shows the event's text in its OverlayNotification (or, for a
/// template that is a screen, its OverlayScreen).
/// Banners come one at a time, in the order they were raised: one raised while another is on
/// screen waits until that one has faded out, so two never cover each other.
class OverlayNotifications : public platform::Component {
public:
    void OnOverlayNotificationInitEvent(OverlayNotificationInitEvent& evt);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool Showing() const;

    std::deque<OverlayNotificationInitEvent> _waiting;
};

}  // namespace sg
