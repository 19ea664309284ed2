// Mushnibal's ability: a hungry glow, harder bites, and every kill the hero makes heals it.
#pragma once

#include "core/events/EnemyKilledEvent.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "units/abilities/Ability.h"

namespace sg::platform {
class SpriteRenderer;
}

namespace sg {

/// The glow (`_effectSpriteRenderer`) is transparent whenever the component comes on and fades
/// to 0.75 over a second when the ability starts, back to 0 when it ends. While active the
/// hero's damage is raised by `_damageIncrease` and each kill by the hero heals it by
/// `_healingValue`, as Ashmo's does.
class MushnibalAbility : public Ability {
public:
    static constexpr float GLOW_ALPHA = 0.75f;
    static constexpr float GLOW_FADE_DURATION = 1.f;

    void SetEffectSpriteRenderer(platform::SpriteRenderer* renderer);
    void SetHealingValue(float value) { _healingValue = value; }
    void SetDamageIncrease(float value) { _damageIncrease = value; }

    void ActiveAbility() override { StartActiveAbilityRoutine(); }
    void SetActive(bool value) override;
    void OnEnemyKilled(EnemyKilledEvent& enemyKilledEvent);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void FadeTo(float alpha);

    platform::Ref<platform::SpriteRenderer> _effectSpriteRenderer;
    float _healingValue = 0;
    float _damageIncrease = 0;
    platform::Tween _fade;
    bool _listening = false;
};

}  // namespace sg
