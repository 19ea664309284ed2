// Tween system: creation and the per-frame advance.
#include "platform/tween/TweenSystem.h"

#include <algorithm>

namespace sg::platform {

namespace {
// Creates tween nodes, keeps them in one list and advances them once per frame. Each factory wraps
// its setter, builds a node and passes it to Register, which ties it to its owner and the list.
// OnPhase seeks the top-level nodes, then removes in a separate pass those that ended or moved
// into a sequence. Kills only mark nodes, so the list can hold ended ones until that pass.
float LerpFloat(const float& a, const float& b, float t) {
    // The weight can leave [0, 1] on Back curves and the result then passes the ends: 0 to 10 at
    // 1.1 gives 11.
    return a + (b - a) * t;
}
Vec3 LerpVec3(const Vec3& a, const Vec3& b, float t) {
    return Vec3::Lerp(a, b, t);
}
Color LerpColor(const Color& a, const Color& b, float t) {
    return Color::Lerp(a, b, t);
}
}  // namespace

// The list shares ownership with the returned handle, so a tween keeps running when the caller
// drops the handle. A duration that is not positive becomes 0, which finishes on the first advance
// past the delay.
template <class N>
std::shared_ptr<N> TweenSystem::Register(TweenOwner& owner, std::shared_ptr<N> node,
                                         float duration) {
    node->duration = duration > 0 ? duration : 0;
    // Kept apart from the reference, because an empty reference alone could not tell an unowned
    // tween from one whose owner was destroyed.
    node->hasOwner = owner.owned;
    node->owner = owner.life;
    node->createdFrame = owner.world ? owner.world->GetTime().frameCount : 0;
    _tweens.push_back(node);
    return node;
}

// The start value is read through get when the delay is over, not here, so changes made in between
// count. The wrapper lets an empty set pass without a call.
Tween TweenSystem::Float(TweenOwner owner, std::function<float()> get,
                         std::function<void(float)> set, float to, float duration) {
    auto node = std::make_shared<detail::ValueTween<float>>(
        std::move(get),
        [set = std::move(set)](const float& v) {
            if (set) set(v);
        },
        to, &LerpFloat);
    return Tween(Register(owner, node, duration));
}

Tween TweenSystem::FloatFromTo(TweenOwner owner, float from, float to, float duration,
                               std::function<void(float)> set) {
    auto node = std::make_shared<detail::ValueTween<float>>(
        nullptr,
        [set = std::move(set)](const float& v) {
            if (set) set(v);
        },
        to, &LerpFloat);
    // With a start value set, Capture does not consult the getter, which is null here.
    node->SetFrom(from);
    return Tween(Register(owner, node, duration));
}

Tween TweenSystem::Vector(TweenOwner owner, std::function<Vec3()> get,
                          std::function<void(Vec3)> set, Vec3 to, float duration) {
    auto node = std::make_shared<detail::ValueTween<Vec3>>(
        std::move(get),
        [set = std::move(set)](const Vec3& v) {
            if (set) set(v);
        },
        to, &LerpVec3);
    return Tween(Register(owner, node, duration));
}

Tween TweenSystem::ColorValue(TweenOwner owner, std::function<Color()> get,
                              std::function<void(Color)> set, Color to, float duration) {
    auto node = std::make_shared<detail::ValueTween<Color>>(
        std::move(get),
        [set = std::move(set)](const Color& v) {
            if (set) set(v);
        },
        to, &LerpColor);
    return Tween(Register(owner, node, duration));
}

// The length starts at 0 and grows with each item placed. Left empty, the sequence completes on
// its first advance, so fill it before then.
Sequence TweenSystem::MakeSequence(TweenOwner owner) {
    auto node = std::make_shared<detail::SequenceNode>();
    node->ease = Ease::Linear;
    Register(owner, node, 0);
    return Sequence(node);
}

void TweenSystem::OnPhase(World& world, FramePhase phase) {
    if (phase != FramePhase::Late) return;
    const Time& time = world.GetTime();
    // Index loop over a snapshot of the size: callbacks may create tweens (they start next frame).
    const size_t n = _tweens.size();
    for (size_t i = 0; i < n; ++i) {
        // A copy, not a reference: a callback that creates a tween can reallocate the list, and
        // the node must outlive its own step.
        auto node = _tweens[i];
        if (node->nested || node->Done() || node->paused) continue;
        if (node->createdFrame >= time.frameCount) continue;
        const double dt = node->realTime ? time.unscaledDeltaTime : time.deltaTime;
        if (dt <= 0) continue;  // a time scale of 0 freezes game-time tweens
        node->SeekTo(node->elapsed + dt);
    }
    std::erase_if(_tweens, [](const std::shared_ptr<detail::TweenNode>& t) {
        // Paused tweens never reach SeekTo, so an owner's destruction is noticed for them here.
        if (t->OwnerDead() && !t->killed) t->KillTree();
        // A callback may capture the tween's own handle; clearing it breaks that cycle so the node
        // can be freed.
        if (t->Done()) t->ReleaseCallbacks();
        // Nested nodes leave the list but live on in their sequence's items.
        return t->nested || t->Done();
    });
}

int TweenSystem::KillTweensOf(const EngineObject& owner, bool complete) {
    int count = 0;
    // Only the owner's tweens are copied (every destroyed object asks, most own none): completing
    // a tween runs callbacks that may add or kill tweens, so the list is not walked while killing.
    auto owned = [&owner](const auto& t) {
        return !t->Done() && !t->nested && t->hasOwner && t->owner.Get() == &owner;
    };
    decltype(_tweens) tweens;
    for (const auto& t : _tweens)
        if (owned(t)) tweens.push_back(t);
    for (auto& t : tweens) {
        // Completing an earlier tween may have ended this one or put it into a sequence, so it is
        // tested again and counted only if still eligible.
        if (!owned(t)) continue;
        Tween(t).Kill(complete);
        ++count;
    }
    return count;
}

// Filters instead of using the list size, since ended and nested nodes stay listed until the next
// Late phase. Paused tweens count.
int TweenSystem::ActiveCount() const {
    return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(), [](const auto& t) {
        return !t->nested && !t->Done() && !t->OwnerDead();
    }));
}

int TweenSystem::CountTweensOf(const EngineObject& owner) const {
    return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(), [&](const auto& t) {
        return !t->nested && !t->Done() && t->hasOwner && t->owner.Get() == &owner;
    }));
}

}  // namespace sg::platform
