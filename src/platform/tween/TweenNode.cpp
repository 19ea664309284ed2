// Clock, loop and sequence logic shared by every tween.
#include "platform/tween/TweenNode.h"

#include <algorithm>

namespace sg::platform::detail {

// Moves a node's clock to an absolute time and turns that step into content to apply. SeekTo
// handles delay, first capture and end, uses Locate to find the loop and local time on both sides
// of the step, and sends each stretch through RenderLoop to the virtual RenderContent. A
// sequence's RenderContent calls SeekTo on its nested tweens, so trees play by recursion.
// Callbacks can kill a node midway, hence the repeated Alive checks.
bool TweenNode::Alive() {
    if (killed) return false;
    if (OwnerDead()) {
        KillTree();  // the target is gone: stop without calling into it
        return false;
    }
    return true;
}

void TweenNode::Locate(double t, int& loop, double& local) const {
    if (!(duration > kTweenEpsilon)) {
        loop = Infinite() ? 0 : std::max(0, loops - 1);
        local = duration;
        return;
    }
    const double index = std::floor(t / duration);
    loop = index > 1e9 ? 1000000000 : static_cast<int>(index);
    local = t - loop * duration;
    // With duration 2 and 3 loops, t = 5 is loop 2 at local 1, while t = 6 would be loop 3 and is
    // pinned to the end of loop 2.
    if (!Infinite() && loop >= loops) {
        loop = loops - 1;
        local = duration;
    }
}

void TweenNode::RenderLoop(int loop, double from, double to, bool fresh) {
    if (loopType == LoopType::Yoyo && loop % 2 == 1) {
        // Mirrors an odd pass: with duration 2, local 0 to 0.5 becomes 2 to 1.5. A to below from
        // is what makes a sequence play backwards.
        from = duration - from;
        to = duration - to;
    }
    RenderContent(from, to, fresh);
}

void TweenNode::SeekTo(double t) {
    if (!Alive()) return;
    t = std::max(0.0, t);
    if (started && t == elapsed) return;
    double prev = elapsed;
    elapsed = t;
    if (t < delay - kTweenEpsilon) {
        // A sequence can move back into the delay. Rewind zeroes elapsed, so it is set again.
        if (started) Rewind(), elapsed = t;
        return;
    }
    bool fresh = false;
    if (!started) {
        started = true;
        Capture();
        // Content begins where the delay ends, however far the first step reaches: delay 1 and t =
        // 1.25 render local 0 to 0.25.
        prev = delay;
        fresh = true;
    }
    const double total = Infinite() ? std::numeric_limits<double>::infinity() : duration * loops;
    double pt = std::max(0.0, prev - delay);
    double nt = t - delay;
    // The tolerance lets summed frame times that fall a hair short still finish on this frame.
    const bool reachEnd = !Infinite() && nt >= total - kTweenEpsilon;
    if (reachEnd) nt = total;

    int pl = 0, nl = 0;
    double plocal = 0, nlocal = 0;
    Locate(pt, pl, plocal);
    // Locate puts a zero-length tween in its last loop; starting from loop 0 keeps the earlier
    // passes.
    if (fresh) pl = 0, plocal = 0;
    Locate(nt, nl, nlocal);
    if (reachEnd) nl = std::max(0, loops - 1), nlocal = duration;

    if (nt >= pt) {
        if (nl == pl) {
            RenderLoop(pl, plocal, nlocal, fresh);
        } else {
            RenderLoop(pl, plocal, duration, fresh);
            // Far too many skipped loops in one frame would only repeat the same values.
            int l = std::max(pl + 1, nl - 1000);
            for (; l <= nl && !killed; ++l) {
                // A restarted pass is fresh, so callbacks at time 0 run again. A Yoyo pass goes on
                // from the turning point, which was already applied.
                if (loopType == LoopType::Restart) RewindContent();
                RenderLoop(l, 0, l == nl ? nlocal : duration, loopType == LoopType::Restart);
            }
        }
    } else {
        RenderLoop(nl, nl == pl ? plocal : duration, nlocal, false);
    }
    if (!Alive()) return;
    // Stepping back from the end allows completion to be reported again on the next arrival.
    if (!reachEnd) completed = false;
    if (onUpdate) {
        onUpdate();
        if (!Alive()) return;
    }
    if (reachEnd && !completed) {
        completed = true;
        if (onComplete) onComplete();
    }
}

void TweenNode::CompleteNow() {
    if (!Alive() || completed) return;
    if (!Infinite()) {
        SeekTo(TotalDuration());
        return;
    }
    if (!started) {
        started = true;
        Capture();
    }
    int loop = 0;
    double local = 0;
    // An endless tween finishes its current pass: with no delay, duration 2 and elapsed 5, it
    // renders local 1 to 2.
    Locate(std::max(0.0, elapsed - delay), loop, local);
    RenderLoop(loop, local, duration, false);
    if (!Alive()) return;
    completed = true;
    if (onUpdate) onUpdate();
    if (Alive() && onComplete) onComplete();
}

// Leaves started set, so a replay uses the captured start values instead of reading them again.
void TweenNode::Rewind() {
    if (started && !killed && !OwnerDead()) RewindContent();
    elapsed = 0;
    completed = false;
}

void SequenceNode::Insert(Item item) {
    const double end = item.tween ? item.at + std::min(item.tween->TotalDuration(), 1e12) : item.at;
    auto pos = std::upper_bound(_items.begin(), _items.end(), item.at,
                                [](double at, const Item& i) { return at < i.at; });
    _items.insert(pos, std::move(item));
    duration = std::max(duration, end);
}

void SequenceNode::KillTree() {
    killed = true;
    for (auto& i : _items)
        if (i.tween) i.tween->KillTree();
}

void SequenceNode::ReleaseCallbacks() {
    TweenNode::ReleaseCallbacks();
    for (auto& i : _items) {
        i.callback = nullptr;
        if (i.tween) i.tween->ReleaseCallbacks();
    }
}

void SequenceNode::RenderContent(double from, double to, bool fresh) {
    const double eps = kTweenEpsilon;
    if (to >= from) {
        for (size_t i = 0; i < _items.size() && !killed; ++i) {
            Item& item = _items[i];
            if (item.at > to + eps) break;
            if (item.callback) {
                // After the first stretch the lower bound is exclusive. A callback at 0.5 runs in
                // the step 0 to 0.5 and not again in 0.5 to 1.
                const bool crossed = fresh ? item.at >= from - eps : item.at > from + eps;
                if (crossed && !OwnerDead()) item.callback();
            } else if (!item.tween->killed) {
                // Clamping lands a passed tween exactly on its end; later seeks to that same time
                // return early.
                const double local = std::clamp(to - item.at, 0.0, item.tween->TotalDuration());
                item.tween->SeekTo(local);
            }
        }
    } else {
        // Runs from last to first, so where tweens share a target the earlier one writes last.
        // Tweens that never started have no captured value to return to and are skipped.
        for (size_t i = _items.size(); i-- > 0 && !killed;) {
            Item& item = _items[i];
            if (item.at > from + eps) continue;
            if (item.callback) {
                if (item.at <= from - eps && item.at >= to - eps && !OwnerDead()) item.callback();
            } else if (!item.tween->killed && item.tween->started) {
                const double local = std::clamp(to - item.at, 0.0, item.tween->TotalDuration());
                item.tween->SeekTo(local);
            }
        }
    }
}

// Reverse order again leaves the earliest start value in place; callbacks do not run.
void SequenceNode::RewindContent() {
    for (size_t i = _items.size(); i-- > 0;)
        if (_items[i].tween) _items[i].tween->Rewind();
}

}  // namespace sg::platform::detail
