// The hero's combat.
#include "units/hero/HeroCombat.h"

#include "core/GameSceneEvents.h"
#include "core/GlobalEventService.h"
#include "data/HeroAsset.h"
#include "units/hero/Hero.h"
#include "units/hero/HeroAnimation.h"
#include "units/hero/HeroAttackHandler.h"
#include "units/hero/PlayerCombatTriggers.h"
#include "units/hero/PlayerMover.h"

namespace sg {

void HeroCombat::Awake() {
    _heroAnimation = Object().GetComponent<HeroAnimation>();
    _playerMover = Object().GetComponent<PlayerMover>();
    _hero = Object().GetComponent<Hero>();
    if (!_triggers) _triggers = Object().GetComponentInChildren<PlayerCombatTriggers>(true);
}

void HeroCombat::SetTriggers(PlayerCombatTriggers* triggers) { _triggers = triggers; }

PlayerCombatTriggers* HeroCombat::Triggers() const {
    return static_cast<PlayerCombatTriggers*>(_triggers.Get());
}

void HeroCombat::Initialization() {
    PlayerCombatTriggers* triggers = Triggers();
    if (!triggers) return;
    triggers->SetupAttackHandlers();
    auto* hero = static_cast<Hero*>(_hero.Get());
    sg::HeroAsset* asset = hero ? hero->HeroAsset() : nullptr;
    if (!asset) return;
    if (auto* h = triggers->RightDownTrigger()) h->SetParameters(asset->RightDownAttackParameters());
    if (auto* h = triggers->RightUpTrigger()) h->SetParameters(asset->RightUpAttackParameters());
    if (auto* h = triggers->LeftDownTrigger()) h->SetParameters(asset->LeftDownAttackParameters());
    if (auto* h = triggers->LeftUpTrigger()) h->SetParameters(asset->LeftUpAttackParameters());
}

void HeroCombat::ChangeAttackCooldown(float value) {
    if (PlayerCombatTriggers* triggers = Triggers())
        for (HeroAttackHandler* h : triggers->AttackHandlers()) h->ChangeAttackCooldownDuration(value);
}

void HeroCombat::ResetToDefaultAttackCooldown() {
    if (PlayerCombatTriggers* triggers = Triggers())
        for (HeroAttackHandler* h : triggers->AttackHandlers())
            h->ResetToDefaultAttackCooldownDuration();
}

void HeroCombat::AttackButtonHandler(sg::AttackDirection direction) {
    auto& evt = GameSceneEvents::AttackButtonClickedEvent;
    evt.AttackDirection = direction;
    GlobalEventService::Broadcast(evt);
}

void HeroCombat::Turn(sg::AttackDirection direction) {
    const bool right =
        direction == sg::AttackDirection::RightDown || direction == sg::AttackDirection::RightUp;
    if (auto* mover = static_cast<PlayerMover*>(_playerMover.Get()))
        mover->SetMovementSide(right ? Side::Right : Side::Left);
    if (auto* animation = static_cast<HeroAnimation*>(_heroAnimation.Get())) {
        switch (direction) {
            case sg::AttackDirection::RightDown: animation->AttackToRightDownAnimationStart(); break;
            case sg::AttackDirection::RightUp: animation->AttackToRightUpAnimationStart(); break;
            case sg::AttackDirection::LeftDown: animation->AttackToLeftDownAnimationStart(); break;
            case sg::AttackDirection::LeftUp: animation->AttackToLeftUpAnimationStart(); break;
            default: break;
        }
    }
    _attackDirection = direction;
}

void HeroCombat::AttackToRightDown() { Turn(sg::AttackDirection::RightDown); }
void HeroCombat::AttackToRightUp() { Turn(sg::AttackDirection::RightUp); }
void HeroCombat::AttackToLeftDown() { Turn(sg::AttackDirection::LeftDown); }
void HeroCombat::AttackToLeftUp() { Turn(sg::AttackDirection::LeftUp); }

void HeroCombat::AttackHit() {
    if (PlayerCombatTriggers* triggers = Triggers()) triggers->ActivateTriggers(_attackDirection);
    Attacked.Raise();
}

void HeroCombat::ActiveAbility(AbilityOrder /*order*/) {}

}  // namespace sg
