// The area of DocMushbrown's ability.
#include "units/abilities/DocMushbrownAbilityCollider.h"

#include "platform/engine/SceneObject.h"
#include "units/abilities/Ability.h"
#include "units/abilities/AbilityHelpers.h"
#include "units/abilities/SlowMobForGood.h"
#include "units/enemy/Enemy.h"

namespace sg {

void DocMushbrownAbilityCollider::OnTriggerEnter(platform::Collider2D& other) {
    Enemy* mob = abilities::MobEnteringArea(other);
    if (!mob) return;
    abilities::SlowMobForGood(mob->Object(), _slowValueProcent);
    // The slow-down is for good, and so is its mark.
    if (const Ability* ability = Object().GetComponentInParent<Ability>())
        ability->MarkMob(mob->Object(), 0);
}

}  // namespace sg
