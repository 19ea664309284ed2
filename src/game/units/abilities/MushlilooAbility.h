// Mushliloo's ability: the supreme burst, a heal, a wipe of the field and no attack cooldown.
#pragma once

#include <vector>

#include "units/abilities/Ability.h"

namespace sg {

/// When the phase starts every attack's cooldown is saved (in handler order) and taken off, so
/// all attacks are free; the hero is healed by `_healingValue`, every mob but the useful ones is
/// blown up with EXPLOSION_DAMAGE (don't-explode mobs too) and the light flashes. When it ends
/// each attack gets back exactly the cooldown it had at the start, and ranged attacks their
/// own projectiles.
class MushlilooAbility : public Ability {
public:
    static constexpr float EXPLOSION_DAMAGE = 999.f;

    void SetHealingValue(float value) { _healingValue = value; }
    /// The cooldowns saved at the last start, in handler order.
    const std::vector<float>& ChangeCooldownValue() const { return _changeCooldownValue; }

    void ActiveAbility() override { StartActiveAbilityRoutine(); }
    void SetActive(bool value) override;

protected:
    void OnDisable() override {
        Ability::OnDisable();
        StopAllRoutines();
    }

private:
    float _healingValue = 0;
    std::vector<float> _changeCooldownValue;
};

}  // namespace sg
