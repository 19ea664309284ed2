// The hero's four attack handlers, one per diagonal, and the operations on all of them.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "units/AttackDirection.h"

namespace sg {

class HeroAttackHandler;

/// Operations on all handlers walk them right-down, right-up, left-down, left-up.
class PlayerCombatTriggers : public platform::Component {
public:
    /// Template set-up.
    void SetTriggers(HeroAttackHandler* rightDown, HeroAttackHandler* rightUp,
                     HeroAttackHandler* leftDown, HeroAttackHandler* leftUp);

    HeroAttackHandler* RightDownTrigger() const;
    HeroAttackHandler* RightUpTrigger() const;
    HeroAttackHandler* LeftDownTrigger() const;
    HeroAttackHandler* LeftUpTrigger() const;
    std::vector<HeroAttackHandler*> AttackHandlers() const;

    void SetupAttackHandlers();
    /// One direction's handler, or all four for All; other values do nothing.
    void ActivateTriggers(AttackDirection attackDirection);
    /// The object of that direction's handler; nullptr for All.
    platform::SceneObject* GetTrigger(AttackDirection attackDirection) const;
    void ChangeAllAttackDamage(float value);
    void ResetToDefaultAllAttackDamage();
    void ChangeAllRangeAttackTemplates(const std::string& rangeAttackTemplate);
    void ResetToDefaultAllRangeAttackTemplates();
    void DestroyAllTriggers();

private:
    HeroAttackHandler* Handler(AttackDirection direction) const;

    platform::Ref<platform::Component> _rightDownTrigger;
    platform::Ref<platform::Component> _rightUpTrigger;
    platform::Ref<platform::Component> _leftDownTrigger;
    platform::Ref<platform::Component> _leftUpTrigger;
    std::vector<platform::Ref<platform::Component>> _attackHandlers;
};

}  // namespace sg
