// Mushembo's ability: explosive shots, each hit blowing up a whole side of the field.
#pragma once

#include <cstdint>
#include <string>

#include "core/events/HeroOnAttackEvent.h"
#include "units/abilities/Ability.h"

namespace sg {

/// While active every ranged attack shoots `_abilityShootTemplate` (a projectile template that
/// carries a MushemboAbilityCollider); each such shot is armed with `_explosionAbilityDamage`
/// and the hero as its owner when it is fired. A hero without ranged attacks fires none, so for
/// it only the common phase (its influence effect, if authored) remains.
class MushemboAbility : public Ability {
public:
    void SetExplosionAbilityDamage(std::int32_t value) { _explosionAbilityDamage = value; }
    void SetAbilityShootTemplate(std::string projectile) {
        _abilityShootTemplate = std::move(projectile);
    }

    void ActiveAbility() override { StartActiveAbilityRoutine(); }
    void SetActive(bool value) override;
    void OnHeroAttack(HeroOnAttackEvent& heroOnAttackEvent);

protected:
    void OnDisable() override;

private:
    std::int32_t _explosionAbilityDamage = 0;
    std::string _abilityShootTemplate;
    bool _listening = false;
};

}  // namespace sg
