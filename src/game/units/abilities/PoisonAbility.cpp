// An ability that opens a pulsing poison area around the hero.
#include "units/abilities/PoisonAbility.h"

#include <algorithm>
#include <optional>

#include "platform/engine/World.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "units/UnitState.h"
#include "units/abilities/PoisonAreaCollider.h"
#include "units/enemy/Enemy.h"

namespace sg {

namespace {
using MobLeft = void (PoisonAbility::*)(sg::UnitState&);
// Runs a poison area that swells in pulses while the ability is active and damages the mobs that
// enter it. SetActive starts the pulse loop and listens to the area's collider; a reported mob
// goes to GetPoison, which lists it and starts a damage routine for it. The list prevents a second
// poison in the same phase, and a mob's death takes it off again. SetPoisonArea has to come before
// activation, because the listener is added to the collider known at that moment.
constexpr MobLeft MOB_LEFT = &PoisonAbility::RemoveUnderInfluenceMob;
using MobEntered = void (PoisonAbility::*)(Enemy&);
constexpr MobEntered MOB_ENTERED = &PoisonAbility::GetPoison;
}  // namespace

void PoisonAbility::SetPoisonArea(platform::SceneObject* area, PoisonAreaCollider* collider) {
    _poisonArea = area;
    _poisonAreaCollider = collider;
}

// Values are stored unchecked. A poison already running reads damage and frequency anew at each
// blow but keeps the duration it started with.
void PoisonAbility::SetPoisonSettings(const PoisonSettings& settings) {
    _poisonAreaScale = settings.poisonAreaScale;
    _poisonDamage = settings.poisonDamage;
    _poisonDamageFrequency = settings.poisonDamageFrequency;
    _poisonAreaFrequency = settings.poisonAreaFrequency;
}

void PoisonAbility::SetActive(bool value) {
    Ability::SetActive(value);
    platform::SceneObject* area = _poisonArea.Get();
    PoisonAreaCollider* collider = _poisonAreaCollider.Get();
    if (value) {
        if (area) area->SetActive(true);
        StartRoutine(PoisonAreaRoutine());
        if (collider) collider->MobEnterCollider.Add(this, MOB_ENTERED);
    } else {
        _growScale.Kill();
        _growFade.Kill();
        if (area) area->SetActive(false);
        // Forgetting the mobs lets the next phase poison them again; damage routines already
        // running do not use this list.
        _mobsUnderInfluence.clear();
        if (collider) collider->MobEnterCollider.Remove(this, MOB_ENTERED);
    }
}

void PoisonAbility::OnDisable() {
    Ability::OnDisable();
    // Unlike the end of a phase, this also stops the poisons still running on mobs.
    StopAllRoutines();
    if (PoisonAreaCollider* collider = _poisonAreaCollider.Get())
        collider->MobEnterCollider.Remove(this, MOB_ENTERED);
}

platform::Routine PoisonAbility::PoisonAreaRoutine() {
    while (IsActive()) {
        if (platform::SceneObject* area = _poisonArea.Get())
            area->GetTransform().SetLocalScale({0, 0, 1});
        PoisonAreaCollider* collider = _poisonAreaCollider.Get();
        if (auto* sprite =
                collider ? collider->Object().GetComponent<platform::SpriteRenderer>() : nullptr) {
            platform::Color c = sprite->GetColor();
            c.a = 0;
            sprite->SetColor(c);
        }
        // The correction is stored, so PoisonAreaScale() reports 3 from the first pulse on.
        if (_poisonAreaScale <= 0) _poisonAreaScale = DEFAULT_POISON_AREA_SCALE;
        GrowArea();
        // Each pass has to wait for something: with a frequency of 0 the loop would otherwise not
        // hand control back.
        if (_poisonAreaFrequency > 0)
            co_await platform::WaitSeconds{_poisonAreaFrequency};
        else
            co_await platform::NextFrame{};
    }
}

void PoisonAbility::GrowArea() {
    // Two tweens on one scale would fight; the new pulse takes over from the old one.
    _growScale.Kill();
    _growFade.Kill();
    platform::SceneObject* area = _poisonArea.Get();
    if (!area) return;
    _growScale = platform::TweenScale(*area, _poisonAreaScale, GROW_DURATION);
    PoisonAreaCollider* collider = _poisonAreaCollider.Get();
    auto* sprite = collider ? collider->Object().GetComponent<platform::SpriteRenderer>() : nullptr;
    if (!sprite) return;
    platform::Ref<platform::SceneObject> areaRef(area);
    platform::Ref<platform::SpriteRenderer> spriteRef(sprite);
    // The end of the fade also collapses the area: with a pulse every 3 s it grows for 1 s and
    // stays closed for 2 s. The callback holds Refs because either object may be gone by then.
    _growFade =
        platform::TweenAlpha(*sprite, GROW_OPACITY, GROW_DURATION).OnComplete([areaRef, spriteRef] {
            if (platform::SceneObject* a = areaRef.Get())
                a->GetTransform().SetLocalScale({0, 0, 1});
            if (platform::SpriteRenderer* s = spriteRef.Get()) {
                platform::Color c = s->GetColor();
                c.a = 0;
                s->SetColor(c);
            }
        });
}

void PoisonAbility::GetPoison(Enemy& mob) {
    auto* state = mob.Object().GetComponent<sg::UnitState>();
    if (state) {
        state->KilledSuccessfully.Add(this, MOB_LEFT);
        state->DeadSuccessfully.Add(this, MOB_LEFT);
    }
    const bool known =
        std::any_of(_mobsUnderInfluence.begin(), _mobsUnderInfluence.end(),
                    [&mob](const platform::Ref<Enemy>& e) { return e.Get() == &mob; });
    if (known) return;
    _mobsUnderInfluence.emplace_back(&mob);
    // A mob without a UnitState is listed and marked but takes no damage.
    if (state) StartRoutine(PoisonRoutine(state));
    // Marked for as long as the poison bites.
    MarkMob(mob.Object(), std::max(Duration(), 0.5f));
}

platform::Routine PoisonAbility::PoisonRoutine(platform::Ref<sg::UnitState> mob) {
    // Counted in blows, not read off the clock, so frame steps cannot add or drop one.
    const float duration = Duration();
    for (int blow = 0;; ++blow) {
        sg::UnitState* state = mob.Get();
        if (!state || state->IsDead()) co_return;
        state->TakeDamage(_poisonDamage, &Object(), std::nullopt, false);
        // With duration 2.5 and frequency 1 the blows fall at 0, 1 and 2 s, then 3 < 2.5 fails and
        // the poison ends. A duration of 0 still gives the first blow.
        const bool another = _poisonDamageFrequency > 0 &&
                             static_cast<float>(blow + 1) * _poisonDamageFrequency < duration;
        if (!another) co_return;
        co_await platform::WaitSeconds{_poisonDamageFrequency};
    }
}

void PoisonAbility::RemoveUnderInfluenceMob(sg::UnitState& unitState) {
    // Expired references are swept out too, and are tested first because the second test reads
    // through the reference.
    std::erase_if(_mobsUnderInfluence, [&unitState](const platform::Ref<Enemy>& e) {
        return !e || &e->Object() == &unitState.Object();
    });
}

}  // namespace sg
