// Tween system: owns every running top-level tween and advances them in the world's Late phase
// (after routines resume, before trigger entries), each on game time (deltaTime, default) or real
// time (unscaledDeltaTime) as the tween chooses. A tween created in frame N first advances in
// frame N+1, so a 1 s tween made in frame N reaches its end value exactly in frame N+60 at 60 fps.
//
// Most code uses the helpers of Tweens.h, which find this system through the owner's world.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenOwner.h"

namespace sg::platform {

class TweenSystem : public WorldSystem {
public:
    static TweenSystem& Of(World& world) { return world.System<TweenSystem>(); }

    void OnPhase(World& world, FramePhase phase) override;

    /// A float read through `get` when the tween starts and written through `set`.
    Tween Float(TweenOwner owner, std::function<float()> get, std::function<void(float)> set,
                float to, float duration);
    /// A float going from `from` to `to`, reported through `set` (counters, counting texts).
    Tween FloatFromTo(TweenOwner owner, float from, float to, float duration,
                      std::function<void(float)> set);
    Tween Vector(TweenOwner owner, std::function<Vec3()> get, std::function<void(Vec3)> set,
                 Vec3 to, float duration);
    /// A colour, every channel moving together.
    Tween ColorValue(TweenOwner owner, std::function<Color()> get, std::function<void(Color)> set,
                     Color to, float duration);
    /// A timeline that does nothing until you Append to it.
    Sequence MakeSequence(TweenOwner owner);

    /// Kills every tween owned by `owner` (optionally completing them first); returns how many.
    int KillTweensOf(const EngineObject& owner, bool complete = false);
    /// Running top-level tweens (sequences count once).
    int ActiveCount() const;
    int CountTweensOf(const EngineObject& owner) const;

private:
    template <class N>
    std::shared_ptr<N> Register(TweenOwner& owner, std::shared_ptr<N> node, float duration);

    std::vector<std::shared_ptr<detail::TweenNode>> _tweens;
};

}  // namespace sg::platform
