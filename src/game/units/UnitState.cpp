// Health and damage of a fighting unit (the hero and every mob), with the effects acting on it.
#include "units/UnitState.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/DebugService.h"
#include "core/LogText.h"
#include "core/Rounding.h"
#include "game_scene/IFloatingNumbers.h"

namespace sg {

namespace {
// Keeps a unit's health, decides when it dies and holds the effects acting on it. ToDamage on the
// striking unit finds the target's state and calls its TakeDamage, which applies absorption, moves
// health through ChangeHealth and, once health is at or below zero, asks for Kill. Two flags make
// death happen once: _isDead says it was requested, _deathDone that BeginDeath let it through.
// Timed effects wait in a routine on the unit itself.
void LogUnit(const std::string& text) {
    DebugService::LogMessage(text, LogMessageType::UNIT);
}
}  // namespace

void UnitState::SetStats(const StatsValues& stats) {
    _stats = stats;
    _health = stats.maxHealth;
    _isDead = _deathDone = false;
    // Adding zero rounds the new health to one decimal and raises HealthChanged.
    ChangeHealth(0);
}

void UnitState::SetupHealth(float value) {
    _health = value;
    // Zero or a negative value leaves the death flags as they were and does not call Kill here.
    if (value > 0) _isDead = _deathDone = false;
    ChangeHealth(0);
}

void UnitState::ChangeHealth(float value) {
    // Each term and the sum are rounded in double precision, so health never drifts away from
    // one decimal place through float sums.
    const double sum = RoundHalfEven(static_cast<double>(_health), 1) +
                       RoundHalfEven(static_cast<double>(value), 1);
    // With health 10 and value -2.25 the change rounds to -2.2, a tie going to the even digit, so
    // health becomes 7.8.
    _health = static_cast<float>(RoundHalfEven(sum, 1));
    HealthChanged.Raise();
}

void UnitState::ChangeMaxHealth(float value) {
    const float oldMax = _stats.maxHealth;
    _stats.maxHealth += value;
    _health = _stats.maxHealth;
    ChangeHealth(0);
    LogUnit(fmt::format("Max Health changed from {} to {}", oldMax, _stats.maxHealth));
}

float UnitState::TakeDamage(float damage, const platform::Ref<platform::SceneObject>& damagerObject,
                            std::optional<AttackDirection> direction, bool /*isProjectile*/) {
    if (!std::isfinite(damage)) {
        DebugService::LogMessage(
            fmt::format("{} ignores a damage that is not a number: {}", Object().Name(), damage),
            LogMessageType::ERROR);
        return 0;
    }
    // Stored before health changes, because Kill passes this object to its handlers and log; a hit
    // without a direction keeps the earlier one.
    _damagerObject = damagerObject;
    if (direction) _damagerAttackDirection = direction;

    // With absorption 25, damage 20 loses 5 and net is 15; with absorption 150 it loses 30 and net
    // is -10, a heal. Negative damage skips absorption, so heals arrive whole.
    const float net = damage < 0 ? damage : damage - GetAbsorptionProcent(damage);
    float change = -net;
    if (change == 0) change = 0;  // a blocked blow reads 0, never -0

    if (IFloatingNumbers* numbers = IFloatingNumbers::Current())
        numbers->HitDamageEffect(Object(), change);

    if (net < 0)
        LogUnit(fmt::format("{} take heal: {} from {}. Health: {}", Object().Name(), change,
                            LogText(_damagerObject), _health - net));
    else
        LogUnit(fmt::format("{} take damage: {}. Damage Absorption: {} from {}. Health: {}",
                            Object().Name(), change, _damageAbsorption / 100,
                            LogText(_damagerObject), _health - net));

    ChangeHealth(change);
    DamageReceived.Raise();

    if (_health <= 0) {
        // Marked before the call so that a hit landing while the death runs cannot kill again.
        if (!_isDead) {
            _isDead = true;
            Kill();
        }
    } else if (_health > _stats.maxHealth) {
        // Healing 10 at 95 of 100 first sets 105, then cuts it to 100, so HealthChanged is raised
        // twice, while the returned change stays 10.
        _health = _stats.maxHealth;
        ChangeHealth(0);
    }
    return change;
}

void UnitState::ToDamage(const platform::Ref<platform::SceneObject>& target, float damage,
                         std::optional<AttackDirection> attackDirection, bool isProjectile) {
    platform::SceneObject* targetObject = target.Get();
    if (!targetObject) return;
    auto* targetState = targetObject->GetComponent<UnitState>();
    if (!targetState) {
        DebugService::LogMessage("Target UnitState for Damage not found", LogMessageType::ERROR);
        return;
    }
    // Raised only once the target's state is found, so a failed lookup gives neither notification.
    ToDamagePrepare.Raise();
    targetState->TakeDamage(damage, platform::Ref<platform::SceneObject>(Object()), attackDirection,
                            isProjectile);
    ToDamageDone.Raise();
}

bool UnitState::BeginDeath() {
    // Tests _deathDone, not _isDead: TakeDamage has already set _isDead when it calls Kill, and
    // testing that would refuse the very death it asked for.
    if (_deathDone) return false;
    _deathDone = _isDead = true;
    return true;
}

void UnitState::Kill() {
    if (!BeginDeath()) return;
    KilledSuccessfully.Raise(*this);
    if (UnitStateKilledEvent.HasHandlers()) UnitStateKilledEvent.Raise(_damagerObject.Get());
    LogUnit(
        fmt::format("{} Killed with damagerObject: {}", Object().Name(), LogText(_damagerObject)));
    // Comes last so that the handlers above run before this call detaches and deactivates the
    // object.
    DetachAndDeactivate();
}

void UnitState::Dead() {
    if (!BeginDeath()) return;
    DeadSuccessfully.Raise(*this);
    LogUnit(
        fmt::format("{} Dead with damagerObject: {}", Object().Name(), LogText(_damagerObject)));
    DetachAndDeactivate();
}

void UnitState::DetachAndDeactivate() {
    Object().SetParent(nullptr, true);
    Object().SetActive(false);
}

void UnitState::AddInfluenceEffect(InfluenceEffect& effect) {
    _underInfluenceEffects.emplace_back(&effect);
    LogUnit(Object().Name() + " <color=green>add</color> " + effect.Object().Name());
    // Without a holder the unit's own object keeps the effect, so it still goes with the unit.
    platform::SceneObject* holder = _underInfluenceEffectsContentTransform.Get();
    effect.Object().SetParent(holder ? holder : &Object(), true);
    if (effect.IsHaveDuration()) StartRoutine(RemoveInfluenceEffectRoutine(&effect));
}

platform::Routine UnitState::RemoveInfluenceEffectRoutine(platform::Ref<InfluenceEffect> effect) {
    if (!effect) co_return;
    co_await platform::WaitSeconds{effect->EffectDuration()};
    // The effect may have been taken off and destroyed by someone else meanwhile.
    if (InfluenceEffect* e = effect.Get()) e->RemoveInfluence(*this);
}

bool UnitState::ContainsInfluenceEffect(const InfluenceEffect& effect) const {
    return std::any_of(
        _underInfluenceEffects.begin(), _underInfluenceEffects.end(),
        [&effect](const platform::Ref<InfluenceEffect>& e) { return e.Identity() == &effect; });
}

void UnitState::RemoveInfluenceEffect(InfluenceEffect& effect) {
    auto it = std::find_if(
        _underInfluenceEffects.begin(), _underInfluenceEffects.end(),
        [&effect](const platform::Ref<InfluenceEffect>& e) { return e.Identity() == &effect; });
    // Only the first match goes; an effect added twice needs two calls.
    if (it == _underInfluenceEffects.end()) return;
    LogUnit(Object().Name() + " <color=red>remove</color> " + effect.Object().Name());
    _underInfluenceEffects.erase(it);
}

}  // namespace sg
