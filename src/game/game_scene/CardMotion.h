// Tweens of a card's position on the axis a card moves along, for UI and world cards alike.
#pragma once

#include "platform/engine/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

namespace sg {

/// UI objects are placed by their RectTransform's anchored position, everything else by the
/// transform's local position; `axis` 0 is x, 1 is y.
inline platform::Tween TweenCardAxis(platform::SceneObject& card, int axis, float to,
                                     float duration) {
    if (auto* rect = card.GetComponent<platform::RectTransform>()) {
        platform::Ref<platform::RectTransform> r = rect;
        return platform::TweenFloat(
            *rect,
            [r, axis] {
                const platform::Vec2 p = r->AnchoredPosition();
                return axis == 0 ? p.x : p.y;
            },
            [r, axis](float v) {
                platform::Vec2 p = r->AnchoredPosition();
                (axis == 0 ? p.x : p.y) = v;
                r->SetAnchoredPosition(p);
            },
            to, duration);
    }
    return axis == 0 ? platform::TweenLocalX(card, to, duration)
                     : platform::TweenLocalY(card, to, duration);
}

}  // namespace sg
