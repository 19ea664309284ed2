// The look of a sprite effect (puff, spark, blast): it swells and fades over its life, and
// starts again from the beginning each time its object is (re)activated, so pooled copies
// replay cleanly.
#pragma once

#include "platform/engine/Component.h"

namespace sg {

/// Scales the object from `_startScale` to `_endScale` (times its scale at activation) and
/// fades every sprite renderer below it from full to no opacity over `_duration` seconds of
/// game time, with a gentle arrival.
class EffectFade : public platform::Component {
public:
    void Set(float duration, float startScale, float endScale) {
        _duration = duration;
        _startScale = startScale;
        _endScale = endScale;
    }
    float Progress() const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Apply();

    float _duration = 0.5f;
    float _startScale = 0.6f;
    float _endScale = 1.2f;
    float _elapsed = 0;
    float _baseScale = 1;
};

}  // namespace sg
