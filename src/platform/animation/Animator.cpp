// Animator: parameters, transitions, clip playback and event delivery.
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/IAnimationEventReceiver.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/log/PlatformLog.h"
#include "platform/render/SpriteTarget.h"

namespace sg::platform {

namespace {
// Runs a state machine for one object: Advance picks and fires transitions, moves clip time from
// one exit point to the next, delivers the events crossed and then writes the sprite and property
// tracks. Behaviours and event receivers may call back into the animator while this goes on, so a
// state change raises _serial, and code that holds an older value drops its remaining work.
// _params and _behaviours run parallel to the controller's parameters and states, so both are
// rebuilt when the controller is replaced.
constexpr double kEps = 1e-6;
constexpr int kMaxStepsPerFrame = 32;  // switches and exit-time stops; ends A<->B ping-pong
constexpr long kMaxPassesPerFrame = 100;
const std::string kNoState;
}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    // Forces a new lookup of the condition parameters. Without it a new controller allocated at
    // the old one's address would pass the pointer comparison in PickTransition.
    _conditionsFor = nullptr;
    _reported.clear();
    MakeBehaviours();
    ResetParameters();
    _stateIndex = _controller ? _controller->StateIndex(_controller->DefaultState()) : -1;
    _entered = false;
    _time = 0;
    _spriteKey = -1;
    ++_serial;
}

void Animator::MakeBehaviours() {
    _behaviours.clear();
    if (!_controller) return;
    for (const auto& state : _controller->States()) {
        // A state without behaviours still gets an empty list, so a state index is valid for this
        // vector too.
        auto& list = _behaviours.emplace_back();
        for (const auto& slot : state.behaviours)
            if (slot.make)
                if (auto b = slot.make()) list.push_back(std::move(b));
    }
}

void Animator::ResetParameters() {
    _params.clear();
    if (!_controller) return;
    // A trigger starts unset whatever its defaultValue says.
    for (const auto& p : _controller->Parameters())
        _params.push_back({p.type == AnimatorParameterType::Bool && p.defaultValue});
}

Animator::~Animator() {
    if (_system) _system->Remove(*this);
}

void Animator::OnEnable() {
    AnimationSystem::Of(GetWorld()).Add(*this);
}

void Animator::OnDisable() {
    AnimationSystem::Of(GetWorld()).Remove(*this);
    ResetParameters();
    _stateIndex = _controller ? _controller->StateIndex(_controller->DefaultState()) : -1;
    _entered = false;
    _time = 0;
    _spriteKey = -1;
    // Lets a callback loop notice a disable followed by an enable within one callback: the
    // animator looks enabled again, but the serial has moved on.
    ++_serial;
}

// --- parameters ------------------------------------------------------------------------------

int Animator::FindParam(std::string_view name, AnimatorParameterType type, bool report) const {
    if (_controller) {
        const auto& params = _controller->Parameters();
        for (size_t i = 0; i < params.size(); ++i) {
            if (params[i].name != name) continue;
            if (params[i].type == type) return static_cast<int>(i);
            // The first parameter of that name decides, so a wrong type gives -1 even if a later
            // duplicate has the right one.
            break;
        }
    }
    // The insert succeeds once per name, so a call repeated every frame logs a single line until
    // SetController clears the set. The type is not part of the key: asking for "Run" wrongly as a
    // boolean and later as a trigger logs only the first.
    if (report && _reported.insert(std::string(name)).second)
        PlatformLog::Error("animator " + ControllerName() + ": no " +
                           (type == AnimatorParameterType::Bool ? "boolean" : "trigger") +
                           " parameter \"" + std::string(name) + "\"");
    return -1;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = FindParam(name, AnimatorParameterType::Bool, true); i >= 0)
        _params[i].value = value;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = FindParam(name, AnimatorParameterType::Bool, true);
    return i >= 0 && _params[i].value;
}

void Animator::SetTrigger(std::string_view name) {
    if (int i = FindParam(name, AnimatorParameterType::Trigger, true); i >= 0)
        _params[i].value = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (int i = FindParam(name, AnimatorParameterType::Trigger, true); i >= 0)
        _params[i].value = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    // An unknown trigger reads as unset without a log line, whereas GetBool reports an unknown
    // name.
    const int i = FindParam(name, AnimatorParameterType::Trigger, false);
    return i >= 0 && _params[i].value;
}

bool Animator::HasParameter(std::string_view name) const {
    return _controller && _controller->FindParameter(name);
}

// --- states ----------------------------------------------------------------------------------

