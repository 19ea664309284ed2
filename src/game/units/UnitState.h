// Health and damage of a fighting unit (the hero and every mob), with the effects acting on it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/Notification.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "units/AttackDirection.h"
#include "units/ICanBeInfluenced.h"
#include "units/LevelUpgrades.h"
#include "units/StatsValues.h"
#include "units/abilities/InfluenceEffect.h"

namespace sg {

/// All damage and healing pass through TakeDamage; a unit hurts another through ToDamage.
/// Health always holds one decimal place (see ChangeHealth). The hero and mob states derive from
/// this and add the bus events; every override calls the base operation, except the hero's Kill.
///
/// A unit is alive from SetStats (full health) while its health stays above 0. It dies once: the
/// first intake that leaves health at or below 0 calls Kill, and later intakes still change
/// health and notify but never kill it again (otherwise every extra hit on a corpse would count
/// another kill, reward and game over). SetStats, or SetupHealth with a positive value, brings a
/// unit back to life. Kill and Dead detach the unit's object from its parent and deactivate it,
/// which also stops the expiry of its effects.
class UnitState : public platform::Component, public ICanBeInfluenced {
public:
    using DamageEvents = Notification<>;
    using HealthEvents = Notification<>;
    using DeadEvents = Notification<UnitState&>;
    /// Called with the killer's object (nullptr when there is none any more).
    using KillerEvents = Notification<platform::SceneObject*>;

    static constexpr float DENOMINATOR = 1.054f;
    static constexpr std::int32_t BASIC_EXP_VALUE = 50;

    /// Just before this unit damages another.
    DamageEvents ToDamagePrepare;
    /// Just after this unit damaged another.
    DamageEvents ToDamageDone;
    /// After this unit's health took a damage or a heal.
    DamageEvents DamageReceived;
    /// After every health write.
    HealthEvents HealthChanged;
    /// First thing when the unit is killed.
    DeadEvents KilledSuccessfully;
    /// With the killer, when the unit is killed. Starts empty and is raised only with handlers.
    KillerEvents UnitStateKilledEvent{StartEmpty};
    /// First thing when the unit vanishes without a killer.
    DeadEvents DeadSuccessfully;

    // --- properties ---------------------------------------------------------------------------
    float Health() const { return _health; }
    const StatsValues& Stats() const { return _stats; }
    float DamageAbsorption() const { return _damageAbsorption; }
    void SetDamageAbsorption(float value) { _damageAbsorption = value; }
    platform::SceneObject* DamagerObject() const { return _damagerObject.Get(); }
    std::optional<AttackDirection> DamagerAttackDirection() const {
        return _damagerAttackDirection;
    }
    void SetDamagerAttackDirection(std::optional<AttackDirection> value) {
        _damagerAttackDirection = value;
    }
    /// The live list of effects acting on the unit, in the order added (repeats allowed).
    const std::vector<platform::Ref<InfluenceEffect>>& UnderInfluenceEffects() const {
        return _underInfluenceEffects;
    }
    platform::SceneObject* ActivePoisons() const { return _activePoisons.Get(); }
    std::int32_t CurrentLevel() const { return _currentLevel; }
    /// Whether the unit has died (killed or vanished) since it was last given health.
    bool IsDead() const { return _isDead; }
    const std::vector<LevelUpgrades>& LevelUpgradesList() const { return _levelUpgrades; }

    /// Scene set-up: where effect objects and poison visuals are attached.
    void SetUnderInfluenceEffectsContentTransform(platform::SceneObject* holder) {
        _underInfluenceEffectsContentTransform = holder;
    }
    void SetActivePoisons(platform::SceneObject* holder) { _activePoisons = holder; }

    // --- operations -----------------------------------------------------------------------------
    /// Stores the statistics and fills health to the new maximum; the unit is alive again.
    void SetStats(const StatsValues& stats);
    /// Sets health to `value`; a positive value makes a dead unit alive again.
    void SetupHealth(float value);
    void SetLevel(std::int32_t value) { _currentLevel = value; }
    void SetLevelUpgrades(std::vector<LevelUpgrades> levelUpgrades) {
        _levelUpgrades = std::move(levelUpgrades);
    }
    void SetDamager(platform::SceneObject* damagerObject) { _damagerObject = damagerObject; }
    platform::SceneObject* GetDamager() const { return _damagerObject.Get(); }

