// Mushembo's ability.
#include "units/abilities/MushemboAbility.h"

#include "core/GlobalEventService.h"
#include "platform/engine/SceneObject.h"
#include "units/abilities/AbilityHelpers.h"
#include "units/abilities/MushemboAbilityCollider.h"
#include "units/hero/ColliderHandler.h"

namespace sg {

// Swaps the hero's projectiles for explosive ones and arms them as they are fired. SetActive makes
// the swap and subscribes to the hero's attacks, and OnHeroAttack then passes damage and owner to
// the shot, which explodes by itself.
void MushemboAbility::SetActive(bool value) {
    Ability::SetActive(value);
    if (value) {
        abilities::UseRangeProjectile(*this, _abilityShootTemplate);
        // Repeated activation must not register the handler twice, or one attack would call it
        // twice.
        if (!_listening)
            GlobalEventService::AddListener<HeroOnAttackEvent>(this,
                                                               &MushemboAbility::OnHeroAttack);
    } else {
        abilities::ResetRangeProjectiles(*this);
        GlobalEventService::RemoveListener<HeroOnAttackEvent>(this, &MushemboAbility::OnHeroAttack);
    }
    _listening = value;
}

void MushemboAbility::OnDisable() {
    Ability::OnDisable();
    StopAllRoutines();
    // Clearing the flag along with the listener lets the next activation subscribe again.
    GlobalEventService::RemoveListener<HeroOnAttackEvent>(this, &MushemboAbility::OnHeroAttack);
    _listening = false;
}

void MushemboAbility::OnHeroAttack(HeroOnAttackEvent& heroOnAttackEvent) {
    ColliderHandler* handler = heroOnAttackEvent.AttackColliderHandler.Get();
    // Shots without the explosive component, such as ordinary projectiles, pass through untouched.
    auto* shot = handler ? handler->Object().GetComponent<MushemboAbilityCollider>() : nullptr;
    if (!shot) return;
    shot->SetExplosionAbilityDamage(static_cast<float>(_explosionAbilityDamage));
    shot->SetOwner(GetOwner());
}

}  // namespace sg
