// Base of every state: hooks that do nothing until a state fills them in.
#pragma once

#include "units/enemy/states/IState.h"

namespace sg {

class State : public IState {
public:
    void Enter() override {}
    void Exit() override {}
    void Update() override {}
};

}  // namespace sg
