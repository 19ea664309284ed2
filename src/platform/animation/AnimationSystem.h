// Animation system: advances every live Animator in the world's Late phase on game time (or
// real time for animators that ask for it).
// Animators register themselves while enabled; one enabled during the Late phase starts next
// frame.
#pragma once

#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/World.h"

namespace sg::platform {

class Animator;

class AnimationSystem : public WorldSystem {
public:
    static AnimationSystem& Of(World& world) { return world.System<AnimationSystem>(); }

    void OnPhase(World& world, FramePhase phase) override;
    void Add(Animator& animator);
    void Remove(Animator& animator);
    int Count() const;

private:
    // Registration order is update order. Adding appends and removing leaves an empty entry,
    // both without a search (each animator knows its slot); the empty entries are dropped once
    // at the end of the frame's advance, which keeps the order of the others. Plain pointers:
    // an animator leaves when it is disabled, and its destructor takes it out should it ever go
    // without that, so the frame reads each animator and nothing else.
    std::vector<Animator*> _animators;
    size_t _holes = 0;
};

}  // namespace sg::platform
