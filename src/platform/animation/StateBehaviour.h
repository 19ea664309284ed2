// State behaviour: code attached to a state of an animator controller, told when an Animator
// enters, stays in and leaves that state. Each Animator gets its own instances (made from the
// state's factories), so a behaviour may keep per-animator fields.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace sg::platform {

class Animator;

class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;
    virtual void OnStateEnter(Animator& animator) {}
    /// Every frame the Animator spends in the state, after the clip advanced.
    virtual void OnStateUpdate(Animator& animator) {}
    virtual void OnStateExit(Animator& animator) {}
};

using StateBehaviourFactory = std::function<std::unique_ptr<StateBehaviour>()>;

/// A behaviour attached to a state: its name (how content files refer to it) and its factory.
struct StateBehaviourSlot {
    std::string name;
    StateBehaviourFactory make;
};

}  // namespace sg::platform
