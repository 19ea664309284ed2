// One attack zone.
#include "units/hero/AttackButton.h"

#include <stdexcept>

#include "core/GlobalEventService.h"
#include "platform/engine/World.h"
#include "platform/storage/IPreferenceStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiImage.h"
#include "units/hero/HeroCombat.h"
#include "units/hero/IHero.h"

namespace sg {

// Turns attack requests for one direction into hero attacks and times the pause after each.
// AttackButtonOnClicked attacks, then starts StartCooldownRoutine, which runs the fill from 1 to 0
// and hands over to ResetCooldownRoutine; a kill jumps straight to that second routine. Each
// routine stops the other when it begins, so one at a time owns the fill and the cooldown flag.
// Start adds the listeners, OnDisable removes them and ends a running cooldown, and OnEnable adds
// them again.
void AttackButton::Construct(IHero* hero, platform::IPreferenceStore* preferences) {
    _hero = hero;
    _preferences = preferences;
}

void AttackButton::InjectFrom(platform::di::Container& container) {
    // Either service can come back null, so the methods that use them check first.
    Construct(container.TryResolve<IHero>(), container.TryResolve<platform::IPreferenceStore>());
}

void AttackButton::SetImages(platform::UiImage* attackImage, platform::UiImage* arrowAttackImage,
                             platform::UiImage* cooldownFillImage) {
    _attackImage = attackImage;
    _arrowAttackImage = arrowAttackImage;
    _cooldownFillImage = cooldownFillImage;
}

void AttackButton::Awake() {
    _attachedButton = Object().GetComponent<platform::Button>();
    _canvasGroup = Object().GetComponent<platform::CanvasGroup>();
    // An image passed to SetImages after this point is not hidden here, because ShowFill skips an
    // empty handle.
    ShowFill(false);
}

bool AttackButton::TrainingDone() const {
    return _preferences && _preferences->GetInt(GAME_PLAY_EDUCATION_TRAINING_PREFS, 0) > 0;
}

void AttackButton::OnEnable() {
    if (TrainingDone())
        HideTrainingTools();
    else
        ShowTrainingTools();
    // On the first enable _started is still false and the engine's own Start call registers; later
    // enables have to register from here, since Start is not called again by the engine.
    if (_started && !_registered) Start();
}

void AttackButton::Start() {
    _started = true;
    if (_registered) return;
    _registered = true;
    if (auto* button = _attachedButton.Get()) button->onClick.Add(this, &AttackButton::OnClicked);
    GlobalEventService::AddListener<EnemyKilledEvent>(this, &AttackButton::EnemyKilledEventHandler);
    GlobalEventService::AddListener<AttackButtonClickedEvent>(this,
                                                              &AttackButton::AttackButtonOnClicked);
    GlobalEventService::AddListener<sg::AttackHandlerParameterChangedEvent>(
        this, &AttackButton::AttackHandlerParameterChangedEvent);
}

void AttackButton::OnDisable() {
    if (!_registered) return;
    _registered = false;
    if (auto* button = _attachedButton.Get())
        button->onClick.Remove(this, &AttackButton::OnClicked);
    GlobalEventService::RemoveListener<EnemyKilledEvent>(this,
                                                         &AttackButton::EnemyKilledEventHandler);
    GlobalEventService::RemoveListener<AttackButtonClickedEvent>(
        this, &AttackButton::AttackButtonOnClicked);
    GlobalEventService::RemoveListener<sg::AttackHandlerParameterChangedEvent>(
        this, &AttackButton::AttackHandlerParameterChangedEvent);
    // Routines stop with the object; a cooldown that was running is over when it comes back.
    _startTween.Kill();
    _resetTween.Kill();
    _isCooldownActive = false;
    ShowFill(false);
}

void AttackButton::OnClicked() {
    if (!_hero) return;
    // The cooldown is not checked here: a press during it still sends a request, which
    // AttackButtonOnClicked then drops.
    if (HeroCombat* combat = _hero->HeroCombat()) combat->AttackButtonHandler(_attackDirection);
}

void AttackButton::AttackButtonOnClicked(AttackButtonClickedEvent& attackButtonClickedEvent) {
    // The match is exact, so a request for All is ignored by a button set to a single direction.
    if (attackButtonClickedEvent.AttackDirection != _attackDirection || _isCooldownActive || !_hero)
        return;
    HeroCombat* combat = _hero->HeroCombat();
    if (!combat) return;
    switch (attackButtonClickedEvent.AttackDirection) {
        case AttackDirection::RightDown:
            combat->AttackToRightDown();
            break;
        case AttackDirection::RightUp:
            combat->AttackToRightUp();
            break;
        case AttackDirection::LeftDown:
            combat->AttackToLeftDown();
            break;
        case AttackDirection::LeftUp:
            combat->AttackToLeftUp();
            break;
        case AttackDirection::All:
            combat->AttackToRightDown();
            combat->AttackToRightUp();
            combat->AttackToLeftDown();
            combat->AttackToLeftUp();
            break;
        default:
            throw std::invalid_argument(
                "attack direction " +
                std::to_string(static_cast<int>(attackButtonClickedEvent.AttackDirection)));
    }
    // Reached only after an attack was passed to the combat component; the early returns above
    // leave the button ready.
    RestartStartCooldown();
}

void AttackButton::EnemyKilledEventHandler(EnemyKilledEvent& enemyKillEvent) {
    if (!_hero || enemyKillEvent.EnemyKillerObject.Get() != &_hero->SceneObject()) return;
    if (enemyKillEvent.AttackDirection != _attackDirection) return;
    // The fill falls from wherever it stands, say from 0.6 to 0 in 0.1 s. A kill while the button
    // is ready does not block it, since the ending routine never sets the cooldown flag.
    StartResetCooldown();
}

void AttackButton::AttackHandlerParameterChangedEvent(
    sg::AttackHandlerParameterChangedEvent& attackCooldownChangedEvent) {
    if (attackCooldownChangedEvent.AttackDirection != _attackDirection) return;
    // An event without a duration leaves the current one unchanged.
    if (!attackCooldownChangedEvent.CooldownDuration) return;
    const float value = *attackCooldownChangedEvent.CooldownDuration;
    // Negative values become 0, so -2 gives 0 and 1.5 stays 1.5. The value is read when the next
    // cooldown builds its tween.
    _cooldownDuration = value <= 0 ? 0 : value;
}

void AttackButton::SetFill(float value) {
    // The value is kept apart from the image, so the tweens can read it and run even without one.
    _fill = value;
    if (auto* image = _cooldownFillImage.Get()) image->SetFillAmount(value);
}

void AttackButton::ShowFill(bool on) {
    if (auto* image = _cooldownFillImage.Get()) image->Object().SetActive(on);
}

void AttackButton::StopStartCooldown() {
    // The number changes before the kill, so a routine that wakes because of the kill already
    // finds itself out of date.
    ++_startRun;
    _startTween.Kill();
}

void AttackButton::StopResetCooldown() {
    ++_resetRun;
    _resetTween.Kill();
}

void AttackButton::RestartStartCooldown() {
    StopStartCooldown();
    // The number is read after the stop has raised it: if it was 4, the new run gets 5 and the old
    // run, still holding 4, quits after its await.
    StartRoutine(StartCooldownRoutine(_startRun));
}

void AttackButton::StartResetCooldown() {
    StopResetCooldown();
    StartRoutine(ResetCooldownRoutine(_resetRun));
}

platform::Routine AttackButton::StartCooldownRoutine(std::uint64_t run) {
    // An ending still in progress would otherwise clear the cooldown flag in the middle of this
    // new cooldown.
    StopResetCooldown();
    SetFill(1);
    ShowFill(true);
    _isCooldownActive = true;
    _startTween = platform::TweenFill(
        *this, [this] { return _fill; }, [this](float f) { SetFill(f); }, 0, _cooldownDuration);
    co_await _startTween;
    if (run != _startRun) co_return;
    StartResetCooldown();
}

platform::Routine AttackButton::ResetCooldownRoutine(std::uint64_t run) {
    // After a kill the cooldown run may still be waiting; retiring it keeps it from starting a
    // second ending.
    StopStartCooldown();
    // After a full cooldown the fill is already 0, so this is just a 0.1 s wait: a 2 s cooldown
    // blocks attacks for about 2.1 s.
    _resetTween = platform::TweenFill(
        *this, [this] { return _fill; }, [this](float f) { SetFill(f); }, 0, COOLDOWN_END_DURATION);
    co_await _resetTween;
    // A newer ending or cooldown has taken over, so the flag and the ring are left to it.
    if (run != _resetRun) co_return;
    _isCooldownActive = false;
    ShowFill(false);
}

void AttackButton::ShowTrainingTools() {
    if (auto* arrow = _arrowAttackImage.Get()) {
        arrow->Object().SetActive(true);
        arrow->SetColor(platform::Color::White());
    }
    if (auto* image = _attackImage.Get()) image->SetColor(platform::Color(0, 0, 0, 0.25f));
}

void AttackButton::HideTrainingTools() {
    if (auto* arrow = _arrowAttackImage.Get()) arrow->Object().SetActive(false);
    if (auto* group = _canvasGroup.Get()) group->SetAlpha(0);
}

void AttackButton::TrainingBegin() {
    if (TrainingDone()) return;
    StartRoutine(TrainingRoutine());
}

platform::Routine AttackButton::TrainingRoutine() {
    if (auto* group = _canvasGroup.Get()) {
        platform::Tween fade = platform::TweenAlpha(*group, 0, TRAINING_FADE_DURATION);
        co_await fade;
    }
    // Written only once the fade is over, so leaving during those 30 seconds shows the training
    // again next time. Without a canvas group it is written at once. Buttons sharing a store share
    // this key, so the first to finish marks it done for the others.
    if (_preferences) _preferences->SetInt(GAME_PLAY_EDUCATION_TRAINING_PREFS, 1);
    HideTrainingTools();
}

}  // namespace sg
