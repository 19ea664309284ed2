// One ability button of the game scene.
#include "units/abilities/AbilityActivator.h"

#include <string>

#include "core/GameSceneEvents.h"
#include "core/GlobalEventService.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "units/abilities/Ability.h"
#include "units/abilities/EmptyAbility.h"
#include "units/hero/HeroCombat.h"
#include "units/hero/IHero.h"

namespace sg {

// Any control may be null, since each use checks its reference first.
void AbilityActivator::SetControls(platform::UiImage* abilityImage,
                                   platform::SceneObject* cooldownObject,
                                   platform::UiImage* cooldownFillImage,
                                   platform::Text* cooldownValueText,
                                   platform::UiImage* borderImage) {
    _abilityImage = abilityImage;
    _abilityCooldownObject = cooldownObject;
    _abilityCooldownFillImage = cooldownFillImage;
    _abilityCooldownValueText = cooldownValueText;
    _abilityBorderImage = borderImage;
}

// Only stores the tints. A border already drawn keeps its colour until the next SetBorder.
void AbilityActivator::SetBorderLooks(platform::Color ready, platform::Color activated,
                                      platform::Color deactivated) {
    _readyMaterial = ready;
    _activatedMaterial = activated;
    _deactivatedMaterial = deactivated;
}

// The button must be found before SetupActivator runs, or no click handler gets attached.
void AbilityActivator::Awake() {
    _attachedButton = Object().GetComponent<platform::Button>();
}

Ability* AbilityActivator::CurrentAbility() const {
    return static_cast<Ability*>(_currentAbility.Get());
}

// Binds the button to an ability and may be called again for another one. Old click handlers are
// cleared first, so a repeated setup does not fire the ability twice per press.
void AbilityActivator::SetupActivator(IHero* hero, Ability* ability, AbilityOrder order) {
    _hero = hero;
    if (platform::Button* button = _attachedButton.Get()) button->onClick.Clear();
    Object().SetActive(false);
    _currentAbility = ability;
    _order = order;
    // Added after the object is switched off, because OnDisable clears the click handlers.
    if (platform::Button* button = _attachedButton.Get())
        button->onClick.Add(this, &AbilityActivator::OnClick);
    if (ability) Object().SetName(NAME_PREFIX + ability->Object().Name());
    // With no ability, or an EmptyAbility, the button stays hidden and subscribes to nothing.
    if (!ability || dynamic_cast<EmptyAbility*>(ability)) return;

    GlobalEventService::AddListener<AbilityActivityStatusChangedEvent>(
        this, &AbilityActivator::AbilityActivityHandler);
    _listensStatus = true;
    Object().SetActive(true);
    if (platform::SceneObject* overlay = _abilityCooldownObject.Get()) overlay->SetActive(false);
    for (platform::UiImage* icon : {_abilityImage.Get(), _abilityCooldownFillImage.Get()})
        if (icon) icon->SetSprite(ability->AbilitySprite());
    if (platform::UiImage* fill = _abilityCooldownFillImage.Get()) fill->SetFillAmount(0);
    SetBorder(_readyMaterial);
    StartRoutine(ReadyRoutine());
}

// Does nothing without a hero or its combat component. Readiness is not checked here.
void AbilityActivator::OnActiveAbilityButton(AbilityOrder order) {
    if (sg::HeroCombat* combat = _hero ? _hero->HeroCombat() : nullptr)
        combat->ActiveAbility(order);
}

void AbilityActivator::SetBorder(platform::Color look) {
    if (platform::UiImage* border = _abilityBorderImage.Get()) border->SetColor(look);
}

void AbilityActivator::FillTo(float value, float duration) {
    // Only one fill tween may drive the image, so the running one ends before the next begins.
    _fill.Kill();
    if (platform::UiImage* fill = _abilityCooldownFillImage.Get())
        _fill = platform::TweenFill(*fill, value, duration);
}

// The flag makes repeated calls harmless: the handler is added once and removed only if it was
// added. ActiveRoutine also reads it to learn whether a broadcast reaches this button.
void AbilityActivator::ListenCooldown(bool on) {
    if (on && !_listensCooldown)
        GlobalEventService::AddListener<AbilityCooldownChangedEvent>(
            this, &AbilityActivator::UpdateCooldownUI);
    else if (!on && _listensCooldown)
        GlobalEventService::RemoveListener<AbilityCooldownChangedEvent>(
            this, &AbilityActivator::UpdateCooldownUI);
    _listensCooldown = on;
}

platform::Routine AbilityActivator::ReadyRoutine() {
    if (platform::Text* text = _abilityCooldownValueText.Get()) text->SetText("");
    if (platform::SceneObject* overlay = _abilityCooldownObject.Get()) overlay->SetActive(true);
    // Jumps to full and then drains to 0, whatever the fill was before. The overlay is hidden only
    // once the tween has been awaited.
    if (platform::UiImage* fill = _abilityCooldownFillImage.Get()) fill->SetFillAmount(1);
    FillTo(0, _abilityFillAmountDuration);
    co_await _fill;
    if (platform::SceneObject* overlay = _abilityCooldownObject.Get()) overlay->SetActive(false);
}

platform::Routine AbilityActivator::ActiveRoutine() {
    if (platform::Text* text = _abilityCooldownValueText.Get()) text->SetText("");
    if (platform::SceneObject* overlay = _abilityCooldownObject.Get()) overlay->SetActive(true);
    SetBorder(_activatedMaterial);
    Ability* ability = CurrentAbility();
    // The duration is read once, so a change made during the phase does not alter the fill under
    // way.
    FillTo(1, ability ? ability->Duration() : 0);
    co_await _fill;
    // Fetched again because the ability may have gone during the wait.
    ability = CurrentAbility();
    if (!ability) co_return;
    // Announces the current count so that the overlay shows a number before the first kill. If
    // this button is already listening, the broadcast has drawn it and the direct call below is
    // skipped.
    auto& changed = GameSceneEvents::AbilityCooldownChangedEvent;
    changed.Ability = ability;
    changed.CooldownRemaining = ability->GetCooldown();
    GlobalEventService::Broadcast(changed);
    // Handled here too: while the phase ran the button was not listening.
    if (!_listensCooldown) UpdateCooldownUI(changed);
}

void AbilityActivator::AbilityActivityHandler(AbilityActivityStatusChangedEvent& event) {
    // The null test matters: an event without an ability would otherwise match a button that has
    // none.
    if (!event.Ability || event.Ability.Get() != CurrentAbility()) return;
    if (event.ActivityStatus) {
        // A ready animation still running would hide the overlay at its end, in the middle of the
        // active phase.
        StopAllRoutines();
        StartRoutine(ActiveRoutine());
        ListenCooldown(false);
    } else {
        SetBorder(_deactivatedMaterial);
        ListenCooldown(true);
    }
}

void AbilityActivator::UpdateCooldownUI(AbilityCooldownChangedEvent& event) {
    Ability* ability = CurrentAbility();
    if (!ability || event.Ability.Get() != ability) return;
    platform::SceneObject* overlay = _abilityCooldownObject.Get();
    // A hidden overlay means the ready look is on show, so count changes are not drawn then.
    if (!overlay || !overlay->ActiveSelf()) return;
    // ResetCooldown sends the full count together with readiness, so this is tested first.
    // Otherwise the button would show that full count instead of turning ready.
    if (ability->IsReady()) {
        SetBorder(_readyMaterial);
        StopAllRoutines();
        StartRoutine(ReadyRoutine());
        return;
    }
    if (platform::Text* text = _abilityCooldownValueText.Get())
        text->SetText(std::to_string(event.CooldownRemaining));
    // The float conversion keeps the fraction: 3 kills left of 12 fill 0.25, where whole-number
    // division would give 0. A basic count of 0 or less gives an empty fill instead of a division
    // by zero.
    const float basic = static_cast<float>(ability->CooldownBasicCount());
    FillTo(basic > 0 ? static_cast<float>(event.CooldownRemaining) / basic : 0,
           _abilityFillAmountDuration);
}

// Undoes what SetupActivator and the handlers set up. There is no matching OnEnable, so a button
// that was disabled needs SetupActivator again before it reacts to clicks or events.
void AbilityActivator::OnDisable() {
    if (platform::Button* button = _attachedButton.Get()) button->onClick.Clear();
    GlobalEventService::RemoveListener<AbilityActivityStatusChangedEvent>(
        this, &AbilityActivator::AbilityActivityHandler);
    _listensStatus = false;
    ListenCooldown(false);
    StopAllRoutines();
    _fill.Kill();
}

}  // namespace sg
