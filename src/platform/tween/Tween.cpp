// Tween handle: settings, control and awaiting.
#include "platform/tween/Tween.h"

namespace sg::platform {

// Passes settings and control calls on to the shared node, doing nothing when the handle is empty.
// Delay and loops are refused after the start because the node works out its position from them on
// each seek.
Tween& Tween::SetEase(Ease ease, float param) {
    if (_node) _node->ease = ease, _node->easeParam = param;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (_node && !_node->started) _node->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (_node && !_node->started) {
        _node->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        _node->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool realTime) {
    if (_node) _node->realTime = realTime;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (_node) _node->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (_node) _node->onUpdate = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!_node || _node->Done()) return;
    // Completing comes before killing, because a killed node ignores CompleteNow. A nested tween
    // is not completed, as its sequence owns its clock.
    if (complete && !_node->nested) _node->CompleteNow();
    _node->KillTree();
}

void Tween::Pause() {
    if (_node) _node->paused = true;
}

void Tween::Play() {
    if (_node) _node->paused = false;
}

bool Tween::IsActive() const {
    return _node && !_node->Done() && !_node->OwnerDead();
}

Until Tween::operator co_await() const {
    // The condition holds the node itself, so the awaited handle may be a temporary. An empty
    // handle is ready at once.
    auto node = _node;
    return Until{[node] { return !node || node->Done() || node->OwnerDead(); }};
}

}  // namespace sg::platform
