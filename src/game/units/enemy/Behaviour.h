// Base of the components that own a unit's state machines.
#pragma once

#include "platform/engine/Component.h"

namespace sg {

class StateMachine;

class Behaviour : public platform::Component {
public:
    virtual StateMachine* GeneralStateMachine() const = 0;
    virtual StateMachine* PhaseStateMachine() const = 0;
    virtual void Initialize() = 0;
    virtual void InitializeGeneralStateMachine() = 0;
    virtual void InitializePhaseStateMachine() = 0;
};

}  // namespace sg
