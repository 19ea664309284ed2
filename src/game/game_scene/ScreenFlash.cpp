// The hit and heal flash.
#include "game_scene/ScreenFlash.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"

namespace sg {

// Fades its graphics and shakes the main camera for one duration, then destroys its own object.
// Two static references link overlapping flashes: the newest removes the one still showing and, if
// it shakes too, inherits the camera's resting place.
void ScreenFlash::Start() {
    if (ScreenFlash* older = s_showing.Get(); older && older != this) {
        // The older one hands its shake over below before it goes.
        if (older->_shaking && _shakeStrength <= 0) older->RestoreCamera();
        // Hidden at once, so the two washes do not overlap even if the destruction takes effect
        // later.
        older->Object().SetActive(false);
        GetWorld().Destroy(&older->Object());
    }
    s_showing = this;
    for (auto* graphic : Object().GetComponentsInChildren<platform::Graphic>())
        platform::TweenAlpha(*graphic, 0, _duration).SetEase(platform::Ease::Linear);
    if (_shakeStrength > 0)
        if (auto* camera = platform::Camera::Main(GetWorld())) {
            _cameraHome = camera->GetTransform().LocalPosition();
            if (ScreenFlash* older = s_shaker.Get(); older && older->_shaking) {
                // The camera's present position is already jolted; only the older flash knows the
                // true resting place.
                _cameraHome = older->_cameraHome;
                // Keeps the older flash's OnDestroy from moving the camera while this one shakes
                // it.
                older->_shaking = false;
            }
            s_shaker = this;
            _shaking = true;
        }
    GetWorld().Destroy(&Object(), _duration);
}

void ScreenFlash::Update() {
    _elapsed += GetWorld().GetTime().deltaTime;
    if (!_shaking) return;
    auto* camera = platform::Camera::Main(GetWorld());
    if (!camera) return;
    // At 0.1 s of 0.25 s, 0.6 is left, so a strength of 0.5 jolts by up to 0.3 on each axis.
    const float left = _duration > 0 ? 1 - _elapsed / _duration : 0;
    if (left <= 0) {
        RestoreCamera();
        return;
    }
    auto& rng = GetWorld().Rng();
    const float s = _shakeStrength * left;
    // Offset from the resting place, not from the last jolt, so the camera cannot wander off.
    camera->GetTransform().SetLocalPosition(_cameraHome +
                                            platform::Vec3(rng.Range(-s, s), rng.Range(-s, s), 0));
}

void ScreenFlash::RestoreCamera() {
    if (!_shaking) return;
    _shaking = false;
    if (auto* camera = platform::Camera::Main(GetWorld()))
        camera->GetTransform().SetLocalPosition(_cameraHome);
}

void ScreenFlash::OnDestroy() {
    RestoreCamera();
}

}  // namespace sg
