// Ashmo's ability: one of its glows shows, and every kill the hero makes heals the hero.
#pragma once

#include <vector>

#include "core/events/EnemyKilledEvent.h"
#include "platform/engine/Ref.h"
#include "units/abilities/Ability.h"

namespace sg {

/// One of `_abilityEffects` is picked when the ability is made and shown while it is active.
/// While active, each kill whose killer is the hero heals the hero by `_healValue`; kills made
/// by anyone else (a mob's explosion, a poison) heal nothing.
class AshmoAbility : public Ability {
public:
    void SetAbilityEffects(const std::vector<platform::SceneObject*>& effects);
    void SetHealValue(float value) { _healValue = value; }
    float HealValue() const { return _healValue; }
    platform::SceneObject* PickedEffect() const { return _abilityEffect.Get(); }

    void ActiveAbility() override { StartActiveAbilityRoutine(); }
    void SetActive(bool value) override;
    void OnEnemyKilled(EnemyKilledEvent& enemyKilledEvent);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    std::vector<platform::Ref<platform::SceneObject>> _abilityEffects;
    float _healValue = 0;
    platform::Ref<platform::SceneObject> _abilityEffect;
    bool _listening = false;
};

}  // namespace sg
