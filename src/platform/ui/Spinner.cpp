// Spinner: a UI object that turns on real time.
#include "platform/ui/Spinner.h"

#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace sg::platform {

void Spinner::Update() {
    Transform& t = Object().GetTransform();
    Vec3 angles = t.LocalEulerAngles();
    angles.z =
        std::fmod(angles.z + _degreesPerSecond * GetWorld().GetTime().unscaledDeltaTime, 360.f);
    t.SetLocalEulerAngles(angles);
}

}  // namespace sg::platform
