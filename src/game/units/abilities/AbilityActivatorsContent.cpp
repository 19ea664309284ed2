// The two ability slots of the game scene.
#include "units/abilities/AbilityActivatorsContent.h"

#include "core/DebugService.h"
#include "core/GlobalEventService.h"
#include "platform/engine/World.h"
#include "units/abilities/Ability.h"
#include "units/abilities/AbilityActivator.h"
#include "units/hero/IHero.h"

namespace sg {

// Turns ability-added events into buttons: the order in the event picks a slot, the slot is
// emptied, and a copy of the template goes in and is given the hero, the ability and the order.
// Listening lasts from OnEnable to OnDisable, so an event sent while the component is off makes no
// button. The slots, the template and the hero therefore have to be set before the first event
// arrives.
void ClearChildren(platform::SceneObject* parent) {
    if (!parent) return;
    // A copy of the list, so the loop does not lean on the parent's own list while its children
    // are being destroyed.
    const std::vector<platform::SceneObject*> children = parent->GetTransform().Children();
    for (platform::SceneObject* child : children) {
        child->SetActive(false);
        parent->GetWorld().Destroy(child);
    }
}

void AbilityActivatorsContent::InjectFrom(platform::di::Container& container) {
    Construct(container.TryResolve<IHero>());
}

void AbilityActivatorsContent::SetSlots(platform::SceneObject* mainAbility,
                                        platform::SceneObject* additionalAbility) {
    _mainAbilityTransform = mainAbility;
    _additionalAbilityTransform = additionalAbility;
}

void AbilityActivatorsContent::Awake() {
    ClearChildren(_mainAbilityTransform.Get());
    ClearChildren(_additionalAbilityTransform.Get());
}

void AbilityActivatorsContent::OnEnable() {
    GlobalEventService::AddListener<AbilityAddedEvent>(
        this, &AbilityActivatorsContent::OnAbilityAddedEvent);
}

void AbilityActivatorsContent::OnDisable() {
    GlobalEventService::RemoveListener<AbilityAddedEvent>(
        this, &AbilityActivatorsContent::OnAbilityAddedEvent);
}

void AbilityActivatorsContent::OnAbilityAddedEvent(AbilityAddedEvent& abilityAddedEvent) {
    platform::SceneObject* slot = nullptr;
    if (abilityAddedEvent.AbilityOrder == AbilityOrder::Additional)
        slot = _additionalAbilityTransform.Get();
    else if (abilityAddedEvent.AbilityOrder == AbilityOrder::Main)
        slot = _mainAbilityTransform.Get();
    // Reached with no slot when the order is neither Main nor Additional, or when the chosen slot
    // was not set.
    if (!slot) {
        DebugService::LogMessage("Transform from Added Ability dont found",
                                 LogMessageType::ABILITY);
        return;
    }
    // Has to come before Instantiate, or the new button would be destroyed along with the old one.
    ClearChildren(slot);
    // The old button is already gone here, so without a template the slot stays empty.
    if (!_abilityActivatorTemplate.Valid()) return;
    platform::SceneObject& button = GetWorld().Instantiate(_abilityActivatorTemplate, slot);
    if (auto* activator = button.GetComponentInChildren<AbilityActivator>(true))
        activator->SetupActivator(_hero, abilityAddedEvent.Ability.Get(),
                                  abilityAddedEvent.AbilityOrder);
}

}  // namespace sg
