// A full-screen colour flash (the red hit and green heal overlays) that fades out and removes
// itself; optionally it shakes the main camera while it shows.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace sg {

/// Fades every UI graphic of its object tree from its authored opacity to 0 over `_duration`
/// seconds of game time, then destroys its object. With a shake strength above 0 the main
/// camera is jolted by up to that many world units, dying away over the flash, and put back
/// exactly where it was; a newer flash takes over the shake of an older one, so overlapping
/// blows never leave the camera off its place. One flash shows at a time: a newer one (a blow
/// right after a heal, three blows in a row) removes the one still fading, so washes never pile
/// up into a solid red or green screen.
class ScreenFlash : public platform::Component {
public:
    void SetDuration(float seconds) { _duration = seconds; }
    float Duration() const { return _duration; }
    void SetShake(float strength) { _shakeStrength = strength; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void RestoreCamera();

    static inline platform::Ref<ScreenFlash> s_shaker;
    static inline platform::Ref<ScreenFlash> s_showing;

    float _duration = 0.25f;
    float _shakeStrength = 0;
    float _elapsed = 0;
    platform::Vec3 _cameraHome{};
    bool _shaking = false;
};

}  // namespace sg
