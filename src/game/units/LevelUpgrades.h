// One step of a hero's level progression: what changes from a given level on.
#pragma once

#include <cstdint>

namespace sg {

struct LevelUpgrades {
    std::int32_t level = 0;
    bool isChangeMaxHealth = false;
    float maxHealth = 0;
    bool isChangeDamage = false;
    float damage = 0;
    bool isChangeAbilityDuration = false;
    float abilityDuration = 0;
    bool operator==(const LevelUpgrades&) const = default;
};

}  // namespace sg
