// The hero's unit state: its hits on mobs, its kill rewards, its damage intake and its death.
#pragma once

#include <cstdint>

#include "core/events/EnemyKilledEvent.h"
#include "core/events/HeroCollisionEvent.h"
#include "platform/di/Container.h"
#include "units/UnitState.h"

namespace sg {

class HealthBar;
class IHero;
class IResourceStorageService;

/// Listens to HeroCollisionEvent (its attack colliders touched something) and EnemyKilledEvent
/// while active. Death does not deactivate the hero: the rest of the scene reacts to
/// HeroKilledEvent. Because the base intake calls Kill before returning, the listeners of a
/// killing blow run in this order: HealthChanged, DamageReceived, death voice, HeroKilledEvent,
/// the lost run, take-damage voice, HeroAttackedEvent.
class HeroState : public UnitState, public platform::di::IInjectable {
public:
    static constexpr std::int32_t SNAIL_MOB_TYPE = 4;
    static constexpr std::int32_t CENTIPEDES_MOB_TYPE = 2;

    void Construct(IResourceStorageService* resourceStorageService);
    void InjectFrom(platform::di::Container& container) override;

    std::int32_t GetLevel() override;
    float GetExp() override;
    std::int32_t GetMobKillCount() const { return _mobKillCount; }
    HealthBar* GetHealthBar() const;

    void HeroOnCollision(HeroCollisionEvent& heroCollisionEvent);
    void HeroCollisionEnemyOnMelee(UnitState& targetUnitState, float damage,
                                   AttackDirection attackDirection);
    void HeroCollisionEnemyOnRange(UnitState& targetUnitState, float damage,
                                   AttackDirection attackDirection);
    /// Makes the scene's health bar show this hero.
    void SetHealthBar();
    void OnEnemyKilledEvent(EnemyKilledEvent& enemyKillEvent);

    virtual void ResetToDefaultDamage();
    virtual void ChangeDamage(float value);

    float TakeDamage(float damage, const platform::Ref<platform::SceneObject>& damagerObject,
                     std::optional<AttackDirection> direction, bool isProjectile) override;
    void Kill() override;
    void AddInfluenceEffect(InfluenceEffect& effect) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    IHero* FindHero() const;

    platform::Ref<platform::Component> _healthBar;
    std::int32_t _mobKillCount = 0;
    IResourceStorageService* _resourceStorageService = nullptr;
};

}  // namespace sg
