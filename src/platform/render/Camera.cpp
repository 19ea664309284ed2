// Orthographic projection and its registration with the render system.
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/engine/World.h"
#include "platform/render/RenderSystem.h"

namespace sg::platform {

// Maps between world units and window pixels for an orthographic view. OrthographicSize picks half
// the visible height for a viewport and Eye picks the view's centre; the conversions in both
// directions build on these two, so they must share them to remain inverses. Overloads without a
// viewport ask the render system for it, with which the camera registers while enabled.
void Camera::SetFraming(Vec2 minimum, float shareAbove) {
    _framing = {minimum.x > 0 ? minimum.x : 0, minimum.y > 0 ? minimum.y : 0};
    _shareAbove = shareAbove < 0 ? 0 : (shareAbove > 1 ? 1 : shareAbove);
}

float Camera::OrthographicSize(const Rect& viewport) const {
    // A framing height of 0 means framing is off, even if a width is set. Empty viewports also
    // stop here, before the aspect division.
    if (_framing.y <= 0 || viewport.w <= 0 || viewport.h <= 0) return _orthographicSize;
    const float aspect = viewport.w / viewport.h;
    // A 19.2 x 10.8 box on a 1440x1080 viewport needs 19.2 / 1.333 = 14.4 units of height, so the
    // result is 7.2.
    return std::max(_framing.y, _framing.x / aspect) / 2;
}

Vec2 Camera::Eye(const Rect& viewport) const {
    Vec2 eye = GetTransform().Position().xy();
    if (_framing.y > 0) {
        const float gained = 2 * OrthographicSize(viewport) - _framing.y;
        // With 3.6 units gained and a share of 1, the eye rises 1.8 and the view's bottom edge
        // stays on the box's.
        eye.y += (_shareAbove - 0.5f) * gained;
    }
    return eye;
}

float Camera::PixelsPerUnit(const Rect& viewport) const {
    return viewport.h / (2 * OrthographicSize(viewport));
}

Vec2 Camera::WorldToScreen(Vec2 world, const Rect& viewport) const {
    const Vec2 eye = Eye(viewport);
    const float ppu = PixelsPerUnit(viewport);
    // Screen y grows downwards, hence the minus: at 100 pixels per unit, a point one unit above
    // the eye lands 100 pixels higher.
    return {viewport.x + viewport.w / 2 + (world.x - eye.x) * ppu,
            viewport.y + viewport.h / 2 - (world.y - eye.y) * ppu};
}

Vec2 Camera::ScreenToWorld(Vec2 screen, const Rect& viewport) const {
    const Vec2 eye = Eye(viewport);
    const float ppu = PixelsPerUnit(viewport);
    return {eye.x + (screen.x - viewport.x - viewport.w / 2) / ppu,
            eye.y - (screen.y - viewport.y - viewport.h / 2) / ppu};
}

Rect Camera::VisibleRect(const Rect& viewport) const {
    const Vec2 eye = Eye(viewport);
    const float halfH = OrthographicSize(viewport);
    // A viewport without height gives a square view instead of dividing by zero.
    const float halfW = viewport.h > 0 ? halfH * viewport.w / viewport.h : halfH;
    return {eye.x - halfW, eye.y - halfH, 2 * halfW, 2 * halfH};
}

Rect Camera::Viewport() const {
    if (auto* rs = GetWorld().FindSystem<RenderSystem>()) return rs->Viewport();
    return RenderSystem::ViewportFor(RenderSystem::kReferenceWidth, RenderSystem::kReferenceHeight,
                                     RenderSystem::kReferenceAspect);
}

Vec2 Camera::ScreenSize() const {
    if (auto* rs = GetWorld().FindSystem<RenderSystem>()) return rs->ScreenSize();
    return {static_cast<float>(RenderSystem::kReferenceWidth),
            static_cast<float>(RenderSystem::kReferenceHeight)};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
    return WorldToScreen(world.xy(), Viewport());
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
    return Vec3(ScreenToWorld(screen, Viewport()));
}

Vec2 Camera::WorldToViewportPoint(Vec3 world) const {
    const Rect vp = Viewport();
    const Vec2 s = WorldToScreen(world.xy(), vp);
    // Flips y, since pixels count from the top and viewport points from the bottom.
    return {(s.x - vp.x) / vp.w, 1 - (s.y - vp.y) / vp.h};
}

Rect Camera::VisibleRect() const {
    return VisibleRect(Viewport());
}

bool Camera::IsOnScreen(Vec3 world) const {
    return VisibleRect().Contains(world.xy());
}

Camera* Camera::Main(World& world) {
    auto* rs = world.FindSystem<RenderSystem>();
    return rs ? rs->MainCamera() : nullptr;
}

void Camera::OnEnable() {
    GetWorld().System<RenderSystem>().AddCamera(this);
}

void Camera::OnDisable() {
    // The render system may be absent here, in which case there is nothing to unregister from.
    if (auto* rs = GetWorld().FindSystem<RenderSystem>()) rs->RemoveCamera(this);
}

}  // namespace sg::platform
