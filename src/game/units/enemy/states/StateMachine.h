// A state machine: the ordered states it knows and the one that is active.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "units/enemy/states/State.h"

namespace sg {

/// Any state can be switched to from any state. The machine shares ownership of its states.
class StateMachine {
public:
    virtual ~StateMachine() = default;

    const std::shared_ptr<State>& CurrentState() const { return _currentState; }
    void SetCurrentState(std::shared_ptr<State> state) { _currentState = std::move(state); }
    const std::vector<std::shared_ptr<State>>& States() const { return _states; }
    void SetStates(std::vector<std::shared_ptr<State>> states) { _states = std::move(states); }

    /// Given states become States; no list leaves States as they were.
    virtual void Initialize(std::optional<std::vector<std::shared_ptr<State>>> states) {
        if (states) _states = std::move(*states);
    }
    /// Exits the current state (if any), makes `newState` current and enters it.
    virtual void ChangeState(std::shared_ptr<State> newState) {
        if (_currentState) _currentState->Exit();
        _currentState = std::move(newState);
        if (_currentState) _currentState->Enter();
    }
    /// Steps to the state after the current one in States. The current state is found in the
    /// list by identity, or else by name (the machines enter a fresh copy of their first state,
    /// which is not the listed object). Nothing happens without a current state, when it is not
    /// in the list, or when it is the last one.
    void NextState() {
        if (!_currentState) return;
        for (std::size_t i = 0; i + 1 < _states.size(); ++i) {
            if (_states[i] == _currentState ||
                (_states[i] && _states[i]->StateName() == _currentState->StateName())) {
                ChangeState(_states[i + 1]);
                return;
            }
        }
    }

private:
    std::shared_ptr<State> _currentState;
    std::vector<std::shared_ptr<State>> _states;
};

}  // namespace sg
