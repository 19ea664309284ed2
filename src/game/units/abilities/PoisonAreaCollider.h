// The trigger of the poison ability's area: tells the ability which mobs walked into it.
#pragma once

#include "core/Notification.h"
#include "platform/engine/Component.h"

namespace sg {

class Enemy;

/// Reacts only to a collider carrying a collider handler whose owner is a mob, and only while
/// that mob stands on the screen (by the main camera; without a camera every mob counts), so a
/// mob that is still walking in from off-screen is not poisoned.
class PoisonAreaCollider : public platform::Component {
public:
    using AreaEvents = Notification<Enemy&>;

    AreaEvents MobEnterCollider;

protected:
    void OnTriggerEnter(platform::Collider2D& other) override;
};

}  // namespace sg
