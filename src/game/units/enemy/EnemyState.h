// A mob's unit state: its damage on the hero, reward, knock-back, actions, and kill reporting.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/events/EnemyCollisionEvent.h"
#include "data/ActionAfterDead.h"
#include "data/ActionAttack.h"
#include "data/SpawnPointPosition.h"
#include "units/UnitState.h"
#include "units/enemy/MobType.h"

namespace sg {

class Enemy;

/// Lives on the mob's root next to Enemy. Filled by Enemy::LoadMob.
///
/// Hits: every intake knocks the mob back first, then the base intake runs (a projectile counts
/// like any blow), then EnemyAttackedEvent is raised. Touching the hero's body (its
/// EnemyCollisionEvent) deals `Damage` to the hero (a negative damage heals it), fires the
/// attack actions, and after a body blow either knocks the mob back or, at 1 health or less,
/// makes it hurt itself to death.
///
/// Death: Kill shows the death effect, runs the actions after death, and only when the last
/// damager is the hero or a killer item (IEnemyKiller) raises EnemyKilledEvent once and adds one
/// to the kind's statistics; then the base Kill. A mob dies once per load: a second Kill or Dead
/// does nothing.
class EnemyState : public UnitState {
public:
    using MobType = sg::MobType;

    Enemy* GetEnemy() const;
    bool IsHaveActionAfterDead() const { return _isHaveActionAfterDead; }
    const std::vector<ActionAfterDead>& ActionAfterDeads() const { return _actionAfterDeads; }
    const std::vector<ActionAttack>& ActionAttacks() const { return _actionAttacks; }
    MobType MobTypeValue() const { return _mobTypeValue; }
    void SetMobTypeValue(MobType value) { _mobTypeValue = value; }
    bool IsDontExplode() const { return _isDontExplode; }
    float Damage() const { return _damage; }
    const sg::SpawnPointPosition& SpawnPointPosition() const { return _spawnPointPosition; }
    std::int32_t KillReward() const { return _killReward; }
    float BounceBackDuration() const { return _bounceBackDuration; }

    void SetDamage(float value) { _damage = value; }
    void SetKillReward(std::int32_t value) { _killReward = value; }
    void SetIsDontExplode(bool value) { _isDontExplode = value; }
    void SetBounceBackDuration(float value) { _bounceBackDuration = value; }
    void SetSpawnPointPosition(const sg::SpawnPointPosition& value) { _spawnPointPosition = value; }
    void SetActionAfterDead(std::vector<ActionAfterDead> value) {
        _actionAfterDeads = std::move(value);
    }
    void SetActionAttack(std::vector<ActionAttack> value) { _actionAttacks = std::move(value); }
    /// A freshly loaded mob may die again.
    void ResetDeath() { _deathHandled = false; }

    float TakeDamage(float damage, const platform::Ref<platform::SceneObject>& damagerObject,
                     std::optional<AttackDirection> direction, bool isProjectile) override;
    void ToDamage(const platform::Ref<platform::SceneObject>& target, float damage,
                  std::optional<AttackDirection> direction, bool isProjectile) override;
    void Kill() override;
    void Dead() override;
    /// True exactly when the loaded kind is a boss (a BossEnemyData itself).
    bool CheckIsBoss() const;
    /// After a body blow on the hero: knocked back above 1 health, else hurts itself by 1.
    void MeleeCollision();

    void OnEnemyCollision(EnemyCollisionEvent& enemyCollisionEvent);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void ShowDeathEffect();
    void KnockBack();

    platform::Ref<platform::Component> _enemy;
    float _damage = 0;
    bool _isDontExplode = false;
    sg::SpawnPointPosition _spawnPointPosition;
    float _bounceBackDuration = 0;
    MobType _mobTypeValue = MobType::YellowButterfly;
    bool _isHaveActionAfterDead = false;
    std::vector<ActionAfterDead> _actionAfterDeads;
    std::vector<ActionAttack> _actionAttacks;
    std::int32_t _killReward = 0;

    std::optional<AttackDirection> _lastHitDirection;  // of the latest blow, when it had one
    bool _deathHandled = false;
};

}  // namespace sg
