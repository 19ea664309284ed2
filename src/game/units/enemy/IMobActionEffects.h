// How mob actions put influence effects on units.
#pragma once

#include <string>

#include "units/ActionTarget.h"

namespace sg::platform {
class SceneObject;
}

namespace sg {

class UnitState;

/// The mobs' attack and death actions name an effect template (a record's InfluenceEffect);
/// copying it, aiming it and putting it on units is the influence-effect framework's work, which
/// fulfils this interface and registers itself with SetCurrent while the game scene runs.
/// Without one the effect part of an action does nothing (and says so in the log); the rest of
/// the action (heals, calls for help, pictures) still happens.
class IMobActionEffects {
public:
    virtual ~IMobActionEffects() = default;
    /// A copy of `effect` with `source` as its source, put on whoever `target` names (the hero,
    /// the mobs, or all); `explicitTarget`, when given, is the hero's state that Hero and All
    /// mean.
    virtual void AddInfluenceForActionTarget(const std::string& effect,
                                             platform::SceneObject& source, ActionTarget target,
                                             UnitState* explicitTarget) = 0;
    /// A copy of `effect` with `source` as its source, put on `target`.
    virtual void AddInfluence(const std::string& effect, platform::SceneObject& source,
                              UnitState& target) = 0;
    /// Takes every periodic (poison) effect off `target`.
    virtual void PurePeriodicEffectsFromTarget(UnitState& target) = 0;

    static IMobActionEffects* Current() { return s_current; }
    static void SetCurrent(IMobActionEffects* effects) { s_current = effects; }
    static void ResetCurrent(IMobActionEffects* effects) {
        if (s_current == effects) s_current = nullptr;
    }

private:
    static inline IMobActionEffects* s_current = nullptr;
};

}  // namespace sg
