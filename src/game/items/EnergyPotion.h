// The energy potion: the hero's abilities are recharged at once.
#pragma once

#include "items/ICharge.h"
#include "items/Item.h"

namespace sg {

/// Every ability in hero combat's list gets ResetCooldown(): one that is recharging becomes
/// ready with a full count; one in its active phase is left as it is.
class EnergyPotion : public Item, public ICharge {
public:
    void ActiveItem() override { Charge(); }
    void Charge() override;
};

}  // namespace sg
