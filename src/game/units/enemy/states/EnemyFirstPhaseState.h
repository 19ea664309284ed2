// The mob is in the first phase of its fight (every mob starts and, for now, stays here).
#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "units/enemy/states/IPhaseState.h"
#include "units/enemy/states/State.h"

namespace sg {

class Enemy;

class EnemyFirstPhaseState : public State, public IPhaseState {
public:
    static constexpr std::string_view STATE_NAME = "FIRST_PHASE_STATE";

    explicit EnemyFirstPhaseState(Enemy* enemy);
    std::string_view StateName() const override { return STATE_NAME; }
    /// Looks at the mob's kind, which is where phase behaviour will choose what to do.
    void Enter() override;
    void Exit() override {}

protected:
    platform::Ref<platform::Component> _enemy;
};

}  // namespace sg
