// The hero's combat: attack requests, turning and animating, the hit, and the handler-wide
// cooldown changes.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/Notification.h"
#include "platform/di/Container.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Ref.h"
#include "units/AttackDirection.h"
#include "units/abilities/AbilityOrder.h"
#include "units/abilities/AbilityType.h"

namespace sg {

class Ability;
class Hero;
class HeroAnimation;
class IAbilityFactory;
class PlayerCombatTriggers;
class PlayerMover;

/// An attack goes: request (AttackButtonHandler, raised on the bus) -> the attack button of
/// that direction accepts it when its cooldown is not running and calls AttackTo<Direction>
/// -> the attack animation reaches its hit frame and calls AttackHit -> the direction's
/// handler creates its collider.
///
/// Every accepted request strikes once. The animation plays one attack at a time and its
/// hit frame strikes in the direction asked last, so a request that comes while an earlier one
/// is still winding up strikes the earlier one at once (it would otherwise be lost, its
/// cooldown spent for nothing) and takes over the running animation; one that comes after the
/// hit frame plays its own animation once the controller is back to idle (it asks again when
/// the reset state has cleared the attack parameters, OnAttackAnimationReset).
///
/// Abilities: the hero's own ones (its default templates, added as Main by Initialization)
/// and at most one Additional one from a talent. They are made by the ability factory under the
/// abilities holder (the hero's own object without one) and fired by order.
class HeroCombat : public platform::Component, public platform::di::IInjectable {
public:
    using AbilityType = sg::AbilityType;

    void Construct(IAbilityFactory* abilityFactory) { _abilityFactory = abilityFactory; }
    void InjectFrom(platform::di::Container& container) override;

    /// Template set-up: the hero's own abilities and where created abilities are attached.
    void SetDefaultAbilityTemplates(std::vector<platform::ObjectTemplate> templates) {
        _defaultAbilityTemplates = std::move(templates);
        _defaultFirstAbility.Reset();
    }
    void SetAbilitiesContentTransform(platform::SceneObject* holder) {
        _abilitiesContentTransform = holder;
    }
    /// The abilities held, in the order added.
    std::vector<Ability*> Abilities() const;
    /// The ability of the first of the hero's own templates, for showing what the hero can do
    /// (its description and icon), or nullptr without templates. Built once, on first asking,
    /// under the hero and switched off: it never wakes, listens or fires, and it is not one of
    /// Abilities().
    Ability* DefaultFirstAbility();

    /// Raised after every AttackHit.
    Notification<> Attacked;

    void SetTriggers(PlayerCombatTriggers* triggers);
    PlayerCombatTriggers* Triggers() const;
    bool IsModifyAttack() const { return _isModifyAttack; }
    void SetModifyAttack(bool value) { _isModifyAttack = value; }
    sg::AttackDirection CurrentAttackDirection() const { return _attackDirection; }

    /// Sets the four handlers up from the hero's content (each announces its cooldown).
    void Initialization();

    void ChangeAttackCooldown(float value);
    void ResetToDefaultAttackCooldown();

    /// Requests an attack: writes `direction` into AttackButtonClickedEvent and raises it.
    void AttackButtonHandler(sg::AttackDirection direction);
    void AttackToRightDown();
    void AttackToRightUp();
    void AttackToLeftDown();
    void AttackToLeftUp();
    void AttackHit();
    /// The controller entered its reset state (all attack parameters false): a request that is
    /// still waiting for its hit asks for its animation again.
    void OnAttackAnimationReset();
    /// True from an accepted request until its hit.
    bool IsStrikePending() const { return _strikePending; }

    /// Creates the ability of `abilityTemplate`, ready at once, as `abilityOrder` (an Additional
    /// one replaces the one held). A template carrying EmptyAbility adds nothing. Returns the new
    /// ability, or nullptr.
    Ability* AddAbility(const platform::ObjectTemplate& abilityTemplate, AbilityOrder abilityOrder);
    /// Destroys the first ability of this order.
    void RemoveAbility(AbilityOrder abilityOrder);
    /// Destroys every ability, without events.
    void RemoveAllAbilities();
    /// Fires every ready ability of this order; one still recharging says how many kills remain.
    void ActiveAbility(AbilityOrder order);
    /// The remaining kill count of the first ability of this order, if there is one.
    std::optional<std::int32_t> GetCooldownValue(AbilityOrder abilityOrder) const;
    void ChangeAbilitiesDurationBySeconds(float secondValue);
    void ChangeAbilitiesDurationByPercents(float percentValue);
    void ChangeAbilitiesCooldownByPercents(float percentValue);

protected:
    void Awake() override;

private:
    void Turn(sg::AttackDirection direction);

    sg::AttackDirection _attackDirection = sg::AttackDirection::RightDown;
    bool _strikePending = false;
    void StartAttackAnimation(sg::AttackDirection direction);
    platform::Ref<platform::Component> _triggers;
    bool _isModifyAttack = false;
    platform::Ref<platform::Component> _heroAnimation;
    platform::Ref<platform::Component> _playerMover;
    platform::Ref<platform::Component> _hero;
    std::vector<platform::ObjectTemplate> _defaultAbilityTemplates;
    platform::Ref<platform::SceneObject> _abilitiesContentTransform;
    std::vector<platform::Ref<Ability>> _abilities;
    platform::Ref<Ability> _defaultFirstAbility;
    IAbilityFactory* _abilityFactory = nullptr;
};

}  // namespace sg
