// Sprite placement in the world and registration with the render system.
#include "platform/render/SpriteRenderer.h"

#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/RenderSystem.h"

namespace sg::platform {

// The name is resolved once, here, and only the library's pointer is kept, so later frames draw
// without another look-up. The library must therefore outlive this renderer's use of the sprite.
void SpriteRenderer::SetSpriteName(std::string_view name) {
    if (name.empty()) {
        _sprite = nullptr;
        return;
    }
    _sprite = &GetWorld().System<RenderSystem>().Sprites().GetOrFallback(name);
}

void SpriteRenderer::SetSortingLayer(int layer) {
    // Setting the same value again must stay cheap: past this line a registered renderer tells the
    // system that its sorting has changed.
    if (layer == _sortingLayer) return;
    _sortingLayer = layer;
    if (_system) _system->SortingChanged();
}

void SpriteRenderer::SetSortingOrder(int order) {
    if (order == _sortingOrder) return;
    _sortingOrder = order;
    if (_system) _system->SortingChanged();
}

void SpriteRenderer::SetMaterial(std::string_view name) {
    _material = &GetWorld().System<RenderSystem>().Materials().Get(name);
}

bool SpriteRenderer::Place(Placement& out) const {
    if (!_sprite) return false;
    const Transform& t = GetTransform();
    const Vec2 scale = t.LossyScale();
    const Vec2 base = _size.value_or(_sprite->WorldSize());
    out.size = {std::abs(base.x * scale.x), std::abs(base.y * scale.y)};
    // Written as a negated comparison so that NaN is rejected along with zero. From here on a
    // false result leaves the placement partly filled, so callers must check the result before
    // reading it.
    if (!(out.size.x > 0) || !(out.size.y > 0)) return false;
    // A mirror flag and a negative scale cancel out: with both, the picture is drawn unmirrored.
    out.flipX = _flipX != (scale.x < 0);
    out.flipY = _flipY != (scale.y < 0);
    out.rotation = t.Rotation();
    // Offset from the pivot to the picture's centre; mirroring flips about the pivot.
    const Vec2 pivot = _sprite->Pivot();
    // For a pivot of (0.5, 0) and a drawn size of 2 x 4 this gives (0, 2), so the centre lies two
    // units above the object's position. Turned by 90 degrees, the same offset becomes (-2, 0).
    Vec2 off{(0.5f - pivot.x) * out.size.x, (0.5f - pivot.y) * out.size.y};
    if (out.flipX) off.x = -off.x;
    if (out.flipY) off.y = -off.y;
    out.center = t.Position().xy();
    if (out.rotation == 0) {
        out.center += off;  // most pictures stand upright: no trigonometry
    } else {
        const float c = std::cos(out.rotation * kDegToRad), s = std::sin(out.rotation * kDegToRad);
        out.center += Vec2{off.x * c - off.y * s, off.x * s + off.y * c};
    }
    // A runaway scale or position (inf, NaN) would poison culling and the vertex buffer.
    return std::isfinite(out.size.x) && std::isfinite(out.size.y) && std::isfinite(out.center.x) &&
           std::isfinite(out.center.y) && std::isfinite(out.rotation);
}

Vec2 SpriteRenderer::WorldSize() const {
    Placement p;
    return Place(p) ? p.size : Vec2{};
}

Rect SpriteRenderer::WorldBounds() const {
    Placement p;
    if (!Place(p)) {
        // With nothing to draw, the box has no area but still sits at the object's position.
        const Vec2 at = GetTransform().Position().xy();
        return {at.x, at.y, 0, 0};
    }
    return BoundsOf(p);
}

Rect SpriteRenderer::BoundsOf(const Placement& p) {
    if (p.rotation == 0)
        return {p.center.x - p.size.x / 2, p.center.y - p.size.y / 2, p.size.x, p.size.y};
    const float c = std::abs(std::cos(p.rotation * kDegToRad));
    const float s = std::abs(std::sin(p.rotation * kDegToRad));
    // Half extents of the turned rectangle's upright box. A 2 x 4 picture at 90 degrees has c = 0
    // and s = 1, giving half extents (2, 1) and a 4 x 2 box.
    const Vec2 half{(c * p.size.x + s * p.size.y) / 2, (s * p.size.x + c * p.size.y) / 2};
    return {p.center.x - half.x, p.center.y - half.y, 2 * half.x, 2 * half.y};
}

void SpriteRenderer::OnEnable() {
    GetWorld().System<RenderSystem>().AddRenderer(this);
}

void SpriteRenderer::OnDisable() {
    // The render system may already be gone when this runs, hence the look-up that can give null.
    if (auto* rs = GetWorld().FindSystem<RenderSystem>()) rs->RemoveRenderer(this);
}

}  // namespace sg::platform
