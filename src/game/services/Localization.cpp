// The process-wide language switch.
#include "services/Localization.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace sg {

void Localization::Awake() {
    if (s_instance && s_instance.Get() != this) {
        GetWorld().Destroy(&Object());
        return;
    }
    s_instance = this;
    GetWorld().KeepAlive(Object());
}

}  // namespace sg
