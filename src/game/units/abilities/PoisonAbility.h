// An ability that opens a pulsing poison area around the hero; mobs entering it are poisoned.
#pragma once

#include <vector>

#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "units/abilities/Ability.h"

namespace sg {

class Enemy;
class PoisonAreaCollider;

/// While active the area is shown and pulses: every `_poisonAreaFrequency` seconds it drops to
/// scale 0 and grows to `_poisonAreaScale` (3 when not above 0) and half opacity over 1 s. A
/// new pulse cuts the grow of the previous one short.
///
/// A mob that enters the area (on screen) is poisoned once per active phase: it takes
/// `_poisonDamage` at once and again every `_poisonDamageFrequency` seconds, as long as less than
/// the ability's Duration has passed since it was poisoned (so Duration 3 and frequency 0.5 give
/// blows at 0, 0.5 ... 2.5 s) and it is alive. The poison runs on after the area closes. The
/// ability's object is the damager, so a mob the poison kills brings no reward. A frequency of 0
/// or less gives the single blow at once.
class PoisonAbility : public Ability {
public:
    static constexpr float DEFAULT_POISON_AREA_SCALE = 3;
    static constexpr float GROW_DURATION = 1;
    static constexpr float GROW_OPACITY = 0.5f;

    struct PoisonSettings {
        float poisonAreaScale = DEFAULT_POISON_AREA_SCALE;
        float poisonDamage = 1;
        float poisonDamageFrequency = 1;
        float poisonAreaFrequency = 1;
    };

    /// Template set-up: the area (switched off by default), its trigger and the numbers.
    void SetPoisonArea(platform::SceneObject* area, PoisonAreaCollider* collider);
    void SetPoisonSettings(const PoisonSettings& settings);

    void ActiveAbility() override { StartActiveAbilityRoutine(); }
    void SetActive(bool value) override;
    void UseAbility() override {}

    void GetPoison(Enemy& mob);
    void RemoveUnderInfluenceMob(sg::UnitState& unitState);

    const std::vector<platform::Ref<Enemy>>& MobsUnderInfluence() const {
        return _mobsUnderInfluence;
    }
    float PoisonAreaScale() const { return _poisonAreaScale; }

protected:
    void OnDisable() override;

private:
    platform::Routine PoisonAreaRoutine();
    void GrowArea();
    platform::Routine PoisonRoutine(platform::Ref<sg::UnitState> mob);

    platform::Ref<platform::SceneObject> _poisonArea;
    platform::Ref<PoisonAreaCollider> _poisonAreaCollider;
    float _poisonAreaScale = DEFAULT_POISON_AREA_SCALE;
    float _poisonDamage = 1;
    float _poisonDamageFrequency = 1;
    float _poisonAreaFrequency = 1;
    std::vector<platform::Ref<Enemy>> _mobsUnderInfluence;
    platform::Tween _growScale;
    platform::Tween _growFade;
};

}  // namespace sg