std::string Animator::ControllerName() const {
    return _controller ? _controller->Name() : std::string("(no controller)");
}

const AnimatorState* Animator::State() const {
    if (!_controller || _stateIndex < 0) return nullptr;
    return &_controller->States()[static_cast<size_t>(_stateIndex)];
}

const std::string& Animator::CurrentStateName() const {
    const AnimatorState* s = State();
    return s ? s->name : kNoState;
}

float Animator::NormalizedTime() const {
    const AnimatorState* s = State();
    // Without a clip length there is nothing to divide by, so the result jumps from 0 to 1 on
    // entry. Otherwise it may pass 1: 3 s into a 2 s clip gives 1.5.
    if (!s || !s->clip || s->clip->length <= 0) return _entered ? 1.f : 0.f;
    return static_cast<float>(_time / s->clip->length);
}

void Animator::Play(std::string_view stateName) {
    const int index = _controller ? _controller->StateIndex(stateName) : -1;
    if (index < 0) {
        PlatformLog::Error("animator " + ControllerName() + ": no state \"" +
                           std::string(stateName) + "\" to play");
        return;
    }
    if (!IsActiveAndEnabled()) {
        // Entered on the first frame once enabled, like the default state.
        _stateIndex = index;
        _entered = false;
        ++_serial;
        return;
    }
    SwitchTo(index);
}

// Asked after a callback with the serial taken before it. False means the state was left,
// restarted or switched off meanwhile, and the caller must not go on with the old state.
bool Animator::StillCurrent(uint64_t serial) const {
    return _serial == serial && IsActiveAndEnabled();
}

void Animator::SwitchTo(int stateIndex) {
    if (_entered && _stateIndex >= 0) {
        // Raised before the exit callbacks so that outer loops stop as well. If a callback calls
        // Play, the nested switch raises it again and this one gives up, which leaves the
        // callback's choice standing.
        const uint64_t serial = ++_serial;
        for (auto& b : _behaviours[static_cast<size_t>(_stateIndex)]) {
            b->OnStateExit(*this);
            if (_serial != serial) return;  // the behaviour chose another state itself
        }
    }
    EnterState(stateIndex);
}

// stateIndex must be a valid index, as it is used unchecked. The fields are set before any
// callback runs, so OnStateEnter and event receivers already see the new state at time 0.
void Animator::EnterState(int stateIndex) {
    _stateIndex = stateIndex;
    _entered = true;
    _time = 0;
    // Makes ApplyTracks set the sprite even when the new clip starts on the same key number the
    // old one ended on.
    _spriteKey = -1;
    const uint64_t serial = ++_serial;
    for (auto& b : _behaviours[static_cast<size_t>(stateIndex)]) {
        b->OnStateEnter(*this);
        if (!StillCurrent(serial)) return;
    }
    if (const AnimatorState* s = State(); s && s->clip) {
        for (const auto& e : s->clip->events) {
            // AdvanceClip skips events at its starting time, so those at time 0 have to fire here.
            // The break relies on the events being sorted by time.
            if (e.time > kEps) break;
            if (!FireEvent(e, serial)) return;
        }
    }
    ApplyTracks();
}

// --- transitions -----------------------------------------------------------------------------

bool Animator::ExitTimeReached(const AnimatorTransition& t) const {
    if (!t.exitTime) return true;
    const AnimatorState* s = State();
    if (!s || !s->clip || s->clip->length <= 0) return true;
    // _time is not wrapped, so an exit time of 1.5 on a 2 s clip is reached at 3 s, in the second
    // pass. kEps absorbs the rounding left when Advance stops right at the exit point.
    return _time >= *t.exitTime * s->clip->length - kEps;
}

void Animator::ResolveConditions() const {
    const auto& list = _controller->Transitions();
    _conditionsFor = _controller.get();
    _conditionsParamCount = _controller->Parameters().size();
    _conditionParams.clear();
    // Holds one more entry than there are transitions. Two transitions with 2 and 1 conditions
    // give 0, 2, 3, so the conditions of transition i lie from start[i] up to, but not including,
    // start[i + 1].
    _conditionStart.assign(1, 0);
    for (const auto& t : list) {
        for (const auto& c : t.conditions) {
            // An unknown parameter is stored as -1, which ConditionsHold takes as a condition that
            // never holds.
            const AnimatorParameter* p = _controller->FindParameter(c.parameter);
            _conditionParams.push_back(p ? static_cast<int>(p - _controller->Parameters().data())
                                         : -1);
        }
        _conditionStart.push_back(static_cast<uint32_t>(_conditionParams.size()));
    }
}

