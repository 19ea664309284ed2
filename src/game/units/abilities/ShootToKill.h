// ShootToKill: an ability that is its active phase and nothing more, for talents whose
// influence effect is the whole point (a damage or cooldown boost while it lasts).
#pragma once

#include <string>

#include "units/abilities/Ability.h"

namespace sg {

/// `_bulletContent` names a bullet picture kept for the talent's presentation; the ability does
/// not use it.
class ShootToKill : public Ability {
public:
    void SetBulletContent(std::string bullet) { _bulletContent = std::move(bullet); }

    void ActiveAbility() override { StartActiveAbilityRoutine(); }

protected:
    void OnDisable() override {
        Ability::OnDisable();
        StopAllRoutines();
    }

private:
    std::string _bulletContent;
};

}  // namespace sg
