// Keys and buttons to attack requests.
#include "units/hero/PlayerInput.h"

#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "units/hero/HeroCombat.h"
#include "units/hero/KeyboardInput.h"

namespace sg {

// Polls the bound keys once a frame and passes each press to the HeroCombat found on the same
// object. The checks are independent, so one frame can send several requests. Combat is called
// before the matching notification is raised, so listeners run after the request has been handed
// over.
void PlayerInput::Awake() {
    _playerCombat = Object().GetComponent<HeroCombat>();
}

void PlayerInput::Start() {
    _keyboardInput = KeyboardInput::Instance();
}

void PlayerInput::Update() {
    auto* keys = static_cast<KeyboardInput*>(_keyboardInput.Get());
    // The fallback is looked up afresh each frame and not stored, so a KeyboardInput that appears
    // after Start is still picked up.
    if (!keys) keys = KeyboardInput::Instance();
    auto* combat = static_cast<HeroCombat*>(_playerCombat.Get());
    auto* input = GetWorld().FindSystem<platform::InputSystem>();
    if (!keys || !combat || !input) return;
    auto pressed = [&](const InputBinding& b) { return KeyboardInput::WasPressed(*input, b); };
    if (pressed(keys->Attack1())) {
        combat->AttackButtonHandler(AttackDirection::LeftUp);
        PlayerAttackLeftUp.Raise();
    }
    if (pressed(keys->Attack2())) {
        combat->AttackButtonHandler(AttackDirection::RightUp);
        PlayerAttackRightUp.Raise();
    }
    if (pressed(keys->Attack3())) {
        combat->AttackButtonHandler(AttackDirection::LeftDown);
        PlayerAttackLeftDown.Raise();
    }
    if (pressed(keys->Attack4())) {
        combat->AttackButtonHandler(AttackDirection::RightDown);
        PlayerAttackRightDown.Raise();
    }
    if (pressed(keys->ActiveAbility_0())) combat->ActiveAbility(AbilityOrder::Additional);
    if (pressed(keys->ActiveAbility_1())) combat->ActiveAbility(AbilityOrder::Main);
}

}  // namespace sg
