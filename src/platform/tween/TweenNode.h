// Internal state of one tween or sequence; users hold it through the Tween handle. The node knows
// how to move its own clock to a time (SeekTo), which is how both the tween system (top-level
// tweens) and sequences (nested tweens) drive it.
#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/tween/Ease.h"

namespace sg::platform {

enum class LoopType { Restart, Yoyo };

namespace detail {

inline constexpr double kTweenEpsilon = 1e-6;

class TweenNode {
public:
    virtual ~TweenNode() = default;

    // --- settings (fixed once the tween has started) ---------------------------------------
    double duration = 0;  // one loop, without the delay
    double delay = 0;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Default;
    float easeParam = kEaseDefaultParam;
    bool realTime = false;
    bool hasOwner = false;
    Ref<EngineObject> owner;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;

    // --- state --------------------------------------------------------------------------------
    double elapsed = 0;  // clock including the delay
    bool started = false;
    bool completed = false;
    bool killed = false;
    bool paused = false;
    bool nested = false;  // driven by a sequence, not by the system
    uint64_t createdFrame = 0;

    bool OwnerDead() const { return hasOwner && !owner; }
    bool Done() const { return killed || completed; }
    bool Infinite() const { return loops < 0; }
    /// Delay plus every loop; infinity for endless loops.
    double TotalDuration() const {
        if (Infinite()) return std::numeric_limits<double>::infinity();
        return delay + duration * loops;
    }

    /// Moves this node's clock to `t` (clamped at 0), applying values and firing callbacks.
    void SeekTo(double t);
    /// Jumps to the end (the end of the current loop when looping forever) and completes.
    void CompleteNow();
    /// Marks this node and everything nested in it as killed; no callback fires.
    virtual void KillTree() { killed = true; }
    /// Back to the start values, keeping what was captured (sequence restarts use this).
    void Rewind();
    /// Drops the callbacks of a finished tween, so captures (which may hold the handle) go.
    virtual void ReleaseCallbacks() { onComplete = nullptr, onUpdate = nullptr; }

protected:
    /// Reads the start values; called once, when the delay is over.
    virtual void Capture() {}
    /// Applies the content between loop-local times `from` and `to` (in [0, duration]).
    /// `fresh` is true when `from` itself has not been applied yet (start of a pass).
    virtual void RenderContent(double from, double to, bool fresh) = 0;
    virtual void RewindContent() { RenderContent(0, 0, true); }

private:
    void Locate(double t, int& loop, double& local) const;
    void RenderLoop(int loop, double from, double to, bool fresh);
    bool Alive();
};

/// A tween of one value type: lerps from the captured start to the end value.
template <class V>
class ValueTween final : public TweenNode {
public:
    using Getter = std::function<V()>;
    using Setter = std::function<void(const V&)>;
    using Lerp = V (*)(const V&, const V&, float);

    ValueTween(Getter get, Setter set, V to, Lerp lerp)
        : _get(std::move(get)), _set(std::move(set)), _to(to), _lerp(lerp) {}

    void SetFrom(V from) { _from = from, _hasFrom = true; }
    void SetRelative() { _relative = true; }

protected:
    void Capture() override {
        if (!_hasFrom) _from = _get ? _get() : V{};
        if constexpr (requires(V a) { a + a; }) {
            if (_relative) _to = _from + _to, _relative = false;
        }
    }
    void RenderContent(double, double to, bool) override {
        const float p = duration > 0 ? static_cast<float>(to / duration) : 1.f;
        if (_set) _set(_lerp(_from, _to, Evaluate(ease, p, easeParam)));
    }

private:
    Getter _get;
    Setter _set;
    V _from{};
    V _to{};
    Lerp _lerp;
    bool _hasFrom = false;
    bool _relative = false;
};

/// A timeline of nested tweens and callbacks placed at times.
class SequenceNode final : public TweenNode {
public:
    struct Item {
        double at = 0;
        std::shared_ptr<TweenNode> tween;  // or:
        std::function<void()> callback;
    };
    /// Places an item, keeping items ordered by time (equal times keep insertion order).
    void Insert(Item item);
    /// Where the next Append goes: the end of the last appended (or inserted) item.
    double lastEnd = 0;
    /// Start of the last appended item, where Join places.
    double lastStart = 0;
    void KillTree() override;
    void ReleaseCallbacks() override;
    const std::vector<Item>& Items() const { return _items; }

protected:
    void RenderContent(double from, double to, bool fresh) override;
    void RewindContent() override;

private:
    std::vector<Item> _items;
};

}  // namespace detail
}  // namespace sg::platform
