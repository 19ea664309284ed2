// A state of a state machine: a name and entry, exit and per-frame hooks.
#pragma once

#include <string_view>

namespace sg {

class IState {
public:
    virtual ~IState() = default;
    virtual std::string_view StateName() const = 0;
    virtual void Enter() = 0;
    virtual void Exit() = 0;
    virtual void Update() = 0;
};

}  // namespace sg
