// Animator controller: the shared, immutable-once-built description of an animation state
// machine. Named parameters (booleans and triggers), states that each play a clip, a default
// state, and transitions from one state or from any state. An Animator component plays it.
//
// Transitions (checked every frame, any-state ones first, then those of the current state, each
// list in the order added; the first that can fire wins):
// - every condition must hold: a boolean equals the wanted value, a trigger is set;
// - with an exit time e, the state must also have played at least e of its clip (normalised:
//   1 = one full pass; a zero-length clip counts as played at once);
// - a transition without conditions needs an exit time (otherwise it would fire every frame);
// - any-state transitions do not lead back into the current state unless `canTransitionToSelf`;
// - firing consumes (resets) every trigger its conditions used. The switch is instant: no
//   blending, which sprite animation has no use for.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/StateBehaviour.h"

namespace sg::platform {

enum class AnimatorParameterType { Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultValue = false;  // booleans only
};

struct AnimatorCondition {
    std::string parameter;
    bool equals = true;  // booleans: the value wanted; triggers: always true
};

struct AnimatorTransition {
    std::string from;  // empty when `fromAnyState`
    bool fromAnyState = false;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;  // normalised, see above
    bool canTransitionToSelf = false;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be empty: the state just waits
    float speed = 1;
    std::vector<StateBehaviourSlot> behaviours;
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name = "") : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }

    // --- building (authoring code, tests and the file loader) ------------------------------
    AnimatorController& AddBool(std::string name, bool defaultValue = false);
    AnimatorController& AddTrigger(std::string name);
    /// Adds a state; the first state added becomes the default until SetDefaultState.
    AnimatorState& AddState(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr);
    AnimatorController& SetDefaultState(std::string name);
    AnimatorTransition& AddTransition(std::string from, std::string to);
    AnimatorTransition& AddAnyStateTransition(std::string to);
    /// Attaches a behaviour to a state (the state must have been added).
    AnimatorController& AddBehaviour(std::string_view state, const StateBehaviourSlot& slot);

    // --- reading --------------------------------------------------------------------------
    const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
    const std::vector<AnimatorState>& States() const { return _states; }
    const std::vector<AnimatorTransition>& Transitions() const { return _transitions; }
    const std::string& DefaultState() const { return _defaultState; }
    int StateIndex(std::string_view name) const;  // -1 when missing
    const AnimatorParameter* FindParameter(std::string_view name) const;

    /// Problems that would make the controller misbehave (missing states, unknown parameters,
    /// conditions of the wrong kind, transitions that can never stop firing...). Empty = good.
    std::vector<std::string> Validate() const;

private:
    std::string _name;
    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorState> _states;
    std::vector<AnimatorTransition> _transitions;
    std::string _defaultState;
};

}  // namespace sg::platform
