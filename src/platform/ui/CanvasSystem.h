// The UI's world service: screen size, the live canvases in sort order, the text rasteriser and
// sprite library the graphics use, and the layout pass that runs the layout groups.
//
// The screen the canvases fill is, in order of preference: the rect given to SetScreenRect; the
// letterboxed picture of the drawable size given to SetScreenSize; the RenderSystem's
// letterboxed viewport (so the canvas lines up with the world picture and pointer events, which
// share device pixels); the letterboxed picture of the device last drawn on by DrawAll;
// 1920x1080. The renderer's viewport is the rectangle it draws the world into: the whole window
// when its reference aspect is 0 (as the game runs, so canvases reach the real screen edges), or
// the letterboxed 16:9 part of it (the platform's default, and what SetScreenSize assumes).
//
// Layout runs in the Late phase, before the events of each frame (EventSystem) and before
// drawing; ForceUpdateLayouts() runs it at once for code that reads positions right after
// changing the tree. A canvas whose tree reported no change since a pass that itself changed
// nothing is not walked again: most frames of a menu or the game screen move no rect.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/World.h"

namespace sg::platform {

class Canvas;
class ITextRasterizer;
class IRenderDevice;
class SpriteLibrary;

class CanvasSystem : public WorldSystem {
public:
    CanvasSystem();
    ~CanvasSystem() override;

    /// The screen rectangle the canvases map to, device pixels (x, y = top-left).
    Rect ScreenRect() const;
    Vec2 ScreenSize() const {
        const Rect r = ScreenRect();
        return {r.w, r.h};
    }
    /// Fixes the screen to the letterboxed picture of a w x h drawable area / to an exact rect;
    /// ClearScreenOverride goes back to automatic.
    void SetScreenSize(Vec2 pixels);
    void SetScreenRect(const Rect& rect);
    void ClearScreenOverride() { _manual = false; }

    ITextRasterizer& TextRasterizer() { return *_rasterizer; }
    /// Replaces the rasteriser (nullptr restores the headless one); texts re-rasterise.
    void SetTextRasterizer(std::unique_ptr<ITextRasterizer> rasterizer);

    /// The sprite library images look names up in: the one set here, else the RenderSystem's.
    SpriteLibrary* Sprites() const;
    void SetSpriteLibrary(SpriteLibrary* library) { _sprites = library; }

    /// Live canvases, lowest sort order first (draw order); equal orders keep enabling order.
    const std::vector<Canvas*>& Canvases();

    /// Brings the layout of every live canvas up to date.
    void ForceUpdateLayouts();
    /// Runs the layout groups of one canvas's tree, unless neither the tree (see
    /// SceneObject::TreeStamp) nor the screen changed since its last pass and that pass changed
    /// nothing: running it again would give the same rects.
    void UpdateLayout(Canvas& canvas);
    /// Lays the canvas out whether or not anything changed.
    void RunLayout(Canvas& canvas);
    /// Draws every live canvas in sort order (for use without a RenderSystem, whose overlays
    /// otherwise draw each canvas).
    void DrawAll(IRenderDevice& device);

    void OnPhase(World& world, FramePhase phase) override;

private:
    friend class Canvas;
    void UpdateLayout(Canvas& canvas, const Rect& screen);
    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);

    World* _world = nullptr;
    bool _manual = false;
    Rect _screen{0, 0, 1920, 1080};
    Rect _lastDevice{0, 0, 1920, 1080};
    std::unique_ptr<ITextRasterizer> _rasterizer;
    SpriteLibrary* _sprites = nullptr;
    std::vector<Canvas*> _canvases;
    bool _sorted = true;
};

}  // namespace sg::platform
