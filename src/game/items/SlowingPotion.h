// The slowing potions: every mob slows down for a while.
#pragma once

#include "items/ISlowDown.h"
#include "items/Item.h"

namespace sg {

/// Hands the potion's slow-down to the enemy spawner (EnemySpawnerUnderInfluenceEvent), which
/// puts copies on every mob, and on mobs spawned meanwhile, for the effect's duration. The
/// event carries a copy of the effect template made with the potion as source: the spawner
/// makes its per-mob copies from it (InfluenceEffect::Copy). That carrier copy is on no unit;
/// it is removed once the effect's duration (plus the item's own linger) has passed.
class SlowingPotion : public Item, public ISlowDown {
public:
    void ActiveItem() override;
    /// Nothing: the spawner does the slowing.
    void SlowDown() override {}
};

}  // namespace sg
