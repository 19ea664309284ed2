// CanvasSystem: canvas registry, layout pass and drawing of all canvases.
#include "platform/ui/CanvasSystem.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/NullTextRasterizer.h"

namespace sg::platform {

namespace {

// Sizes first, children before parents, so a parent sees the fitted size of nested groups.
void FitPass(SceneObject& o) {
    if (!o.ActiveSelf()) return;
    for (auto* child : o.GetTransform().Children()) FitPass(*child);
    o.ForEachComponent<LayoutGroup>([](LayoutGroup* g) {
        if (g->Enabled()) g->FitToContent();
    });
}

// Positions next, parents before children, so a child group arranges inside its final size.
void ArrangePass(SceneObject& o) {
    if (!o.ActiveSelf()) return;
    o.ForEachComponent<LayoutGroup>([](LayoutGroup* g) {
        if (g->Enabled()) g->ArrangeChildren();
    });
    for (auto* child : o.GetTransform().Children()) ArrangePass(*child);
}

}  // namespace

CanvasSystem::CanvasSystem() : _rasterizer(std::make_unique<NullTextRasterizer>()) {}
CanvasSystem::~CanvasSystem() = default;

void CanvasSystem::SetScreenSize(Vec2 pixels) {
    if (pixels.x <= 0 || pixels.y <= 0) return;
    SetScreenRect(RenderSystem::ViewportFor(static_cast<int>(pixels.x), static_cast<int>(pixels.y),
                                            RenderSystem::kReferenceAspect));
}

void CanvasSystem::SetScreenRect(const Rect& rect) {
    if (rect.w <= 0 || rect.h <= 0) return;
    _screen = rect;
    _manual = true;
}

Rect CanvasSystem::ScreenRect() const {
    if (_manual) return _screen;
    if (_world)
        if (auto* rs = _world->FindSystem<RenderSystem>()) return rs->Viewport();
    return RenderSystem::ViewportFor(static_cast<int>(_lastDevice.w),
                                     static_cast<int>(_lastDevice.h),
                                     RenderSystem::kReferenceAspect);
}

SpriteLibrary* CanvasSystem::Sprites() const {
    if (_sprites) return _sprites;
    if (_world)
        if (auto* rs = _world->FindSystem<RenderSystem>()) return &rs->Sprites();
    return nullptr;
}

void CanvasSystem::SetTextRasterizer(std::unique_ptr<ITextRasterizer> rasterizer) {
    _rasterizer = rasterizer ? std::move(rasterizer) : std::make_unique<NullTextRasterizer>();
}

const std::vector<Canvas*>& CanvasSystem::Canvases() {
    if (!_sorted) {
        std::stable_sort(_canvases.begin(), _canvases.end(),
                         [](Canvas* a, Canvas* b) { return a->SortOrder() < b->SortOrder(); });
        _sorted = true;
    }
    return _canvases;
}

void CanvasSystem::Register(Canvas* canvas) {
    _world = &canvas->GetWorld();
    if (std::find(_canvases.begin(), _canvases.end(), canvas) == _canvases.end()) {
        _canvases.push_back(canvas);
        _sorted = false;
    }
}

void CanvasSystem::Unregister(Canvas* canvas) {
    std::erase(_canvases, canvas);
}

void CanvasSystem::ForceUpdateLayouts() {
    const Rect screen = ScreenRect();
    const std::vector<Canvas*> canvases = Canvases();
    for (auto* c : canvases) UpdateLayout(*c, screen);
}

void CanvasSystem::UpdateLayout(Canvas& canvas) {
    UpdateLayout(canvas, ScreenRect());
}

void CanvasSystem::UpdateLayout(Canvas& canvas, const Rect& screen) {
    // A canvas's size follows from the screen and its own settings, whose setters mark the
    // tree, so the screen and the stamp are all there is to compare.
    const Rect& last = canvas._layoutScreen;
    const bool sameScreen =
        screen.x == last.x && screen.y == last.y && screen.w == last.w && screen.h == last.h;
    if (canvas._laidOut && sameScreen && canvas.Object().TreeStamp() == canvas._layoutStamp) return;
    // The stamp is taken before the pass: a pass that moves rects leaves a newer stamp, so the
    // next frame runs again until a pass finds everything in place (fitting a group and then
    // arranging it can take two passes to settle).
    canvas._laidOut = true;
    canvas._layoutStamp = canvas.Object().TreeStamp();
    canvas._layoutScreen = screen;
    RunLayout(canvas);
}

void CanvasSystem::RunLayout(Canvas& canvas) {
    FitPass(canvas.Object());
    ArrangePass(canvas.Object());
}

void CanvasSystem::DrawAll(IRenderDevice& device) {
    _lastDevice = {0, 0, static_cast<float>(device.Width()), static_cast<float>(device.Height())};
    const std::vector<Canvas*> canvases = Canvases();
    for (auto* c : canvases) c->Draw(device);
}

void CanvasSystem::OnPhase(World& world, FramePhase phase) {
    _world = &world;
    if (phase != FramePhase::Late) return;
    // A RenderSystem added after a canvas was enabled: hook the canvas up now.
    for (auto* c : Canvases()) c->AttachOverlay();
    ForceUpdateLayouts();
}

}  // namespace sg::platform
