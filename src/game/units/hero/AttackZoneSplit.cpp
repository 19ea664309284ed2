// Moving the attack zones' meeting point to where the camera shows it.
#include "units/hero/AttackZoneSplit.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace sg {

void AttackZoneSplit::SetZone(AttackDirection direction, platform::RectTransform* zone) {
    const int i = static_cast<int>(direction);
    if (i >= 0 && i < 4) _zones[i] = zone;
}

void AttackZoneSplit::Update() {
    const platform::Camera* camera = platform::Camera::Main(GetWorld());
    if (!camera) return;
    const platform::Vec2 at = camera->WorldToViewportPoint({_splitPoint.x, _splitPoint.y, 0});
    // A zone never shrinks to nothing: the split keeps a tenth of the screen on each side.
    _split = {std::clamp(at.x, 0.1f, 0.9f), std::clamp(at.y, 0.1f, 0.9f)};
    const float x = _split.x, y = _split.y;
    auto set = [&](AttackDirection direction, platform::Vec2 min, platform::Vec2 max) {
        if (platform::RectTransform* zone = _zones[static_cast<int>(direction)].Get())
            zone->SetAnchors(min, max);
    };
    set(AttackDirection::LeftUp, {0, y}, {x, 1});
    set(AttackDirection::RightUp, {x, y}, {1, 1});
    set(AttackDirection::LeftDown, {0, 0}, {x, y});
    set(AttackDirection::RightDown, {x, 0}, {1, y});
}

}  // namespace sg
