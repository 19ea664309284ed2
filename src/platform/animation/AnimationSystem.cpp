// Animation system: the per-frame advance of animators.
#include "platform/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/animation/Animator.h"

namespace sg::platform {

void AnimationSystem::OnPhase(World& world, FramePhase phase) {
    if (phase != FramePhase::Late) return;
    const Time& time = world.GetTime();
    const size_t n = _animators.size();
    for (size_t i = 0; i < n; ++i) {
        Animator* a = _animators[i].Get();  // re-read each time: events may disable animators
        if (a && a->IsActiveAndEnabled())
            a->Advance(a->UsesRealTime() ? time.unscaledDeltaTime : time.deltaTime);
    }
    std::erase_if(_animators, [](const Ref<Animator>& r) { return !r; });
}

void AnimationSystem::Add(Animator& animator) {
    for (auto& r : _animators)
        if (r.Get() == &animator) return;
    _animators.emplace_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
    for (auto& r : _animators)
        if (r.Get() == &animator) r.Reset();
}

int AnimationSystem::Count() const {
    return static_cast<int>(std::count_if(_animators.begin(), _animators.end(),
                                          [](const Ref<Animator>& r) { return bool(r); }));
}

}  // namespace sg::platform
