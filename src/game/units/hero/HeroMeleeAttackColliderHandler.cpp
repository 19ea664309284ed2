// The hero's melee swing.
#include "units/hero/HeroMeleeAttackColliderHandler.h"

#include "platform/engine/Physics2D.h"
#include "platform/engine/World.h"

namespace sg {

// Schedules the swing's own removal at the start and passes each touch through projectile
// reflection before raising the collision for it.
void HeroMeleeAttackColliderHandler::Start() {
    GetWorld().Destroy(&Object(), LIFE_TIME);
}

void HeroMeleeAttackColliderHandler::OnTriggerEnter(platform::Collider2D& other) {
    ReflectMobProjectile(other);
    RaiseHeroCollision(other.Object());
}

}  // namespace sg
