// Graphic: base of everything a canvas draws (images, texts). Holds the colour, the tint that
// selectable controls apply on hover/press, and whether pointer raycasts can hit it.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace sg::platform {

class IRenderDevice;
class Canvas;
class CanvasSystem;
class RectTransform;

/// What a graphic gets when its canvas draws it.
struct UiDrawContext {
    IRenderDevice& device;
    const Canvas& canvas;
    CanvasSystem& system;
    float alpha = 1;  // product of the enclosing canvas groups' opacities
};

class Graphic : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color c) { _color = c; }
    /// Multiplied with the colour; set by Selectable transitions, not by game code.
    Color Tint() const { return _tint; }
    void SetTint(Color c) { _tint = c; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool on) { _raycastTarget = on; }

    RectTransform* GetRectTransform() const;
    /// Colour x tint, with the alpha also multiplied by `groupAlpha`.
    Color DrawColor(float groupAlpha) const;

    virtual void Draw(UiDrawContext& ctx) = 0;
    /// True when a screen point hits this graphic (by default: inside its rect).
    virtual bool HitTest(Vec2 screenPoint) const;

private:
    Color _color = Color::White();
    Color _tint = Color::White();
    bool _raycastTarget = true;
};

}  // namespace sg::platform
