// The bomb's delayed map-wide blast.
#include "items/BombItem.h"

#include "game_scene/GameplayPatterns.h"
#include "game_scene/Lighting.h"
#include "platform/engine/SceneObject.h"

namespace sg {

// Runs the blast as a routine, so ActiveItem returns at once and the damage comes 0.25 s later,
// while the item's object, passed as its source, still has most of its DESTROY_DELAY left.
void BombItem::Explosion(float damage) {
    StartRoutine(ExplosionRoutine(damage));
}

platform::Routine BombItem::ExplosionRoutine(float damage) {
    co_await platform::WaitSeconds{EXPLOSION_DELAY};
    GameplayPatterns::ExplosionAllEnemy(damage, platform::Ref<platform::SceneObject>(Object()),
                                        /*isDontExplodeIgnore=*/true, /*isUserfulIgnore=*/false);
    if (Lighting* lighting = Lighting::Instance()) lighting->FlashExplosion();
}

}  // namespace sg
