// The mob is dying.
#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "units/enemy/states/State.h"

namespace sg {

class Enemy;

/// Its hooks are empty: what the mob does in this state lives in its components.
class EnemyDieState : public State {
public:
    static constexpr std::string_view STATE_NAME = "DIE_STATE";

    explicit EnemyDieState(Enemy* enemy);
    std::string_view StateName() const override { return STATE_NAME; }
    void Enter() override {}
    void Exit() override {}

protected:
    platform::Ref<platform::Component> _enemy;
};

}  // namespace sg
