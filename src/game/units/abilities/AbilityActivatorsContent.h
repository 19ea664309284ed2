// The two ability slots of the game scene: a button appears in a slot when hero combat adds an
// ability of that order.
#pragma once

#include "core/events/AbilityAddedEvent.h"
#include "platform/di/Container.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Ref.h"

namespace sg {

class IHero;

/// The slots start empty (their authored children are destroyed on creation). A Main ability
/// fills the main slot and an Additional one the additional slot, replacing the button there, so
/// a new talent ability takes the place of the old one while the main button stays.
class AbilityActivatorsContent : public platform::Component, public platform::di::IInjectable {
public:
    void Construct(IHero* hero) { _hero = hero; }
    void InjectFrom(platform::di::Container& container) override;

    /// Template set-up: the button template (an AbilityActivator on its root) and the slots.
    void SetAbilityActivatorTemplate(platform::ObjectTemplate tmpl) {
        _abilityActivatorTemplate = std::move(tmpl);
    }
    void SetSlots(platform::SceneObject* mainAbility, platform::SceneObject* additionalAbility);

    void OnAbilityAddedEvent(AbilityAddedEvent& abilityAddedEvent);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::ObjectTemplate _abilityActivatorTemplate;
    platform::Ref<platform::SceneObject> _mainAbilityTransform;
    platform::Ref<platform::SceneObject> _additionalAbilityTransform;
    IHero* _hero = nullptr;
};

/// Destroys every child of `parent`, switching each off at once so it stops listening now.
void ClearChildren(platform::SceneObject* parent);

}  // namespace sg
