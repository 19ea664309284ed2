// Orthographic 2D camera: what part of the world is shown and how world points map to screen
// pixels.
//
// The game is laid out at 100 screen pixels per world unit on the 1920x1080 reference screen,
// so the default camera sees 10.8 units from bottom to top and 19.2 across. On other screens the
// whole 16:9 picture stays visible: the render system letterboxes the viewport (bars on the
// long sides) and the picture scales with the viewport's height.
//
// World space is y up; screen space is window pixels, y down, origin at the top-left of the
// window (the same space as pointer events). The camera draws into a viewport: a rectangle of
// the window (x, y = top-left) that the render system letterboxes to the reference aspect, so
// the bars around it are outside the picture. The conversions that take no viewport use the
// render system's current one; the others are pure and serve tests and tools.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace sg::platform {

class Camera : public Component {
public:
    /// Half the visible height that gives 100 px per unit on a 1080-pixel-high viewport.
    static constexpr float kDefaultOrthographicSize = 5.4f;

    /// Half of the visible height in world units.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size > 1e-4f ? size : 1e-4f; }
    /// The colour the viewport is cleared to before the world is drawn.
    Color BackgroundColor() const { return _background; }
    void SetBackgroundColor(Color c) { _background = c; }
    /// The main camera is the one the render system draws with (see RenderSystem::MainCamera).
    bool IsMain() const { return _main; }
    void SetMain(bool main) { _main = main; }

    // --- pure conversions for a given viewport ---------------------------------------------
    Vec2 WorldToScreen(Vec2 world, const Rect& viewport) const;
    Vec2 ScreenToWorld(Vec2 screen, const Rect& viewport) const;
    /// World rectangle (lower-left corner, y up) seen through the viewport.
    Rect VisibleRect(const Rect& viewport) const;
    /// Screen pixels per world unit.
    float PixelsPerUnit(const Rect& viewport) const;

    // --- conversions through the render system's viewport ----------------------------------
    Vec2 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec2 screen) const;
    /// (0, 0) = bottom-left of the viewport, (1, 1) = top-right.
    Vec2 WorldToViewportPoint(Vec3 world) const;
    Rect VisibleRect() const;
    Rect Viewport() const;
    /// Size of the whole drawable area in pixels, bars included (the reference size headless).
    Vec2 ScreenSize() const;
    /// Whether the world point lies inside the viewport (edges included).
    bool IsOnScreen(Vec3 world) const;

    /// The main camera of the world, or nullptr.
    static Camera* Main(World& world);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _orthographicSize = kDefaultOrthographicSize;
    Color _background{0.1f, 0.12f, 0.1f, 1};
    bool _main = true;
};

}  // namespace sg::platform
