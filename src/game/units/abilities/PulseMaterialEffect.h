// A breathing glow: the overlay swells and shrinks round the hero while the ability runs.
#pragma once

#include "platform/tween/Tween.h"
#include "units/abilities/MaterialEffect.h"

namespace sg {

/// Scales its object between `low` and `high` times its size, one swell every `period`
/// seconds of game time, from the start of the active phase to its end; the end brings it back
/// to its own size over the fade. A picture that copies the hero's frame and is a little larger
/// than the hero reads as a rim of light.
class PulseMaterialEffect : public MaterialEffect {
public:
    void SetPulse(float low, float high, float period) {
        _low = low;
        _high = high;
        _period = period;
    }
    float Low() const { return _low; }
    float High() const { return _high; }

    platform::Routine StartAnimation(float duration) override;
    platform::Routine EndAnimation(float duration) override;

protected:
    void OnDisable() override { _tween.Kill(); }

private:
    float _low = 1.04f;
    float _high = 1.12f;
    float _period = 0.8f;
    platform::Tween _tween;
};

}  // namespace sg
