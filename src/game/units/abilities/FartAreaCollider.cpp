// The cloud of the fart ability.
#include "units/abilities/FartAreaCollider.h"

#include "platform/engine/SceneObject.h"
#include "units/abilities/AbilityHelpers.h"
#include "units/enemy/Enemy.h"
#include "units/movement/MobMover.h"

namespace sg {

// Sends an entering mob back towards its spawn for the set duration; anything without an Enemy or
// a MobMover is ignored.
void FartAreaCollider::OnTriggerEnter(platform::Collider2D& other) {
    if (Enemy* mob = abilities::MobEnteringArea(other))
        if (auto* mover = mob->Object().GetComponent<MobMover>())
            mover->BackToSpawn(_backToSpawnDuration);
}

}  // namespace sg
