// Spinner: a UI object that turns on real time.
#include "platform/ui/Spinner.h"

#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace sg::platform {

void Spinner::Update() {
    float& angle = Object().GetTransform().localEulerAngles.z;
    angle = std::fmod(angle + _degreesPerSecond * GetWorld().GetTime().unscaledDeltaTime, 360.f);
}

}  // namespace sg::platform
