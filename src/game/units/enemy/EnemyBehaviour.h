// Owner of a mob's two state machines: what it is doing, and which phase of its fight it is in.
#pragma once

#include <memory>

#include "units/enemy/Behaviour.h"
#include "units/enemy/states/EnemyStateMachine.h"

namespace sg {

/// Built by Enemy::LoadMob; loading again builds two new machines. The general machine starts
/// in IDLE_STATE, the phase machine in FIRST_PHASE_STATE (a fresh state, not the listed one).
class EnemyBehaviour : public Behaviour {
public:
    EnemyStateMachine* GeneralStateMachine() const override { return _generalStateMachine.get(); }
    EnemyStateMachine* PhaseStateMachine() const override { return _phaseStateMachine.get(); }
    void Initialize() override;
    void InitializeGeneralStateMachine() override;
    void InitializePhaseStateMachine() override;

protected:
    void Awake() override;

private:
    Enemy* GetEnemy();

    std::unique_ptr<EnemyStateMachine> _generalStateMachine;
    std::unique_ptr<EnemyStateMachine> _phaseStateMachine;
    platform::Ref<platform::Component> _enemy;
};

}  // namespace sg
