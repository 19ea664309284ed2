// Orthographic 2D camera: what part of the world is shown and how world points map to screen
// pixels.
//
// The game is laid out at 100 screen pixels per world unit on the 1920x1080 reference screen,
// so the default camera sees 10.8 units from bottom to top and 19.2 across, and on any viewport
// it sees 2 x OrthographicSize units from bottom to top and as much across as the viewport's
// shape gives.
//
// Framing (SetFraming): instead of a fixed height the camera keeps a box of at least
// `minimum` world units in view, centred on its position: the height is the box's, unless the
// viewport is too narrow for the box's width, in which case the view grows taller. Of the
// height it gains, `shareAbove` goes above the box and the rest below (0: the box's top stays
// the top of the view). So a game laid out for 16:9 keeps its picture on 16:9, shows more of
// the world at the sides of a wider screen, and more above or below on a narrower one.
//
// World space is y up; screen space is window pixels, y down, origin at the top-left of the
// window (the same space as pointer events). The camera draws into a viewport: a rectangle of
// the window (x, y = top-left), the whole drawable area or, when the render system keeps a
// reference aspect, the letterboxed part of it, so the bars around it are outside the picture. The
// conversions that take no viewport use the render system's current one; the others are pure and
// serve tests and tools.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace sg::platform {

class Camera : public Component {
public:
    /// Half the visible height that gives 100 px per unit on a 1080-pixel-high viewport.
    static constexpr float kDefaultOrthographicSize = 5.4f;

    /// Half of the visible height in world units (for a viewport, when the camera frames a box).
    float OrthographicSize() const { return _orthographicSize; }
    float OrthographicSize(const Rect& viewport) const;
    /// Keeps at least `minimum` world units (width, height) in view; see the file comment.
    /// A size of 0 x 0 turns framing off (the orthographic size rules again).
    void SetFraming(Vec2 minimum, float shareAbove = 0.5f);
    Vec2 FramingMinimum() const { return _framing; }
    /// Where the view's middle is for a viewport: the camera's position, moved up or down when
    /// the framing puts more of the gained height on one side.
    Vec2 Eye(const Rect& viewport) const;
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
    Vec2 _framing{0, 0};
    float _shareAbove = 0.5f;
    Color _background{0.1f, 0.12f, 0.1f, 1};
    bool _main = true;
};

}  // namespace sg::platform
