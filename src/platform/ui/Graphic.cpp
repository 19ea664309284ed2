// Graphic: shared colour and hit-test logic.
#include "platform/ui/Graphic.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace sg::platform {

// Looks up the object's RectTransform on each call, multiplies colour and tint per channel, and
// hit-tests points against that rect.
RectTransform* Graphic::GetRectTransform() const {
    return Object().GetComponent<RectTransform>();
}

Color Graphic::DrawColor(float groupAlpha) const {
    return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b,
            _color.a * _tint.a * groupAlpha};
}

// A graphic without a RectTransform is never hit.
bool Graphic::HitTest(Vec2 screenPoint) const {
    auto* rt = GetRectTransform();
    return rt && rt->ContainsScreenPoint(screenPoint);
}

}  // namespace sg::platform
