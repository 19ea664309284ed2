// The healing potions: the hero gets back some health.
#pragma once

#include "items/IHeal.h"
#include "items/Item.h"

namespace sg {

/// The heal is a negative damage from the potion's object (no direction, not a projectile): it
/// goes through the hero's unit state like every heal and shows as a heal number.
class HealingPotion : public Item, public IHeal {
public:
    void SetRestoreHealthValue(float value) { _restoreHealthValue = value; }
    float RestoreHealthValue() const { return _restoreHealthValue; }

    void ActiveItem() override { Heal(); }
    void Heal() override;

private:
    float _restoreHealthValue = 0;
};

}  // namespace sg
