// Animator: the component that plays an AnimatorController on its object.
//
// When it runs: the AnimationSystem advances every live Animator in the world's Late phase (after
// Update and routines, so parameters set this frame take effect this frame), by the frame's game
// time (deltaTime) times Speed(). A time scale of 0 therefore freezes animation, unless
// SetUseRealTime(true) puts this Animator on real time.
//
// Each frame: transitions are checked (see AnimatorController.h); the current state's clip
// advances, firing its events in time order, each exactly once per pass even when one frame
// spans several passes or the whole clip; then its sprite and property tracks are applied and
// the state's behaviours get OnStateUpdate. Time is cut at the exit times of the current state's
// transitions so an exit-time transition fires on time and the next state gets the leftover.
// A non-looping clip holds its last frame once it ends.
//
// Entering a state (the default state on the first frame, a transition, or Play): OnStateExit of
// the old state's behaviours, OnStateEnter of the new one's, then the new clip's time-0 events,
// sprite and properties. The entry frame shows time 0 and time advances from the next frame,
// except after an exit-time transition, which hands the rest of the frame to the new state so
// that long frames keep clips in step.
//
// Where tracks go: sprite keys call ISpriteTarget::SetSpriteName on the first component of this
// object that implements it, only when the key in force changes (so a picture set by an event
// is not overwritten every frame). Float tracks call the setters bound with BindProperty.
// Events go to every enabled component of this object implementing IAnimationEventReceiver.
//
// Disabling the Animator (or its object) resets it: parameters back to their defaults, state
// back to the default state, entered afresh when it is enabled again (pooled effects replay).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/engine/Component.h"

namespace sg::platform {

class AnimationSystem;

class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    ~Animator() override;

    /// Replaces the controller and starts over at its default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return _controller; }

    // --- parameters (unknown names or the wrong kind are reported once and ignored) ---------
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // --- states ---------------------------------------------------------------------------
    /// Switches to the state now (restarting it if it is the current one).
    void Play(std::string_view stateName);
    /// The state playing (before the first frame: the one that will play). Empty without a
    /// controller.
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view stateName) const { return CurrentStateName() == stateName; }
    /// Seconds of clip time played in the current state (not wrapped for looping clips).
    float StateTime() const { return static_cast<float>(_time); }
    /// StateTime divided by the clip length (1 = one pass).
    float NormalizedTime() const;

    void SetSpeed(float speed) { _speed = speed > 0 ? speed : 0; }
    float Speed() const { return _speed; }
    /// true: advance on real time, so the animation runs on while the time scale is 0.
    void SetUseRealTime(bool realTime) { _realTime = realTime; }
    bool UsesRealTime() const { return _realTime; }

    /// Where a clip's float track named `name` writes. Rebinding replaces the setter.
    void BindProperty(std::string name, std::function<void(float)> setter);
    void UnbindProperty(std::string_view name);

    /// Advances by `dt` seconds (the animation system passes the frame's game time).
    void Advance(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct ParamValue {
        bool value = false;
    };

    const AnimatorState* State() const;
    std::string ControllerName() const;
    int FindParam(std::string_view name, AnimatorParameterType type, bool report) const;
    void ResetParameters();
    void MakeBehaviours();
    int PickTransition() const;
    void ResolveConditions() const;
    bool ConditionsHold(size_t transitionIndex) const;
    bool ExitTimeReached(const AnimatorTransition& t) const;
    double NextExitPoint() const;
    void Fire(int transitionIndex);
    void SwitchTo(int stateIndex);
    void EnterState(int stateIndex);
    void AdvanceClip(double newTime);
    bool FireEvent(const AnimationEvent& event, uint64_t serial);
    void ApplyTracks();
    bool StillCurrent(uint64_t serial) const;

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<ParamValue> _params;
    std::vector<std::vector<std::unique_ptr<StateBehaviour>>> _behaviours;  // per state
    std::map<std::string, std::function<void(float)>, std::less<>> _properties;
    mutable std::set<std::string, std::less<>> _reported;
    int _stateIndex = -1;
    bool _entered = false;
    double _time = 0;
    int _spriteKey = -1;
    uint64_t _serial = 0;  // bumped on every state entry, so callbacks can tell they were left
    float _speed = 1;
    bool _realTime = false;
    // The parameter index of each transition condition, flattened, with where each
    // transition's conditions start; resolved from the controller on first use.
    mutable const AnimatorController* _conditionsFor = nullptr;
    mutable size_t _conditionsParamCount = 0;
    mutable std::vector<int> _conditionParams;
    mutable std::vector<uint32_t> _conditionStart;
    friend class AnimationSystem;
    int _systemSlot = -1;                // index in the AnimationSystem's list while registered
    AnimationSystem* _system = nullptr;  // the system that listed it last
};

}  // namespace sg::platform
