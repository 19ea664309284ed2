// One of the four invisible screen zones that request an attack, with its own cooldown and
// its first-run training look.
#pragma once

#include <cstdint>

#include "core/events/AttackButtonClickedEvent.h"
#include "core/events/AttackHandlerParameterChangedEvent.h"
#include "core/events/EnemyKilledEvent.h"
#include "platform/di/Container.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "units/AttackDirection.h"

namespace sg::platform {
class Button;
class CanvasGroup;
class IPreferenceStore;
class UiImage;
}  // namespace sg::platform

namespace sg {

class IHero;

/// A press only requests an attack (HeroCombat::AttackButtonHandler); the request comes back on
/// the bus to every button, and the button of that direction turns it into an attack when it is
/// Ready. States: Ready -> Cooling (the fill runs down over the cooldown) -> Ending (0.1 s, also
/// entered at once when the hero kills a mob with this direction) -> Ready. Requests in Cooling
/// or Ending are ignored. Cooldowns run on game time.
///
/// The training preference lives in the preference store given at construction; without one
/// the training shows on every run and its end is not remembered.
class AttackButton : public platform::Component, public platform::di::IInjectable {
public:
    static constexpr const char* GAME_PLAY_EDUCATION_TRAINING_PREFS =
        "EDUCATION.GAME_PLAY_TRAINING";
    static constexpr float COOLDOWN_END_DURATION = 0.1f;
    static constexpr float TRAINING_FADE_DURATION = 30.f;

    void Construct(IHero* hero, platform::IPreferenceStore* preferences = nullptr);
    void InjectFrom(platform::di::Container& container) override;

    /// Scene set-up.
    void SetAttackDirection(AttackDirection direction) { _attackDirection = direction; }
    void SetImages(platform::UiImage* attackImage, platform::UiImage* arrowAttackImage,
                   platform::UiImage* cooldownFillImage);

    AttackDirection Direction() const { return _attackDirection; }
    bool IsCooldownActive() const { return _isCooldownActive; }
    float CooldownDuration() const { return _cooldownDuration; }
    /// The fill of the cooldown ring: 1 when a cooldown starts, 0 when it is over.
    float CooldownFill() const { return _fill; }

    void OnClicked();
    void AttackButtonOnClicked(AttackButtonClickedEvent& attackButtonClickedEvent);
    void EnemyKilledEventHandler(EnemyKilledEvent& enemyKillEvent);
    void AttackHandlerParameterChangedEvent(
        sg::AttackHandlerParameterChangedEvent& attackCooldownChangedEvent);

    void TrainingBegin();
    void ShowTrainingTools();
    void HideTrainingTools();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    platform::Routine StartCooldownRoutine(std::uint64_t run);
    platform::Routine ResetCooldownRoutine(std::uint64_t run);
    platform::Routine TrainingRoutine();
    void RestartStartCooldown();
    void StartResetCooldown();
    void StopStartCooldown();
    void StopResetCooldown();
    void SetFill(float value);
    void ShowFill(bool on);
    bool TrainingDone() const;

    AttackDirection _attackDirection = AttackDirection::RightDown;
    platform::Ref<platform::UiImage> _attackImage;
    platform::Ref<platform::UiImage> _arrowAttackImage;
    platform::Ref<platform::UiImage> _cooldownFillImage;
    float _cooldownDuration = 0;
    bool _isCooldownActive = false;
    platform::Ref<platform::Button> _attachedButton;
    platform::Ref<platform::CanvasGroup> _canvasGroup;
    IHero* _hero = nullptr;
    platform::IPreferenceStore* _preferences = nullptr;

    float _fill = 0;
    // Each routine run has a number; stopping a routine by name retires its number and kills
    // its tween, so a stopped run ends at its next resume.
    std::uint64_t _startRun = 0;
    std::uint64_t _resetRun = 0;
    platform::Tween _startTween;
    platform::Tween _resetTween;
    bool _registered = false;
    bool _started = false;
};

}  // namespace sg
