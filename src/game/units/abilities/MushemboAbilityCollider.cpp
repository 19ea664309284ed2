// The explosive shot of Mushembo's ability.
#include "units/abilities/MushemboAbilityCollider.h"

#include "core/GlobalEventService.h"
#include "game_scene/GameplayPatterns.h"
#include "game_scene/VisualEffect.h"
#include "platform/engine/SceneObject.h"
#include "units/hero/ColliderHandler.h"

namespace sg {

// Turns hero hits into blasts over a whole side for as long as the projectile is enabled. Enabling
// and disabling the component add and remove the listener. Damage and owner come from the ability
// through the setters, and have to be set before a hit arrives, as the damage is 0 until then.
void MushemboAbilityCollider::Awake() {
    _colliderHandler = Object().GetComponent<ColliderHandler>();
}

void MushemboAbilityCollider::OnEnable() {
    GlobalEventService::AddListener<HeroCollisionEvent>(this,
                                                        &MushemboAbilityCollider::OnHeroCollision);
}

void MushemboAbilityCollider::OnDisable() {
    GlobalEventService::RemoveListener<HeroCollisionEvent>(
        this, &MushemboAbilityCollider::OnHeroCollision);
}

void MushemboAbilityCollider::OnHeroCollision(HeroCollisionEvent& heroCollisionEvent) {
    // The picture is optional: without a VisualEffect instance the blast still deals its damage.
    if (VisualEffect* effects = VisualEffect::Instance())
        effects->InstantiateEffect(heroCollisionEvent.CollisionPosition, EffectType::BombExplosion);
    GameplayPatterns::ExplosionAllEnemyOnSide(heroCollisionEvent.CollisionMovementSide,
                                              _explosionAbilityDamage, _owner, true);
}

}  // namespace sg
