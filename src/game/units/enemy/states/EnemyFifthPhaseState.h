// The mob is in the fifth phase of its fight.
#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "units/enemy/states/IPhaseState.h"
#include "units/enemy/states/State.h"

namespace sg {

class Enemy;

/// Its hooks are empty: what the mob does in this state lives in its components.
class EnemyFifthPhaseState : public State, public IPhaseState {
public:
    static constexpr std::string_view STATE_NAME = "FIFTH_PHASE_STATE";

    explicit EnemyFifthPhaseState(Enemy* enemy);
    std::string_view StateName() const override { return STATE_NAME; }
    void Enter() override {}
    void Exit() override {}

protected:
    platform::Ref<platform::Component> _enemy;
};

}  // namespace sg