    virtual std::int32_t GetLevel() { return 0; }
    virtual float GetExp() { return 0; }
    /// The share of `damage` that absorption takes away.
    float GetAbsorptionProcent(float damage) const { return _damageAbsorption / 100 * damage; }

    /// Adds `value` to health. Health and value are each rounded to one decimal, added, and the
    /// sum rounded again (half to even, in double precision); then HealthChanged is raised.
    void ChangeHealth(float value);
    /// Raises the maximum by `value` and refills health to it (also when the maximum falls).
    virtual void ChangeMaxHealth(float value);

    platform::SceneObject& CurrentObject() override { return Object(); }

    /// Damage (or, when negative, a heal) from `damagerObject`. Absorption reduces damage only;
    /// 100 blocks it all and more than 100 turns it into healing. Returns the change applied to
    /// health: negative for damage, positive for a heal, 0 for a blocked blow. `isProjectile` is
    /// for the subclasses. A damage that is not a finite number is logged as an error and
    /// ignored (it would leave health NaN, and the unit could never die).
    virtual float TakeDamage(float damage,
                             const platform::Ref<platform::SceneObject>& damagerObject,
                             std::optional<AttackDirection> direction, bool isProjectile);
    /// This unit damages `target`; an empty target is ignored, one without a unit state is
    /// logged as an error.
    virtual void ToDamage(const platform::Ref<platform::SceneObject>& target, float damage,
                          std::optional<AttackDirection> attackDirection, bool isProjectile);
    /// Killed by someone: notifications, log, then the object is detached and deactivated.
    /// Does nothing for a unit that has already been killed or has vanished.
    virtual void Kill();
    /// Vanishes without a killer. Does nothing for a unit that has already died.
    virtual void Dead();

    void AddInfluenceEffect(InfluenceEffect& effect) override;
    platform::Routine RemoveInfluenceEffectRoutine(platform::Ref<InfluenceEffect> effect) override;
    void RemoveInfluenceEffect(InfluenceEffect& effect) override;

    /// Takes off (InfluenceEffect::RemoveInfluence) every effect whose object carries a T, also
    /// when several of them stand next to each other in the list.
    ///
    /// Each matching entry of the list as it was gets one RemoveInfluence, as long as it is still
    /// in the list by then (an effect present twice is taken off twice; one that another removal
    /// already took off is not taken off again).
    template <class T>
    void RemoveAllInfluenceEffectSuchAs() {
        std::vector<platform::Ref<InfluenceEffect>> matching;
        for (const auto& effect : _underInfluenceEffects)
            if (effect && effect->Object().template GetComponent<T>()) matching.push_back(effect);
        for (const auto& effect : matching) {
            InfluenceEffect* e = effect.Get();
            if (e && ContainsInfluenceEffect(*e)) e->RemoveInfluence(*this);
        }
    }

protected:
    StatsValues _stats;
    float _damageAbsorption = 0;
    std::vector<LevelUpgrades> _levelUpgrades;
    std::int32_t _currentLevel = 0;
    float _health = 0;
    platform::Ref<platform::SceneObject> _underInfluenceEffectsContentTransform;
    std::vector<platform::Ref<InfluenceEffect>> _underInfluenceEffects;
    platform::Ref<platform::SceneObject> _damagerObject;
    std::optional<AttackDirection> _damagerAttackDirection;
    platform::Ref<platform::SceneObject> _activePoisons;

private:
    /// Marks the unit dead; false when it already was.
    bool BeginDeath();
    void DetachAndDeactivate();
    bool ContainsInfluenceEffect(const InfluenceEffect& effect) const;

    bool _isDead = false;     // death has begun (an intake asked for Kill, or Kill/Dead ran)
    bool _deathDone = false;  // the base Kill or Dead has run
};

}  // namespace sg
