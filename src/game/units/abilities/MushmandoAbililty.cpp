// Mushmando's ability.
#include "units/abilities/MushmandoAbililty.h"

#include "game_scene/GameplayPatterns.h"
#include "game_scene/VisualEffect.h"
#include "platform/engine/World.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "units/abilities/AbilityHelpers.h"

namespace sg {

// Throws bombs at intervals while the ability is active. ExplosionRoutine sets the pace and starts
// a separate ThrowRoutine for each bomb, and deactivation stops both kinds together.
void MushmandoAbililty::SetActive(bool value) {
    Ability::SetActive(value);
    if (value)
        StartRoutine(ExplosionRoutine());
    else
        StopAllRoutines();
}

platform::Routine MushmandoAbililty::ExplosionRoutine() {
    while (IsActive()) {
        // Not awaited, so throws can overlap: one takes 0.5 + 0.25 = 0.75 seconds to explode, and
        // with a delay of 0.5 the second bomb is up before the first blast.
        StartRoutine(ThrowRoutine());
        // With a delay of zero or less the loop must still give up the frame, or it would spin
        // without end.
        if (_explosionDelay > 0)
            co_await platform::WaitSeconds{_explosionDelay};
        else
            co_await platform::NextFrame{};
    }
}

platform::Routine MushmandoAbililty::ThrowRoutine() {
    if (!_bombObjectTemplate.Valid()) co_return;
    platform::SceneObject& bomb = GetWorld().Instantiate(_bombObjectTemplate, GetOwner());
    // The bomb may be destroyed during a wait, so the reference is tested again after each one.
    platform::Ref<platform::SceneObject> bombRef(&bomb);
    // The rise is not awaited, which lets it run alongside the turn of equal length below.
    platform::TweenLocalY(bomb, THROW_Y_POSITION, THROW_DURATION);
    co_await platform::TweenRotateBy(bomb, 180.f, THROW_DURATION);
    if (!bombRef) co_return;
    if (auto* picture = bombRef->GetComponentInChildren<platform::SpriteRenderer>(true))
        co_await platform::TweenAlpha(*picture, 0.f, FADE_DURATION);
    if (!bombRef) co_return;
    GameplayPatterns::ExplosionAllEnemy(
        _explosionDamage, platform::Ref<platform::SceneObject>(GetOwner()), true, false);
    abilities::FlashLight();
    if (VisualEffect* effects = VisualEffect::Instance())
        effects->InstantiateEffect(bombRef->GetTransform().Position(),
                                   EffectType::GrenadeExplosion);
    // The faded bomb outlives its blast by this delay.
    GetWorld().Destroy(bombRef.Get(), BOMB_LIFETIME);
}

}  // namespace sg
