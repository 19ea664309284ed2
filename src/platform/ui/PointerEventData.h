// What a pointer handler is told about the pointer: positions, movement and the objects the
// gesture involves. Positions follow the common engine's convention: screen pixels with the
// origin at the bottom-left and y up, so a drag delta divided by the canvas scale factor moves
// an anchored position the same way. `screenPosition` keeps the device's top-left, y-down
// pixels.
#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace sg::platform {

struct PointerEventData {
    int pointerId = 0;
    Vec2 position{};        // y up, origin bottom-left
    Vec2 delta{};           // movement since the previous event of this pointer, y up
    Vec2 pressPosition{};   // where the pointer went down, y up
    Vec2 screenPosition{};  // y down, origin top-left (the input system's)
    Vec2 scrollDelta{};     // wheel movement, notches (y > 0 scrolls up)
    Ref<SceneObject> pointerCurrentRaycast;  // the object under the pointer now
    Ref<SceneObject> pointerPress;           // the object that got the pointer down
    Ref<SceneObject> pointerDrag;            // the object being dragged
    bool dragging = false;
    bool eligibleForClick = false;
    /// Handlers may clear this in OnInitializePotentialDrag to start dragging at once.
    bool useDragThreshold = true;
    bool used = false;
    void Use() { used = true; }
};

}  // namespace sg::platform
