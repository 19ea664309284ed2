// The lasting slow-down of the hero's slowing areas.
#include "units/abilities/SlowMobForGood.h"

#include "platform/engine/SceneObject.h"
#include "units/movement/MobMover.h"

namespace sg::abilities {

void SlowMobForGood(platform::SceneObject& mob, float percent) {
    auto* mover = mob.GetComponent<MobMover>();
    if (!mover) return;
    const float speed = mover->GetMoveSpeed();
    mover->SetMoveSpeed(speed + speed * (percent / -100.f));
}

}  // namespace sg::abilities
