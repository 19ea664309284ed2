// Owner of a mob's two state machines.
#include "units/enemy/EnemyBehaviour.h"

#include "platform/engine/SceneObject.h"
#include "units/enemy/Enemy.h"
#include "units/enemy/states/StateConstants.h"

namespace sg {

// Builds a mob's general and phase state machines around its Enemy. Each Initialize call replaces
// both, the general one first.
void EnemyBehaviour::Awake() {
    _enemy = Object().GetComponent<Enemy>();
}

Enemy* EnemyBehaviour::GetEnemy() {
    // Covers a call that arrives before Awake has filled the reference.
    if (!_enemy) _enemy = Object().GetComponent<Enemy>();
    return static_cast<Enemy*>(_enemy.Get());
}

void EnemyBehaviour::Initialize() {
    InitializeGeneralStateMachine();
    InitializePhaseStateMachine();
}

void EnemyBehaviour::InitializeGeneralStateMachine() {
    _generalStateMachine = std::make_unique<EnemyStateMachine>(GetEnemy());
    _generalStateMachine->Initialize(std::nullopt);
    _generalStateMachine->SetDefaultGeneralState();
}

void EnemyBehaviour::InitializePhaseStateMachine() {
    _phaseStateMachine = std::make_unique<EnemyStateMachine>(GetEnemy());
    // Only the phase machine gets a list of states; the general one is initialized with none.
    _phaseStateMachine->Initialize(StateConstants::GetEnemyPhaseStates(GetEnemy()));
    _phaseStateMachine->SetDefaultPhaseState();
}

}  // namespace sg
