// The healing potion's heal.
#include "items/HealingPotion.h"

#include <optional>

#include "core/DebugService.h"
#include "units/UnitState.h"
#include "units/hero/IHero.h"

namespace sg {

// Heals by handing TakeDamage the negated restore value, so 20 goes in as -20; without a hero or
// unit state it logs an error and changes no health.
void HealingPotion::Heal() {
    UnitState* unit = Hero() ? Hero()->UnitState() : nullptr;
    if (!unit) {
        DebugService::LogMessage("Healing potion: no hero to heal", LogMessageType::ERROR);
        return;
    }
    unit->TakeDamage(-_restoreHealthValue, &Object(), std::nullopt, false);
}

}  // namespace sg