int Animator::PickTransition() const {
    const auto& list = _controller->Transitions();
    // Parameter names are looked up once per controller, not per condition and frame; a
    // controller still being built (transitions, conditions or parameters added) is looked
    // up again.
    if (_conditionsFor != _controller.get() || _conditionStart.size() != list.size() + 1 ||
        _conditionsParamCount != _controller->Parameters().size())
        ResolveConditions();
    const std::string& current = CurrentStateName();
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < list.size(); ++i) {
            const auto& t = list[i];
            // Lets through any-state transitions in pass 0 and the others in pass 1, so one list
            // in insertion order serves both.
            if (t.fromAnyState != (pass == 0)) continue;
            if (t.fromAnyState ? (!t.canTransitionToSelf && t.to == current) : t.from != current)
                continue;
            if (ConditionsHold(i)) return static_cast<int>(i);
        }
    }
    return -1;
}

bool Animator::ConditionsHold(size_t index) const {
    const AnimatorTransition& t = _controller->Transitions()[index];
    // The checks in PickTransition do not notice a condition appended to an existing transition,
    // but this count does. The start offset is read afterwards because the rebuild may move it.
    if (_conditionStart[index + 1] - _conditionStart[index] != t.conditions.size())
        ResolveConditions();
    const uint32_t first = _conditionStart[index];
    for (size_t k = 0; k < t.conditions.size(); ++k) {
        const int p = _conditionParams[first + k];
        if (p < 0) return false;
        if (_params[static_cast<size_t>(p)].value != t.conditions[k].equals) return false;
    }
    return ExitTimeReached(t);
}

// Gives the clip time of the nearest exit point ahead, or infinity if there is none, so the
// minimum in Advance then takes the whole step. Conditions are ignored: time stops there anyway
// and PickTransition decides whether the transition fires.
double Animator::NextExitPoint() const {
    const AnimatorState* s = State();
    double best = std::numeric_limits<double>::infinity();
    if (!s || !s->clip || s->clip->length <= 0) return best;
    const std::string& current = s->name;
    for (const auto& t : _controller->Transitions()) {
        if (!t.exitTime) continue;
        if (!t.fromAnyState && t.from != current) continue;
        const double point = *t.exitTime * s->clip->length;
        // A point already reached must not count, or Advance would take steps of no length at a
        // transition whose conditions do not hold.
        if (point > _time + kEps) best = std::min(best, point);
    }
    return best;
}

void Animator::Fire(int transitionIndex) {
    const auto& t = _controller->Transitions()[static_cast<size_t>(transitionIndex)];
    // Triggers are reset before the switch, so one that an exit or enter callback sets again stays
    // set for the next pick.
    for (const auto& c : t.conditions) {
        const AnimatorParameter* p = _controller->FindParameter(c.parameter);
        if (p && p->type == AnimatorParameterType::Trigger)
            _params[static_cast<size_t>(p - _controller->Parameters().data())].value = false;
    }
    SwitchTo(_controller->StateIndex(t.to));
}

// --- playback --------------------------------------------------------------------------------

void Animator::Advance(float dt) {
    if (!_controller || _stateIndex < 0) return;
    // A dt of 0 or less leaves the clip where it is, but transitions are still picked and
    // behaviours still updated.
    double remaining = dt > 0 ? static_cast<double>(dt) * _speed : 0;
    if (!_entered) {
        EnterState(_stateIndex);
        remaining = 0;  // the entry frame shows time 0
    }
    // A round either fires a transition or moves time forward. Frame time left when the step limit
    // is reached is dropped.
    for (int step = 0; step < kMaxStepsPerFrame && IsActiveAndEnabled(); ++step) {
        if (int t = PickTransition(); t >= 0) {
            // Only an exit-time transition hands on the rest of the frame (it fired at a known
            // point of the clip); otherwise the new state shows its time 0 this frame.
            if (!_controller->Transitions()[static_cast<size_t>(t)].exitTime) remaining = 0;
            Fire(t);
            continue;
        }
        const AnimatorState* s = State();
        // Stopping at a state speed of 0 also keeps the division below defined.
        if (remaining <= 0 || !s || s->speed <= 0) break;
        // want, stop and take are clip seconds, while remaining is frame time before the state's
        // speed. With 0.5 s remaining and speed 2, want is 1.0; if an exit point lies 0.4 ahead,
        // take is 0.4, which uses 0.2 s and leaves 0.3 s for the next round.
        const double want = remaining * s->speed;
        const double stop = NextExitPoint() - _time;
        const double take = std::min(want, stop);
        AdvanceClip(_time + take);
        remaining = take >= want ? 0 : remaining - take / s->speed;
    }
    if (!IsActiveAndEnabled() || _stateIndex < 0) return;
    // Taken after the loop, since the transitions fired there have raised it.
    const uint64_t serial = _serial;
    for (auto& b : _behaviours[static_cast<size_t>(_stateIndex)]) {
        b->OnStateUpdate(*this);
        if (!StillCurrent(serial)) return;
    }
}

