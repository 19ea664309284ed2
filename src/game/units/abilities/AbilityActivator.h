// One ability button of the game scene: fires its ability, fills up while it is active and
// counts down the kills it still needs.
#pragma once

#include <cstdint>

#include "core/events/AbilityActivityStatusChangedEvent.h"
#include "core/events/AbilityCooldownChangedEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "units/abilities/AbilityOrder.h"

namespace sg::platform {
class Button;
class Text;
class UiImage;
}  // namespace sg::platform

namespace sg {

class Ability;
class IHero;

/// Looks, in the order of a full cycle:
///   ready       ready border, no overlay
///   active      activated border, the overlay filling up over the ability's duration
///   recharging  deactivated border, the overlay showing the kills still needed, its fill
///               remaining / basic count
///   ready       the overlay empties over `_abilityFillAmountDuration` and goes
/// A press goes to hero combat whatever the look; hero combat refuses a recharging ability.
/// Events of other abilities are ignored. The border looks are tints of the border image.
class AbilityActivator : public platform::Component {
public:
    static constexpr const char* NAME_PREFIX = "Ability Activator Button - ";

    /// Template set-up.
    void SetControls(platform::UiImage* abilityImage, platform::SceneObject* cooldownObject,
                     platform::UiImage* cooldownFillImage, platform::Text* cooldownValueText,
                     platform::UiImage* borderImage);
    void SetBorderLooks(platform::Color ready, platform::Color activated,
                        platform::Color deactivated);

    void SetupActivator(IHero* hero, Ability* ability, AbilityOrder order);
    void OnActiveAbilityButton(AbilityOrder order);
    void AbilityActivityHandler(AbilityActivityStatusChangedEvent& event);
    void UpdateCooldownUI(AbilityCooldownChangedEvent& event);

    Ability* CurrentAbility() const;
    platform::SceneObject* CooldownObject() const { return _abilityCooldownObject.Get(); }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void OnClick() { OnActiveAbilityButton(_order); }
    void ListenCooldown(bool on);
    void SetBorder(platform::Color look);
    void FillTo(float value, float duration);
    platform::Routine ReadyRoutine();
    platform::Routine ActiveRoutine();

    platform::Ref<platform::Component> _currentAbility;
    platform::Ref<platform::Button> _attachedButton;
    platform::Ref<platform::UiImage> _abilityImage;
    platform::Ref<platform::SceneObject> _abilityCooldownObject;
    platform::Ref<platform::UiImage> _abilityCooldownFillImage;
    platform::Ref<platform::Text> _abilityCooldownValueText;
    platform::Ref<platform::UiImage> _abilityBorderImage;
    platform::Color _readyMaterial{1, 1, 1, 1};
    platform::Color _activatedMaterial{1, 0.85f, 0.3f, 1};
    platform::Color _deactivatedMaterial{0.45f, 0.45f, 0.45f, 1};
    float _abilityFillAmountDuration = 0.5f;
    IHero* _hero = nullptr;
    AbilityOrder _order = AbilityOrder::Main;
    platform::Tween _fill;
    bool _listensStatus = false;
    bool _listensCooldown = false;
};

}  // namespace sg
