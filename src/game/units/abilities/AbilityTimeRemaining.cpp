// The panel that shows how long an active ability still lasts.
#include "units/abilities/AbilityTimeRemaining.h"

#include "core/GlobalEventService.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiImage.h"
#include "units/abilities/Ability.h"

namespace sg {

// Shows a panel with a fill that drains while an ability is active. SetControls has to run before
// Awake, which hides the panel and sets _isLoaded only if both controls exist. Status events then
// reach SetActivePanel, which starts or stops the single fill tween.
void AbilityTimeRemaining::SetControls(platform::SceneObject* panelObject,
                                       platform::UiImage* fillImage) {
    _panelObject = panelObject;
    _fillImage = fillImage;
}

void AbilityTimeRemaining::Awake() {
    if (!_panelObject || !_fillImage) return;
    _fillImage->SetFillAmount(1);
    _panelObject->SetActive(false);
    _isLoaded = true;
}

void AbilityTimeRemaining::OnEnable() {
    GlobalEventService::AddListener<AbilityActivityStatusChangedEvent>(
        this, &AbilityTimeRemaining::OnAbilityActivityStatusChanged);
}

void AbilityTimeRemaining::OnDisable() {
    // The tween is stopped together with the listener, so the fill is no longer driven once the
    // component is off.
    _routine.Kill();
    StopAllRoutines();
    GlobalEventService::RemoveListener<AbilityActivityStatusChangedEvent>(
        this, &AbilityTimeRemaining::OnAbilityActivityStatusChanged);
}

void AbilityTimeRemaining::OnAbilityActivityStatusChanged(
    AbilityActivityStatusChangedEvent& event) {
    const Ability* ability = event.Ability.Get();
    // An event whose ability is already gone gives a duration of 0.
    SetActivePanel(event.ActivityStatus, ability ? ability->Duration() : 0);
}

void AbilityTimeRemaining::SetActivePanel(bool value, float duration) {
    if (!_isLoaded) return;
    platform::UiImage* fill = _fillImage.Get();
    platform::SceneObject* panel = _panelObject.Get();
    if (!fill || !panel) return;
    fill->SetFillAmount(1);
    panel->SetActive(value);
    // The earlier tween must end before a new one starts, or both would drive the same fill; a
    // second activation therefore restarts the countdown from 1 with its own duration.
    _routine.Kill();
    if (!value) {
        StopAllRoutines();
        return;
    }
    _routine = platform::TweenFill(*fill, 0, duration);
}

}  // namespace sg
