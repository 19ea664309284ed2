// Animator controller building and validation.
#include "platform/animation/AnimatorController.h"

#include <set>

namespace sg::platform {

// Builds the description of a state machine by appending to lists, finds entries by name and
// checks the result. Transitions and conditions hold names rather than indices, so a transition
// may be added before its states, whereas AddBehaviour reaches only states already present. The
// adding calls accept duplicate and unknown names as they come; Validate is where those in
// parameters, states and transitions are reported.
AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
    _parameters.push_back({std::move(name), AnimatorParameterType::Bool, defaultValue});
    return *this;
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
    _parameters.push_back({std::move(name), AnimatorParameterType::Trigger, false});
    return *this;
}

AnimatorState& AnimatorController::AddState(std::string name,
                                            std::shared_ptr<const AnimationClip> clip) {
    // Has to run before name is moved from. The second test keeps a default that SetDefaultState
    // named before the first state was added.
    if (_states.empty() && _defaultState.empty()) _defaultState = name;
    _states.push_back({std::move(name), std::move(clip), 1.f, {}});
    // The reference points into the vector, so finish setting up this state before adding another,
    // which may reallocate it.
    return _states.back();
}

AnimatorController& AnimatorController::SetDefaultState(std::string name) {
    _defaultState = std::move(name);
    return *this;
}

AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    _transitions.push_back(std::move(t));
    // Valid until the next transition of either kind is added, since both kinds share this vector.
    return _transitions.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string to) {
    AnimatorTransition t;
    t.fromAnyState = true;
    t.to = std::move(to);
    _transitions.push_back(std::move(t));
    return _transitions.back();
}

AnimatorController& AnimatorController::AddBehaviour(std::string_view state,
                                                     const StateBehaviourSlot& slot) {
    // Every state of that name gets its own copy: a moved-from slot would leave the second one
    // a behaviour without a factory.
    for (auto& s : _states)
        if (s.name == state) s.behaviours.push_back(slot);
    return *this;
}

int AnimatorController::StateIndex(std::string_view name) const {
    // The first match wins, so a second state of the same name cannot be reached by name.
    for (size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == name) return static_cast<int>(i);
    return -1;
}

// The pointer refers to an element of _parameters. Animator subtracts the start of the vector from
// it to get the index, so it must not become a pointer to a copy.
const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
    for (auto& p : _parameters)
        if (p.name == name) return &p;
    return nullptr;
}

// Gathers all problems in one run instead of stopping at the first, with the list position of the
// entry in most messages.
std::vector<std::string> AnimatorController::Validate() const {
    std::vector<std::string> errors;
    std::set<std::string> seen;
    for (size_t i = 0; i < _parameters.size(); ++i) {
        const auto& p = _parameters[i];
        const std::string where = "parameters[" + std::to_string(i) + "]";
        if (p.name.empty())
            errors.push_back(where + ".name: must not be empty");
        else if (!seen.insert(p.name).second)
            errors.push_back(where + ".name: \"" + p.name + "\" is declared twice");
    }
    // Parameters and states have separate names, so a parameter and a state may both be called
    // "Run".
    seen.clear();
    if (_states.empty()) errors.push_back("states: a controller needs at least one state");
    for (size_t i = 0; i < _states.size(); ++i) {
        const auto& s = _states[i];
        const std::string where = "states[" + std::to_string(i) + "]";
        if (s.name.empty())
            errors.push_back(where + ".name: must not be empty");
        else if (!seen.insert(s.name).second)
            errors.push_back(where + ".name: \"" + s.name + "\" is declared twice");
        // Written as a negation so that NaN, which fails every comparison, is reported too.
        if (!(s.speed >= 0)) errors.push_back(where + ".speed: must be 0 or more");
        for (size_t b = 0; b < s.behaviours.size(); ++b)
            if (!s.behaviours[b].make)
                errors.push_back(where + ".behaviours[" + std::to_string(b) + "]: has no factory");
    }
    // Skipped when there are no states, as that is already reported and would otherwise give two
    // messages for one cause.
    if (!_states.empty() && StateIndex(_defaultState) < 0)
        errors.push_back("defaultState: \"" + _defaultState + "\" is not a state");
    for (size_t i = 0; i < _transitions.size(); ++i) {
        const auto& t = _transitions[i];
        const std::string where = "transitions[" + std::to_string(i) + "]";
        if (!t.fromAnyState && StateIndex(t.from) < 0)
            errors.push_back(where + ".from: \"" + t.from + "\" is not a state");
        if (StateIndex(t.to) < 0) errors.push_back(where + ".to: \"" + t.to + "\" is not a state");
        if (t.conditions.empty() && !t.exitTime)
            errors.push_back(where + ": needs a condition or an exit time");
        // Catches an any-state transition with just an exit time, which passes the check above.
        // One with neither gets both messages.
        if (t.fromAnyState && t.conditions.empty())
            errors.push_back(where + ": an any-state transition needs a condition");
        if (t.exitTime && !(*t.exitTime >= 0))
            errors.push_back(where + ".exitTime: must be 0 or more");
        for (size_t c = 0; c < t.conditions.size(); ++c) {
            const auto& cond = t.conditions[c];
            const std::string cw = where + ".conditions[" + std::to_string(c) + "]";
            // A trigger condition with equals false would hold whenever the trigger is not set, so
            // it is reported although the parameter exists.
            const AnimatorParameter* p = FindParameter(cond.parameter);
            if (!p)
                errors.push_back(cw + ".parameter: \"" + cond.parameter + "\" is not a parameter");
            else if (p->type == AnimatorParameterType::Trigger && !cond.equals)
                errors.push_back(cw + ".equals: a trigger condition can only wait for the trigger");
        }
    }
    return errors;
}

}  // namespace sg::platform
