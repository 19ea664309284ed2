// A random turn on creation.
#include "game_scene/RandomRotate.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace sg {

void RandomRotate::Awake() {
    platform::Vec3 angles = GetTransform().LocalEulerAngles();
    angles.z += GetWorld().Rng().Range(-360.f, 360.f);
    GetTransform().SetLocalEulerAngles(angles);
}

}  // namespace sg
