// The cloud of the fart ability.
#include "units/abilities/FartAreaCollider.h"

#include "platform/engine/SceneObject.h"
#include "units/abilities/Ability.h"
#include "units/abilities/AbilityHelpers.h"
#include "units/enemy/Enemy.h"
#include "units/movement/MobMover.h"

namespace sg {

// Turns a mob that walks in back towards its spawn and marks it for the same time. Anything that
// is no mob, or has no mover, is ignored.
void FartAreaCollider::OnTriggerEnter(platform::Collider2D& other) {
    Enemy* mob = abilities::MobEnteringArea(other);
    auto* mover = mob ? mob->Object().GetComponent<MobMover>() : nullptr;
    if (!mover) return;
    mover->BackToSpawn(_backToSpawnDuration);
    // A duration of 3 marks for 3 seconds; 0 must become the mover's default, since a mark of 0
    // would last for life.
    if (const Ability* ability = Object().GetComponentInParent<Ability>())
        ability->MarkMob(mob->Object(), _backToSpawnDuration > 0
                                            ? _backToSpawnDuration
                                            : MobMover::DEFAULT_BACK_TO_SPAWN_DURATION);
}

}  // namespace sg
