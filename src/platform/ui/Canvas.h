// Canvas: the root of a UI tree. Maps a reference resolution (1920x1080) to the screen and draws
// its tree as a render overlay in its sort order.
//
// Scaling. ScaleWithScreenSize (as the common engine does) blends the width ratio and the height
// ratio logarithmically,
//     scale = 2 ^ lerp(log2(screenW / refW), log2(screenH / refH), matchWidthOrHeight)
// so 0 keeps the reference width, 1 keeps the reference height and 0.5 splits the difference.
// Expand, the default, takes the smaller of the two ratios, so the canvas is never smaller than
// the reference in either direction: everything laid out for 1920x1080 fits on any screen, and
// the extra room of a wider or taller screen goes to the anchors (a 2560x1080 window gives a
// 2560x1080 canvas, 1280x720 a 1920x1080 one at 2/3, 1080x1080 a 1920x1920 one at 0.5625).
// A canvas that turns with the screen (SetTurnsWithScreen) swaps the reference's sides on a
// screen taller than wide, so a 720x1280 window gives a 1080x1920 canvas at 2/3 rather than a
// 1920x3413 one at 0.375: its controls keep the size they have on a landscape screen of the same
// short side, and its layout must be one that fits a portrait screen.
//
// Canvas space: units of the reference resolution, origin at the bottom-left corner, y up.
// Screen space: pixels, origin at the top-left corner, y down (what the render device draws).
// The screen is the canvas system's screen rect (normally the renderer's viewport: the whole
// window as the game runs, the letterboxed picture when the renderer keeps an aspect).
// While active the canvas registers its drawing as a RenderSystem overlay at its sort order.
// A Canvas is a root: its object fills the screen. A Canvas nested in another canvas's tree
// draws itself as a separate full-screen layer in its own sort order.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace sg::platform {

class IRenderDevice;
class Graphic;
class SceneObject;

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize, Expand };

class Canvas : public Component {
public:
    static constexpr Vec2 kDefaultReference{1920, 1080};

    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order);
    CanvasScaleMode ScaleMode() const { return _mode; }
    void SetScaleMode(CanvasScaleMode mode) {
        _mode = mode;
        MarkTreeChanged();
    }
    Vec2 ReferenceResolution() const { return _reference; }
    void SetReferenceResolution(Vec2 r) {
        _reference = r;
        MarkTreeChanged();
    }
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float m) {
        _match = m < 0 ? 0 : (m > 1 ? 1 : m);
        MarkTreeChanged();
    }
    /// Pixels per canvas unit in ConstantPixelSize mode.
    void SetConstantScale(float s) {
        _constantScale = s > 0 ? s : 1;
        MarkTreeChanged();
    }

    /// Whether the reference turns to portrait on a screen taller than wide (see above).
    bool TurnsWithScreen() const { return _turns; }
    void SetTurnsWithScreen(bool turns) {
        _turns = turns;
        MarkTreeChanged();
    }

    static float ComputeScaleFactor(Vec2 screen, Vec2 reference, float match);
    /// The Expand scale: the smaller of the width and height ratios (1 for an empty screen).
    static float ComputeExpandScaleFactor(Vec2 screen, Vec2 reference);

    /// Screen pixels per canvas unit.
    float ScaleFactor() const;
    /// Size of the screen in pixels (from the canvas system).
    Vec2 ScreenSize() const;
    /// The screen rect the canvas fills, device pixels (x, y = top-left).
    Rect ScreenRect() const;
    /// Size of the canvas in canvas units (screen / scale factor).
    Vec2 Size() const;
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;
    Vec2 ScreenToCanvas(Vec2 screenPoint) const;
    /// Converts a canvas rect (lower-left, y up) to a screen rect (top-left, y down).
    Rect CanvasToScreen(const Rect& r) const;

    /// Registers the drawing with the world's RenderSystem, if there is one and it is not yet.
    void AttachOverlay();

    /// Lays the tree out and draws it (graphics in hierarchy order, children over parents, later
    /// siblings over earlier ones), multiplying group opacities and clipping to rect masks.
    void Draw(IRenderDevice& device);
    /// Topmost raycast-target graphic under a screen point, honouring groups and masks.
    Graphic* Raycast(Vec2 screenPoint) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float ScaleFactorFor(const Rect& screen) const;

    int _sortOrder = 0;
    CanvasScaleMode _mode = CanvasScaleMode::Expand;
    bool _turns = false;
    Vec2 _reference = kDefaultReference;
    float _match = 0.5f;
    float _constantScale = 1;
    int _overlay = 0;  // RenderSystem overlay handle, 0 when none

    // What the canvas system last laid out from: the tree's stamp before that pass and the
    // screen. A pass over an unchanged tree changes nothing, so it is skipped.
    friend class CanvasSystem;
    bool _laidOut = false;
    uint64_t _layoutStamp = 0;
    Rect _layoutScreen{};
};

}  // namespace sg::platform
