// The potion of speed: the hero strikes faster for a while.
#pragma once

#include "items/Item.h"

namespace sg {

/// Puts a copy of its effect (authored: an attack cooldown change with a duration) on the hero.
class PotionOfSpeed : public Item {
public:
    void ActiveItem() override { PutInfluenceOnHero(); }
};

}  // namespace sg
