// One direction's attack: its parameters in force, and the swing or projectile it creates.
#pragma once

#include <optional>

#include "core/events/DebugModeChangedEvent.h"
#include "platform/di/Container.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "units/AttackParametersStruct.h"

namespace sg::platform {
class SpriteRenderer;
}

namespace sg {

class IDebugService;
class IHero;
class ObjectTemplateCatalog;

/// The content names the swing and projectile templates; they are looked up in the object
/// template catalogue given at construction. A name the catalogue does not know creates
/// nothing (and is logged), as does an attack type of Combined, which only plays its sound.
///
/// Every parameter change raises AttackHandlerParameterChangedEvent with exactly one of its
/// optional fields set, which is how the attack buttons learn their cooldowns.
class HeroAttackHandler : public platform::Component, public platform::di::IInjectable {
public:
    void Construct(IDebugService* debugService, const ObjectTemplateCatalog* templates);
    void InjectFrom(platform::di::Container& container) override;

    /// Template set-up.
    void SetHeroObject(platform::SceneObject* hero) { _heroObject = hero; }
    void SetAttackPlace(platform::SceneObject* place) { _attackPlace = place; }
    void SetAttackEffectPlace(platform::SceneObject* place) { _attackEffectPlace = place; }

    void SetParameters(const AttackParametersStruct& attackParametersStruct);
    const AttackParametersStruct& Parameters() const { return _attackParameters; }
    const AttackParametersStruct& DefaultParameters() const { return _defaultAttackParameters; }

    sg::AttackType AttackType() const { return _attackParameters.AttackType; }
    float AttackDamage() const { return _attackParameters.Damage; }
    float RangeAttackSpeed() const {
        return ProjectileSpeed(_attackParameters.RangeAttackSpeedType);
    }
    float AttackCooldown() const { return _attackParameters.Cooldown; }
    sg::AttackDirection AttackDirection() const { return _attackParameters.AttackDirection; }
    platform::SceneObject* AttackPlaceTransform() const { return _attackPlace.Get(); }

    /// Creates the direction's collider (if any), plays the attack sound and raises
    /// HeroOnAttackEvent; returns the collider's object or nullptr.
    platform::SceneObject* Activate();
    platform::SceneObject* MeleeAttackInstantiate();
    platform::SceneObject* RangeAttackInstantiate(float shootSpeed);

    void ChangeAttackDamage(float value);
    void ResetToDefaultAttackDamage() {
        _attackParameters.Damage = _defaultAttackParameters.Damage;
    }
    void ChangeAttackCooldownDuration(float value);
    void ResetToDefaultAttackCooldownDuration();
    /// Development panels only: announces the current speed plus `value` without storing it.
    /// Projectile speeds are the fixed values of RangeAttackSpeedType, which have no 0 and no
    /// free values, so a panel can preview a speed but the content keeps deciding it.
    void ChangeRangeAttackSpeed(float value);

    void ChangeMeleeAttackTemplate(const std::string& meleeAttackObject) {
        _attackParameters.MeleeAttackTemplate = meleeAttackObject;
    }
    void ResetToDefaultMeleeAttackTemplate() {
        _attackParameters.MeleeAttackTemplate = _defaultAttackParameters.MeleeAttackTemplate;
    }
    void ChangeRangeAttackTemplate(const std::string& rangeAttackObject) {
        _attackParameters.RangeAttackTemplate = rangeAttackObject;
    }
    void ResetToDefaultRangeAttackTemplate() {
        _attackParameters.RangeAttackTemplate = _defaultAttackParameters.RangeAttackTemplate;
    }

    void CheckDebugMode();
    void OnDebugModeChangedEvent(DebugModeChangedEvent& debugModeChangedEvent);
    void SetSpriteRendererEnableFromDebug(platform::SpriteRenderer* spriteRenderer);

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    IHero* Hero() const;
    platform::SceneObject* CreateFromTemplate(const std::string& name);
    void RaiseChanged(std::optional<float> damage, std::optional<float> speed,
                      std::optional<float> cooldown);

    AttackParametersStruct _attackParameters;
    AttackParametersStruct _defaultAttackParameters;
    platform::Ref<platform::SceneObject> _heroObject;
    platform::Ref<platform::SceneObject> _attackPlace;
    platform::Ref<platform::SceneObject> _attackEffectPlace;
    platform::Ref<platform::SpriteRenderer> _spriteRenderer;
    IDebugService* _debugService = nullptr;
    const ObjectTemplateCatalog* _templates = nullptr;
};

}  // namespace sg
