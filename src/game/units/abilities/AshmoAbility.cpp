// Ashmo's ability.
#include "units/abilities/AshmoAbility.h"

#include "core/GlobalEventService.h"
#include "platform/engine/World.h"
#include "units/UnitState.h"
#include "units/abilities/AbilityHelpers.h"

namespace sg {

// Shows one randomly picked glow and turns the owner's kills into healing while the ability is
// active. The glows must be set before the component wakes, because the pick is made once there.
// Activation then switches the glow and the kill listener together, and each kill event is
// filtered by killer before it heals.
void AshmoAbility::SetAbilityEffects(const std::vector<platform::SceneObject*>& effects) {
    _abilityEffects.clear();
    for (platform::SceneObject* effect : effects) _abilityEffects.emplace_back(effect);
}

void AshmoAbility::Awake() {
    if (_abilityEffects.empty()) return;
    // The pick is used as an index, so it relies on Range leaving out its upper bound: three glows
    // give 0, 1 or 2.
    const int pick = GetWorld().Rng().Range(0, static_cast<int>(_abilityEffects.size()));
    _abilityEffect = _abilityEffects[static_cast<size_t>(pick)];
}

void AshmoAbility::SetActive(bool value) {
    Ability::SetActive(value);
    if (platform::SceneObject* effect = _abilityEffect.Get()) effect->SetActive(value);
    // The flag keeps a repeated activation from adding a second listener, which would heal twice
    // per kill.
    if (value && !_listening)
        GlobalEventService::AddListener<EnemyKilledEvent>(this, &AshmoAbility::OnEnemyKilled);
    else if (!value && _listening)
        GlobalEventService::RemoveListener<EnemyKilledEvent>(this, &AshmoAbility::OnEnemyKilled);
    _listening = value;
}

void AshmoAbility::OnDisable() {
    Ability::OnDisable();
    StopAllRoutines();
    GlobalEventService::RemoveListener<EnemyKilledEvent>(this, &AshmoAbility::OnEnemyKilled);
    // Cleared so that the next activation subscribes again.
    _listening = false;
}

void AshmoAbility::OnEnemyKilled(EnemyKilledEvent& enemyKilledEvent) {
    platform::SceneObject* killer = enemyKilledEvent.EnemyKillerObject.Get();
    if (!killer || killer != GetOwner()) return;
    sg::UnitState* killed = enemyKilledEvent.KilledEnemyUnitState.Get();
    abilities::HealHero(*this, _healValue, killed ? &killed->Object() : nullptr);
    abilities::LogHeal(_healValue);
}

}  // namespace sg
