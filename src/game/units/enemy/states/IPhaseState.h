// Marks the states of a mob's fight-phase machine.
#pragma once

namespace sg {

/// Phase states say which phase of a fight a mob is in; the general machine's states (idle,
/// moving, attacking...) do not carry this mark.
class IPhaseState {
public:
    virtual ~IPhaseState() = default;
};

}  // namespace sg
