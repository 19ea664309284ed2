// The bomb: every mob on the map is blown up.
#pragma once

#include "items/IExplosion.h"
#include "items/Item.h"
#include "platform/engine/Routine.h"

namespace sg {

/// EXPLOSION_DELAY seconds of game time after the throw ends, every living mob takes the
/// damage from the bomb's object, mobs that shrug off blasts (don't-explode) included, useful
/// mobs (the helpers) spared behind a shield; then the light flashes. The kills are the
/// bomb's, not the hero's.
class BombItem : public Item, public IExplosion {
public:
    static constexpr float EXPLOSION_DELAY = 0.25f;
    static constexpr float EXPLOSION_DAMAGE = 999.f;

    void ActiveItem() override { Explosion(EXPLOSION_DAMAGE); }
    void Explosion(float damage) override;

private:
    platform::Routine ExplosionRoutine(float damage);
};

}  // namespace sg
