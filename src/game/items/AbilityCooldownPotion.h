// The ability cooldown potion: the hero's abilities need fewer kills to recharge.
#pragma once

#include "items/Item.h"

namespace sg {

/// Puts a copy of its effect (authored: an ability-cooldown change) on the hero.
class AbilityCooldownPotion : public Item {
public:
    void ActiveItem() override { PutInfluenceOnHero(); }
};

}  // namespace sg
