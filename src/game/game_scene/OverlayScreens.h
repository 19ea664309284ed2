// The overlay's container of full overlay screens.
#pragma once

#include "platform/engine/Component.h"

namespace sg {

struct OverlayNotificationInitEvent;

/// Listens like OverlayNotifications and shows each notice the same way, under itself.
class OverlayScreens : public platform::Component {
public:
    void OnOverlayNotificationInitEvent(OverlayNotificationInitEvent& evt);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace sg
