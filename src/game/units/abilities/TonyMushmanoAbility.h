// TonyMushmano's ability: the little friend, a rapid-fire gun with no attack cooldown.
#pragma once

#include <string>

#include "units/abilities/Ability.h"

namespace sg {

/// While active every ranged attack shoots `_abilityShootTemplate` (a projectile template name)
/// and every attack cooldown is cut by ABILITY_CHANGE_ATTACK_COOLDOWN_VALUE, which leaves them
/// all at 0. At the end the projectiles and the cooldowns go back to the hero's defaults.
class TonyMushmanoAbility : public Ability {
public:
    static constexpr float ABILITY_CHANGE_ATTACK_COOLDOWN_VALUE = -999.f;

    void SetAbilityShootTemplate(std::string projectile) {
        _abilityShootTemplate = std::move(projectile);
    }

    void ActiveAbility() override { StartActiveAbilityRoutine(); }
    void SetActive(bool value) override;

protected:
    void OnDisable() override {
        Ability::OnDisable();
        StopAllRoutines();
    }

private:
    std::string _abilityShootTemplate;
};

}  // namespace sg
