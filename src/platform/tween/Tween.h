// Tween: a handle to a running tween or sequence. Copies share one tween. An empty handle (or one
// whose tween has finished) ignores every call, so callers need no checks.
//
//   Tween t = TweenLocalY(banner, 454, 2).SetEase(Ease::BounceOut).OnComplete([&] { ... });
//   co_await t;   // inside a Routine: resumes on the first frame after it completes or is killed
//
// Lifetime: a tween ends when it completes, when it is killed, or when its owner (see TweenOwner)
// is destroyed, in which case it stops silently: no value is set and no callback runs.
// Settings (ease, delay, loops, clock) are meant to be chained right after creation; a tween
// first advances in the frame after the one it was created in.
#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Routine.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenNode.h"

namespace sg::platform {

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenNode> node) : _node(std::move(node)) {}

    /// The curve; `param` is the overshoot of Back curves or the number of flashes (Ease.h).
    Tween& SetEase(Ease ease, float param = kEaseDefaultParam);
    /// Waits this long (on the tween's clock) before capturing start values and moving.
    Tween& SetDelay(float seconds);
    /// Plays `count` times (-1: forever); Yoyo plays every second pass backwards.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    /// true: real time, independent of the time scale; false (default): game time.
    Tween& SetUpdate(bool realTime);
    /// Called once, when the last loop ends (also on Kill(true)); never after a plain Kill.
    Tween& OnComplete(std::function<void()> fn);
    /// Called on every frame in which the tween applied a value.
    Tween& OnUpdate(std::function<void()> fn);

    /// Stops the tween. With `complete`, it first jumps to its end value and runs OnComplete.
    void Kill(bool complete = false);
    /// Same as Kill(true).
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    bool Valid() const { return _node != nullptr; }
    /// Neither completed nor killed (nor stopped by its owner's destruction).
    bool IsActive() const;
    bool IsComplete() const { return _node && _node->completed; }
    bool IsPlaying() const { return IsActive() && !_node->paused; }
    /// Seconds on its own clock, delay included.
    float Elapsed() const { return _node ? static_cast<float>(_node->elapsed) : 0.f; }
    /// One loop's length (for a sequence: its whole timeline).
    float Duration() const { return _node ? static_cast<float>(_node->duration) : 0.f; }

    /// `co_await tween` inside a Routine waits until the tween is no longer active.
    Until operator co_await() const;

    const std::shared_ptr<detail::TweenNode>& Node() const { return _node; }

protected:
    std::shared_ptr<detail::TweenNode> _node;
};

}  // namespace sg::platform
