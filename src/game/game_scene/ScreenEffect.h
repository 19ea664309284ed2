// Base of the full-screen announcements (boss has come, boss defeated, new location open).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Sequence.h"

namespace sg::platform {
class Graphic;
class UiImage;
}  // namespace sg::platform

namespace sg {

/// Showing activates the announcement's object, which starts its animation (OnEnable of the
/// subclass); hiding deactivates it. `_mainDelay` is the time unit of the animation.
class ScreenEffect : public platform::Component {
public:
    void Spawn();
    void Despawn();

    float MainDelay() const { return _mainDelay; }
    void SetMainDelay(float seconds) { _mainDelay = seconds; }
    /// The main text (a UI text or any graphic whose opacity is animated).
    void SetMainText(platform::Graphic* text);
    bool IsAnimating() const { return _animationSequence.IsActive(); }

protected:
    static void SetAlpha(platform::Graphic* graphic, float alpha);

    float _mainDelay = 1;
    platform::Ref<platform::Graphic> _mainText;
    platform::Sequence _animationSequence;
};

}  // namespace sg
