// A mob's state machine, with one switch operation per state.
#pragma once

#include "units/enemy/states/StateMachine.h"

namespace sg {

class Enemy;

/// Each switch creates a fresh state object for the machine's mob and changes to it.
class EnemyStateMachine : public StateMachine {
public:
    explicit EnemyStateMachine(Enemy* enemy);

    void Initialize(std::optional<std::vector<std::shared_ptr<State>>> states) override {
        StateMachine::Initialize(std::move(states));
    }
    void ChangeState(std::shared_ptr<State> newState) override {
        StateMachine::ChangeState(std::move(newState));
    }

    void SetIdleState();
    void SetMoveState();
    void SetAimingState();
    void SetAttackState();
    void SetStunnedState();
    void SetDieState();
    void SetForestBossDieState();
    void SetFirstPhaseState();
    void SetSecondPhaseState();
    void SetThirdPhaseState();
    void SetFourthState();
    void SetFifthState();
    void SetDefaultGeneralState() { SetIdleState(); }
    void SetDefaultPhaseState() { SetFirstPhaseState(); }

private:
    Enemy* GetEnemy() const;
    platform::Ref<platform::Component> _enemy;
};

}  // namespace sg
