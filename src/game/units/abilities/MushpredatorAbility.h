// Mushpredator's ability: mobs near the hero are flung back, and one flung into another mob
// takes it down with it.
#pragma once

#include "core/events/EnemyCollisionEvent.h"
#include "platform/engine/Ref.h"
#include "units/abilities/Ability.h"
#include "units/abilities/MushpredatorAbilityCollider.h"

namespace sg {

/// While active the area (a child of the ability, off by default) sends mobs back towards
/// their spawn for the ability's Duration. A mob on its way back (ToSpawn) whose collider meets
/// another mob's collider kills both, each the other's damager, so the hero earns nothing for
/// them.
class MushpredatorAbility : public Ability {
public:
    void SetMushpredatorAbilityCollider(MushpredatorAbilityCollider* collider) {
        _mushpredatorAbilityCollider = collider;
    }

    void ActiveAbility() override;
    void SetActive(bool value) override;
    void OnEnemyCollision(EnemyCollisionEvent& enemyCollisionEvent);

protected:
    void OnDisable() override;

private:
    platform::Ref<MushpredatorAbilityCollider> _mushpredatorAbilityCollider;
    bool _listening = false;
};

}  // namespace sg
