// The energy potion's recharge.
#include "items/EnergyPotion.h"

#include "core/DebugService.h"
#include "units/abilities/Ability.h"
#include "units/hero/HeroCombat.h"
#include "units/hero/IHero.h"

namespace sg {

// Walks the ability list of the hero's combat component and skips null entries; without a hero or
// that component it logs an error, and the item's throw still finishes as usual.
void EnergyPotion::Charge() {
    sg::HeroCombat* combat = Hero() ? Hero()->HeroCombat() : nullptr;
    if (!combat) {
        DebugService::LogMessage("Energy potion: no hero to charge", LogMessageType::ERROR);
        return;
    }
    for (Ability* ability : combat->Abilities())
        if (ability) ability->ResetCooldown();
}

}  // namespace sg
