// A mob's animator.
#include "units/enemy/MobAnimation.h"

#include <algorithm>

#include "platform/animation/AnimatorController.h"
#include "platform/engine/SceneObject.h"
#include "units/enemy/EnemyState.h"

namespace sg {

// Plays a mob's attack and hit states on the animator found among its children. It listens to
// EnemyState's HealthChanged and compares each new health with the last one to tell a blow from a
// heal or the first set-up. An animator set beforehand is kept.
void MobAnimation::Awake() {
    if (!_animator) _animator = Object().GetComponentInChildren<platform::Animator>(true);
    if (auto* state = Object().GetComponent<EnemyState>()) {
        _enemyState = state;
        state->HealthChanged.Add(this, &MobAnimation::OnHealthChanged);
    }
}

void MobAnimation::OnDestroy() {
    // The reference is null when the state is already gone, and then there is nothing to detach
    // from.
    if (auto* state = static_cast<EnemyState*>(_enemyState.Get()))
        state->HealthChanged.Remove(this, &MobAnimation::OnHealthChanged);
}

void MobAnimation::OnHealthChanged() {
    const auto* state = static_cast<const EnemyState*>(_enemyState.Get());
    if (!state) return;
    const float health = state->Health();
    // NaN before the first change: the mob's health being set up is no hit. A heal past the
    // maximum is cut back to it, which is no hit either.
    const bool hurt = health < std::min(_lastHealth, state->Stats().maxHealth);
    // Heals are stored too. With a maximum of 10, a heal from 8 to 12 stores 12; the cut back to
    // 10 is then compared with min(12, 10) = 10 and is no hit.
    _lastHealth = health;
    if (hurt && health > 0 && !state->IsDead()) StartHitAnimation();
}

void MobAnimation::StartAttackAnimation() {
    platform::Animator* animator = _animator.Get();
    if (!animator || !animator->Controller()) return;
    if (animator->Controller()->StateIndex(ATTACK_STATE) < 0) return;
    animator->Play(ATTACK_STATE);
}

void MobAnimation::StartHitAnimation() {
    platform::Animator* animator = _animator.Get();
    if (!animator || !animator->Controller()) return;
    if (animator->Controller()->StateIndex(HIT_STATE) < 0) return;
    if (animator->IsInState(ATTACK_STATE)) return;
    animator->Play(HIT_STATE);
}

void MobAnimation::SetAnimatorController(
    std::shared_ptr<const platform::AnimatorController> controller) {
    if (platform::Animator* animator = _animator.Get())
        animator->SetController(std::move(controller));
}

}  // namespace sg