// Fires the events later than the old time and up to the new one. Both bounds are shifted by the
// same kEps, so an event on the border of two steps is neither repeated nor lost.
void Animator::AdvanceClip(double newTime) {
    const double prev = _time;
    _time = newTime;
    const AnimatorState* s = State();
    if (!s || !s->clip) return;
    const AnimationClip& clip = *s->clip;
    const uint64_t serial = _serial;
    const double len = clip.length;
    if (!clip.loop || len <= 0) {
        // _time keeps growing past the end of a clip that does not loop, but events are held to
        // its length: with length 1, an event at 1.2 never fires.
        const double end = std::min(newTime, std::max(len, 0.0));
        for (const auto& e : clip.events) {
            if (e.time <= prev + kEps) continue;
            if (e.time > end + kEps) break;
            if (!FireEvent(e, serial)) return;
        }
    } else {
        // With length 1, a step from 0.8 to 2.3 and an event at 0.5, the passes run from 0 to 2:
        // 0.5 is already past, 1.5 fires and 2.5 is still ahead.
        long first = static_cast<long>(std::floor(prev / len));
        const long last = static_cast<long>(std::floor((newTime + kEps) / len));
        // After a very long step, passes before these last ones lose their events, which bounds
        // the work of one call.
        first = std::max(first, last - kMaxPassesPerFrame);
        for (long pass = first; pass <= last; ++pass) {
            for (const auto& e : clip.events) {
                const double at = pass * len + e.time;
                if (at <= prev + kEps) continue;
                if (at > newTime + kEps) break;
                if (!FireEvent(e, serial)) return;
            }
        }
    }
    // Comes after the events, so when a receiver switches state the early return keeps the old
    // clip from writing over the new one.
    ApplyTracks();
}

bool Animator::FireEvent(const AnimationEvent& event, uint64_t serial) {
    // The clip is shared and const, so clipName is filled in on a copy, before a receiver can
    // change the state it is read from.
    AnimationEvent delivered = event;
    delivered.clipName = State() && State()->clip ? State()->clip->name : std::string();
    for (auto* receiver : Object().GetComponents<IAnimationEventReceiver>()) {
        // A receiver that is not a Component has no enabled flag to check and gets the event
        // regardless.
        auto* component = dynamic_cast<Component*>(receiver);
        if (component && !component->IsActiveAndEnabled()) continue;
        receiver->OnAnimationEvent(delivered);
        if (!StillCurrent(serial)) return false;  // the receiver changed state or turned us off
    }
    return true;
}

void Animator::ApplyTracks() {
    const AnimatorState* s = State();
    if (!s || !s->clip) return;
    const AnimationClip& clip = *s->clip;
    double local = _time;
    // 2.5 s into a looping 1 s clip samples at 0.5, while a clip that does not loop stays at its
    // length.
    if (clip.length > 0)
        local = clip.loop ? std::fmod(_time, clip.length) : std::min(_time, double(clip.length));
    const auto t = static_cast<float>(local);
    if (!clip.sprites.empty()) {
        const int key = clip.SpriteKeyAt(t + static_cast<float>(kEps));
        if (key >= 0 && key != _spriteKey) {
            // Stored even if no target is found, so a target added later gets its sprite at the
            // next key change or state entry.
            _spriteKey = key;
            if (auto* target = Object().GetComponent<ISpriteTarget>())
                target->SetSpriteName(clip.sprites[static_cast<size_t>(key)].sprite);
        }
    }
    for (const auto& track : clip.properties) {
        auto it = _properties.find(track.property);
        // A track whose property has no setter bound is skipped without a report.
        if (it != _properties.end() && it->second) it->second(track.Sample(t));
    }
}

void Animator::BindProperty(std::string name, std::function<void(float)> setter) {
    _properties[std::move(name)] = std::move(setter);
}

void Animator::UnbindProperty(std::string_view name) {
    if (auto it = _properties.find(name); it != _properties.end()) _properties.erase(it);
}

}  // namespace sg::platform
