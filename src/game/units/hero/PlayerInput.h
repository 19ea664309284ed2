// Turns this frame's attack and ability keys into requests to the hero's combat.
#pragma once

#include "core/Notification.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sg {

class HeroCombat;
class KeyboardInput;

/// Every frame, in this order: Attack1 (left-up), Attack2 (right-up), Attack3 (left-down),
/// Attack4 (right-down), each requesting its direction and then raising its notification;
/// then ActiveAbility_0 fires the additional ability and ActiveAbility_1 the main one. Several
/// actions pressed in one frame each take effect. Without a KeyboardInput in the scene it does
/// nothing.
class PlayerInput : public platform::Component {
public:
    Notification<> PlayerAttackLeftUp;
    Notification<> PlayerAttackLeftDown;
    Notification<> PlayerAttackRightUp;
    Notification<> PlayerAttackRightDown;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    platform::Ref<platform::Component> _playerCombat;
    platform::Ref<platform::Component> _keyboardInput;
};

}  // namespace sg
