// The magic shield's edge.
#include "units/abilities/MagicShieldCollider.h"

#include "platform/engine/SceneObject.h"
#include "units/UnitState.h"
#include "units/abilities/AbilityHelpers.h"
#include "units/enemy/Enemy.h"

namespace sg {

// Kills a mob as it enters by calling Dead directly, without going through damage; a collider that
// yields no mob, or a mob without a unit state, is ignored.
void MagicShieldCollider::OnTriggerEnter(platform::Collider2D& other) {
    if (Enemy* mob = abilities::MobEnteringArea(other))
        if (auto* state = mob->Object().GetComponent<UnitState>()) state->Dead();
}

}  // namespace sg
