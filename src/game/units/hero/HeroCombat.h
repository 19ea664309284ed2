// The hero's combat: attack requests, turning and animating, the hit, and the handler-wide
// cooldown changes.
#pragma once

#include "core/Notification.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "units/AttackDirection.h"
#include "units/abilities/AbilityOrder.h"

namespace sg {

class Hero;
class HeroAnimation;
class PlayerCombatTriggers;
class PlayerMover;

/// An attack goes: request (AttackButtonHandler, raised on the bus) -> the attack button of
/// that direction accepts it when its cooldown is not running and calls AttackTo<Direction>
/// -> the attack animation reaches its hit frame and calls AttackHit -> the direction's
/// handler creates its collider.
///
/// The hero's abilities (AddAbility, ActiveAbility...) come with the ability framework; the
/// ability keys already reach ActiveAbility, which fires nothing until an ability is held.
class HeroCombat : public platform::Component {
public:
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

    /// Fires the held abilities of this order (none before the ability framework adds them).
    void ActiveAbility(AbilityOrder order);

protected:
    void Awake() override;

private:
    void Turn(sg::AttackDirection direction);

    sg::AttackDirection _attackDirection = sg::AttackDirection::RightDown;
    platform::Ref<platform::Component> _triggers;
    bool _isModifyAttack = false;
    platform::Ref<platform::Component> _heroAnimation;
    platform::Ref<platform::Component> _playerMover;
    platform::Ref<platform::Component> _hero;
};

}  // namespace sg
