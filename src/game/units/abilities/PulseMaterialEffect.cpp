// The breathing glow of a hero overlay.
#include "units/abilities/PulseMaterialEffect.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/tween/Tweens.h"

namespace sg {

platform::Routine PulseMaterialEffect::StartAnimation(float duration) {
    _tween.Kill();
    _tween = platform::TweenScale(Object(), _low, std::max(duration, 0.f));
    co_await _tween;
    const float half = std::max(_period / 2, 0.05f);
    // Runs until the end animation (or the overlay's end) stops it.
    while (true) {
        _tween = platform::TweenScale(Object(), _high, half);
        co_await _tween;
        _tween = platform::TweenScale(Object(), _low, half);
        co_await _tween;
    }
}

platform::Routine PulseMaterialEffect::EndAnimation(float duration) {
    _tween.Kill();
    _tween = platform::TweenScale(Object(), 1.f, std::max(duration, 0.f));
    co_await _tween;
}

}  // namespace sg
