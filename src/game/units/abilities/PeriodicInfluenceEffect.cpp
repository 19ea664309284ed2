// A damage-over-time effect.
#include "units/abilities/PeriodicInfluenceEffect.h"

#include <optional>

#include "game_scene/EffectType.h"
#include "game_scene/VisualEffect.h"
#include "units/UnitState.h"

namespace sg {

// Puts a repeating influence on a unit and takes it off again. Setup has to run first, because
// AddInfluence reads the type at once and the routines read the timing. AddInfluence starts the
// routine that watches the expiry, and that one starts a second routine that does the ticking. The
// two meet in the removed mark: RemoveInfluence sets it, and the tick loop ends when it finds it
// set after a wait.
void PeriodicInfluenceEffect::Setup(const Settings& settings) {
    _effectType = settings.effectType;
    _effectTitleTranslationName = settings.effectTitleTranslationName;
    _effectDescriptionTranslationName = settings.effectDescriptionTranslationName;
    _effectValue = settings.effectValue;
    _isHaveDuration = settings.isHaveDuration;
    _effectDuration = settings.effectDuration;
    _frequencyValue = settings.frequencyValue;
}

void PeriodicInfluenceEffect::AddInfluence(ICanBeInfluenced& target) {
    // Stored first, because the ticks and the expiry find the unit through Target() long after
    // this call has returned.
    SetTarget(&target);
    if (_effectType == PeriodicInfluenceEffectType::PoisonDamage)
        if (VisualEffect* effects = VisualEffect::Instance())
            effects->InstantiateEffect(target.CurrentObject().GetTransform().Position(),
                                       sg::EffectType::Poison, &Object(), false);
    target.AddInfluenceEffect(*this);
    StartRoutine(StartInfluenceRoutine());
}

platform::Routine PeriodicInfluenceEffect::StartInfluenceRoutine() {
    StartRoutine(InfluenceRoutine());
    if (!_isHaveDuration) co_return;
    // With a duration of 3 and a frequency of 0.5 this wakes after 3.5 seconds.
    co_await platform::WaitSeconds{_effectDuration + _frequencyValue};
    if (ICanBeInfluenced* target = Target()) RemoveInfluence(*target);
}

platform::Routine PeriodicInfluenceEffect::InfluenceRoutine() {
    // A period of 0 or less would strike every frame; one frame apart is the least there is.
    for (;;) {
        if (_frequencyValue > 0)
            co_await platform::WaitSeconds{_frequencyValue};
        else
            co_await platform::NextFrame{};
        // Tested between the wait and the strike, so an effect removed meanwhile does no more
        // damage. A removal during the second wait below is noticed here as well, one further wait
        // later.
        if (IsRemoved()) co_return;
        Tick();
        if (_frequencyValue > 0)
            co_await platform::WaitSeconds{_frequencyValue};
        else
            co_await platform::NextFrame{};
    }
}

void PeriodicInfluenceEffect::Tick() {
    if (_effectType != PeriodicInfluenceEffectType::PoisonDamage) return;
    ICanBeInfluenced* target = Target();
    // The unit is looked up anew for each tick; without a target or a UnitState the tick passes
    // without harm.
    auto* state = target ? target->CurrentObject().GetComponent<UnitState>() : nullptr;
    if (state) state->TakeDamage(_effectValue, &Object(), std::nullopt, false);
}

void PeriodicInfluenceEffect::RemoveInfluence(ICanBeInfluenced& target) {
    if (IsRemoved()) return;
    // Marked before the target is told, so a call that comes back into this method from there
    // stops at the check above.
    MarkRemoved();
    target.RemoveInfluenceEffect(*this);
}

}  // namespace sg
