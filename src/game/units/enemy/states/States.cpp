// The mob states, the mob state machine and the phase lists.
#include "units/enemy/Enemy.h"
#include "units/enemy/states/EnemyAimingState.h"
#include "units/enemy/states/EnemyAttackState.h"
#include "units/enemy/states/EnemyDieState.h"
#include "units/enemy/states/EnemyDieStateForestBoss.h"
#include "units/enemy/states/EnemyFifthPhaseState.h"
#include "units/enemy/states/EnemyFirstPhaseState.h"
#include "units/enemy/states/EnemyFourthPhaseState.h"
#include "units/enemy/states/EnemyIdleState.h"
#include "units/enemy/states/EnemyMoveState.h"
#include "units/enemy/states/EnemySecondPhaseState.h"
#include "units/enemy/states/EnemyStateMachine.h"
#include "units/enemy/states/EnemyStunnedState.h"
#include "units/enemy/states/EnemyThirdPhaseState.h"
#include "units/enemy/states/StateConstants.h"

namespace sg {

// Gives each mob state a handle to its mob and carries out the changes between states. A switch on
// the mob's machine builds a new state around GetEnemy() and hands it to ChangeState, which exits
// the old state, stores the new one and enters it. GetEnemyPhaseStates builds the ordered list
// that NextState can walk once a machine holds it.
EnemyIdleState::EnemyIdleState(Enemy* enemy) : _enemy(enemy) {}
EnemyMoveState::EnemyMoveState(Enemy* enemy) : _enemy(enemy) {}
EnemyAimingState::EnemyAimingState(Enemy* enemy) : _enemy(enemy) {}
EnemyAttackState::EnemyAttackState(Enemy* enemy) : _enemy(enemy) {}
EnemyStunnedState::EnemyStunnedState(Enemy* enemy) : _enemy(enemy) {}
EnemyDieState::EnemyDieState(Enemy* enemy) : _enemy(enemy) {}
EnemyDieStateForestBoss::EnemyDieStateForestBoss(Enemy* enemy)
    : EnemyDieState(enemy), _bossEnemy(enemy) {}
EnemyFirstPhaseState::EnemyFirstPhaseState(Enemy* enemy) : _enemy(enemy) {}
EnemySecondPhaseState::EnemySecondPhaseState(Enemy* enemy) : _enemy(enemy) {}
EnemyThirdPhaseState::EnemyThirdPhaseState(Enemy* enemy) : _enemy(enemy) {}
EnemyFourthPhaseState::EnemyFourthPhaseState(Enemy* enemy) : _enemy(enemy) {}
EnemyFifthPhaseState::EnemyFifthPhaseState(Enemy* enemy) : _enemy(enemy) {}

void EnemyFirstPhaseState::Enter() {
    if (auto* enemy = static_cast<Enemy*>(_enemy.Get())) (void)enemy->EnemyData();
}

EnemyStateMachine::EnemyStateMachine(Enemy* enemy) : _enemy(enemy) {}

Enemy* EnemyStateMachine::GetEnemy() const {
    // The cast is valid because the constructor accepts only an Enemy; an empty handle gives null,
    // which goes on to the new state's constructor.
    return static_cast<Enemy*>(_enemy.Get());
}

void EnemyStateMachine::SetIdleState() {
    // Nothing checks for the same state: a call while already idle exits the old idle object and
    // enters a new one. The new object is built before the old one's Exit runs.
    ChangeState(std::make_shared<EnemyIdleState>(GetEnemy()));
}
void EnemyStateMachine::SetMoveState() {
    ChangeState(std::make_shared<EnemyMoveState>(GetEnemy()));
}
void EnemyStateMachine::SetAimingState() {
    ChangeState(std::make_shared<EnemyAimingState>(GetEnemy()));
}
void EnemyStateMachine::SetAttackState() {
    ChangeState(std::make_shared<EnemyAttackState>(GetEnemy()));
}
void EnemyStateMachine::SetStunnedState() {
    ChangeState(std::make_shared<EnemyStunnedState>(GetEnemy()));
}
void EnemyStateMachine::SetDieState() {
    ChangeState(std::make_shared<EnemyDieState>(GetEnemy()));
}
void EnemyStateMachine::SetForestBossDieState() {
    ChangeState(std::make_shared<EnemyDieStateForestBoss>(GetEnemy()));
}
void EnemyStateMachine::SetFirstPhaseState() {
    // This object is not the one in States, so NextState matches it by name: with the boss's list
    // it matches entry 0 and moves to entry 1.
    ChangeState(std::make_shared<EnemyFirstPhaseState>(GetEnemy()));
}
void EnemyStateMachine::SetSecondPhaseState() {
    ChangeState(std::make_shared<EnemySecondPhaseState>(GetEnemy()));
}
void EnemyStateMachine::SetThirdPhaseState() {
    ChangeState(std::make_shared<EnemyThirdPhaseState>(GetEnemy()));
}
void EnemyStateMachine::SetFourthState() {
    ChangeState(std::make_shared<EnemyFourthPhaseState>(GetEnemy()));
}
void EnemyStateMachine::SetFifthState() {
    // GetEnemyPhaseStates puts this state in no list, so NextState does not reach it through those
    // lists.
    ChangeState(std::make_shared<EnemyFifthPhaseState>(GetEnemy()));
}

std::vector<std::shared_ptr<State>> StateConstants::GetEnemyPhaseStates(Enemy* enemy) {
    const sg::EnemyData* data = enemy ? enemy->EnemyData().get() : nullptr;
    if (!data) return {};
    // The kind is compared as a number, so every value from 0 to GreenSpider counts as ordinary. A
    // kind placed after GreenSpider gets the empty list unless it has its own case, and the boss
    // must stay outside this range to reach its test below.
    const auto type = static_cast<std::int32_t>(data->MobType());
    if (type >= 0 && type <= static_cast<std::int32_t>(MobType::GreenSpider))
        return {std::make_shared<EnemyFirstPhaseState>(enemy)};
    if (data->MobType() == MobType::ForestBoss)
        return {std::make_shared<EnemyFirstPhaseState>(enemy),
                std::make_shared<EnemySecondPhaseState>(enemy),
                std::make_shared<EnemyThirdPhaseState>(enemy),
                std::make_shared<EnemyFourthPhaseState>(enemy)};
    return {};
}

}  // namespace sg
