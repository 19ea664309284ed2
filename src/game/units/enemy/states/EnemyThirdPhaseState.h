// The mob is in the third phase of its fight.
#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "units/enemy/states/IPhaseState.h"
#include "units/enemy/states/State.h"

namespace sg {

class Enemy;

/// Its hooks are empty: what the mob does in this state lives in its components.
class EnemyThirdPhaseState : public State, public IPhaseState {
public:
    static constexpr std::string_view STATE_NAME = "THIRD_PHASE_STATE";

    explicit EnemyThirdPhaseState(Enemy* enemy);
    std::string_view StateName() const override { return STATE_NAME; }
    void Enter() override {}
    void Exit() override {}

protected:
    platform::Ref<platform::Component> _enemy;
};

}  // namespace sg
