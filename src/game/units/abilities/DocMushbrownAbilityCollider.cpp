// The area of DocMushbrown's ability.
#include "units/abilities/DocMushbrownAbilityCollider.h"

#include "units/abilities/AbilityHelpers.h"
#include "units/abilities/SlowMobForGood.h"
#include "units/enemy/Enemy.h"

namespace sg {

// Slows each mob that enters by the set percentage; colliders that do not lead to a mob are
// ignored.
void DocMushbrownAbilityCollider::OnTriggerEnter(platform::Collider2D& other) {
    if (Enemy* mob = abilities::MobEnteringArea(other))
        abilities::SlowMobForGood(mob->Object(), _slowValueProcent);
}

}  // namespace sg
