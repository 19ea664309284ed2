// Event: the hero's health took a blow or a heal.
#pragma once

#include "core/GameEvent.h"
#include "platform/engine/SceneObject.h"

namespace sg {

struct HeroAttackedEvent : GameEvent {
    /// What damaged the hero.
    platform::Ref<platform::SceneObject> DamagerObject;
    /// Health change: negative damage, positive heal, 0 fully absorbed.
    float DamageValue = 0;
};

}  // namespace sg
