// Animation system: the per-frame advance of animators.
#include "platform/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/animation/Animator.h"

namespace sg::platform {

// Advances the registered animators in the Late phase and keeps their list compact. The loop bound
// is fixed before the first Advance, so an animator appended by a callback waits for the next
// frame, while one removed by a callback leaves a null that the loop skips. Add and Remove find an
// entry through the slot stored in the animator, so compaction must rewrite that slot whenever it
// moves an entry.
void AnimationSystem::OnPhase(World& world, FramePhase phase) {
    if (phase != FramePhase::Late) return;
    const Time& time = world.GetTime();
    const size_t n = _animators.size();
    bool sawEmpty = false;
    for (size_t i = 0; i < n; ++i) {
        Animator* a = _animators[i];  // re-read each time: events may disable animators
        if (!a)
            sawEmpty = true;
        else if (a->IsActiveAndEnabled())
            a->Advance(a->UsesRealTime() ? time.unscaledDeltaTime : time.deltaTime);
    }
    if (_holes == 0 && !sawEmpty) return;
    size_t kept = 0;
    for (size_t i = 0; i < _animators.size(); ++i) {
        Animator* a = _animators[i];
        if (!a) continue;
        a->_systemSlot = static_cast<int>(kept);
        _animators[kept] = a;
        ++kept;
    }
    _animators.resize(kept);
    _holes = 0;
}

void AnimationSystem::Add(Animator& animator) {
    const int slot = animator._systemSlot;
    // The slot counts only if the entry there is this very animator, so a repeated Add changes
    // nothing and a slot number that belongs to another list cannot match by accident.
    if (slot >= 0 && static_cast<size_t>(slot) < _animators.size() &&
        _animators[static_cast<size_t>(slot)] == &animator)
        return;
    animator._systemSlot = static_cast<int>(_animators.size());
    animator._system = this;
    _animators.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
    const int slot = animator._systemSlot;
    if (slot < 0 || static_cast<size_t>(slot) >= _animators.size() ||
        _animators[static_cast<size_t>(slot)] != &animator)
        return;
    _animators[static_cast<size_t>(slot)] = nullptr;
    animator._systemSlot = -1;
    ++_holes;
}

int AnimationSystem::Count() const {
    return static_cast<int>(std::count_if(_animators.begin(), _animators.end(),
                                          [](const Animator* a) { return a != nullptr; }));
}

}  // namespace sg::platform
