// Mushnibal's ability.
#include "units/abilities/MushnibalAbility.h"

#include "core/GlobalEventService.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "units/UnitState.h"
#include "units/abilities/AbilityHelpers.h"

namespace sg {

// Gives the hero a glow, extra damage and healing on kills for the length of the phase. SetActive
// drives all three, with OnEnemyKilled doing the healing through the kill event. The glow renderer
// is optional, and without it the other effects still work.
void MushnibalAbility::SetEffectSpriteRenderer(platform::SpriteRenderer* renderer) {
    _effectSpriteRenderer = renderer;
}

void MushnibalAbility::OnEnable() {
    Ability::OnEnable();
    if (platform::SpriteRenderer* glow = _effectSpriteRenderer.Get()) {
        platform::Color c = glow->GetColor();
        // Only alpha is cleared, so the authored tint survives for the next fade.
        c.a = 0;
        glow->SetColor(c);
    }
}

void MushnibalAbility::FadeTo(float alpha) {
    // An earlier fade still running would fight the new one over the same alpha, for instance when
    // the phase ends within the first second.
    _fade.Kill();
    if (platform::SpriteRenderer* glow = _effectSpriteRenderer.Get())
        _fade = platform::TweenAlpha(*glow, alpha, GLOW_FADE_DURATION);
}

void MushnibalAbility::SetActive(bool value) {
    Ability::SetActive(value);
    FadeTo(value ? GLOW_ALPHA : 0.f);
    // The same amount is added and taken off, so _damageIncrease must stay unchanged during the
    // phase.
    abilities::ChangeHeroDamage(*this, value ? _damageIncrease : -_damageIncrease);
    if (value && !_listening)
        GlobalEventService::AddListener<EnemyKilledEvent>(this, &MushnibalAbility::OnEnemyKilled);
    else if (!value && _listening)
        GlobalEventService::RemoveListener<EnemyKilledEvent>(this,
                                                             &MushnibalAbility::OnEnemyKilled);
    _listening = value;
    if (!value) StopAllRoutines();
}

void MushnibalAbility::OnDisable() {
    Ability::OnDisable();
    StopAllRoutines();
    // Also ends the healing when the component is disabled, and the cleared flag allows a new
    // subscription later.
    GlobalEventService::RemoveListener<EnemyKilledEvent>(this, &MushnibalAbility::OnEnemyKilled);
    _listening = false;
}

void MushnibalAbility::OnEnemyKilled(EnemyKilledEvent& enemyKilledEvent) {
    platform::SceneObject* killer = enemyKilledEvent.EnemyKillerObject.Get();
    // Kills by others, or with no known killer, do not heal.
    if (!killer || killer != GetOwner()) return;
    // The killed mob is passed as the source of the heal, or null if it is already gone.
    sg::UnitState* killed = enemyKilledEvent.KilledEnemyUnitState.Get();
    abilities::HealHero(*this, _healingValue, killed ? &killed->Object() : nullptr);
    abilities::LogHeal(_healingValue);
}

}  // namespace sg
