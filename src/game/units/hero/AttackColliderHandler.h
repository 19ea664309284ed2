// Common behaviour of the hero's attack colliders: lifetime, effects, mob-projectile reflection.
#pragma once

#include "units/AttackDirection.h"
#include "units/AttackType.h"
#include "units/hero/AdditionalParameters.h"
#include "units/hero/ColliderHandler.h"

namespace sg::platform {
class Collider2D;
}

namespace sg {

/// The swing and the projectile both carry a damage and a direction, which the hero's state
/// deals when the touched object turns out to be a mob.
class AttackColliderHandler : public ColliderHandler {
public:
    static constexpr float DEFAULT_EFFECT_DESTROY_DELAY = 1;

    float AttackDamage() const { return _attackDamage; }
    void SetAttackDamage(float value) { _attackDamage = value; }
    sg::AttackDirection AttackDirection() const { return _attackDirection; }
    void SetAttackDirection(sg::AttackDirection value) { _attackDirection = value; }
    virtual sg::AttackType AttackType() const = 0;

    const AdditionalParameters& AditionalParameters() const { return _aditionalParameters; }
    void SetAditionalParameters(AdditionalParameters value) {
        _aditionalParameters = std::move(value);
    }
    void SetEffectDestroyDelay(float seconds) { _EFFECT_DESTROY_DELAY = seconds; }

    /// Shows the attack's start effect under `attackEffectPlace` for the effect delay.
    void InstantiateAttackEffect(platform::SceneObject* attackEffectPlace);
    /// Shows the touch effect at `attackCollisionTransform`, at a random size in [0.5, 0.75].
    void InstantiateAttackCollisionEffect(platform::SceneObject& attackCollisionTransform);

protected:
    void Start() override;
    /// Reflects a touched mob projectile and ends this collider; true when it did.
    bool ReflectMobProjectile(platform::Collider2D& other);
    /// Writes the touch into the shared HeroCollisionEvent and raises it.
    void RaiseHeroCollision(platform::SceneObject& touched);

    float _EFFECT_DESTROY_DELAY = DEFAULT_EFFECT_DESTROY_DELAY;
    AdditionalParameters _aditionalParameters;
    float _attackDamage = 0;
    sg::AttackDirection _attackDirection = sg::AttackDirection::RightDown;
};

}  // namespace sg
