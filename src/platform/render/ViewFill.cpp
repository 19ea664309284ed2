// Pinning world pictures to the camera's view, and their mirrored sides.
#include "platform/render/ViewFill.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace sg::platform {

// Keeps a picture stretched to the camera's view and its mirror copies beside it. Start measures
// the picture once, before the first Fit overwrites its size override and position, and creates
// the copies; Update then repeats Fit each time it runs. Fit works out the rect from the view and
// the measured rect, and ends in FollowMirrors, so the copies take the size just set. Mirroring
// has to be switched on before Start, where the copies are made. Without a SpriteRenderer at that
// point, the component stays idle.
void ViewFill::Start() {
    auto* renderer = Object().GetComponent<SpriteRenderer>();
    if (!renderer) return;
    _renderer = renderer;
    const Vec2 size = renderer->SizeOverride().value_or(renderer->WorldSize());
    const Vec3 at = GetTransform().Position();
    _own = {at.x - size.x / 2, at.y - size.y / 2, size.x, size.y};
    _covered = _own;
    if (_mirrored)
        for (int side = 0; side < 2; ++side) {
            auto& copy =
                GetWorld().CreateObject(side == 0 ? "MirrorLeft" : "MirrorRight", &Object());
            _mirrors[side] = &copy.AddComponent<SpriteRenderer>();
        }
    _started = true;
    Fit();
}

void ViewFill::Update() {
    if (_started) Fit();
}

void ViewFill::Fit() {
    SpriteRenderer* renderer = _renderer.Get();
    Camera* camera = Camera::Main(GetWorld());
    if (!renderer) return;
    // Without a camera or a pinned edge the picture keeps its last place and size, but the mirrors
    // still follow it.
    if (camera && (_edges.left || _edges.right || _edges.bottom || _edges.top)) {
        const Rect view = camera->VisibleRect();
        // With a view from x = -8 to 8 and a margin of 0.1, pinning both sides gives -8.1 to 8.1,
        // a width of 16.2.
        float left = _edges.left ? view.x - _margin : _own.x;
        float right = _edges.right ? view.x + view.w + _margin : _own.x + _own.w;
        float bottom = _edges.bottom ? view.y - _margin : _own.y;
        float top = _edges.top ? view.y + view.h + _margin : _own.y + _own.h;
        // A pinned edge never pulls the picture inside out (a strip below the view, say).
        if (right < left) right = left;
        // If the own bottom is 5 and the pinned top lands at 3.1, top becomes 5 and the height 0.
        if (top < bottom) top = bottom;
        _covered = {left, bottom, right - left, top - bottom};
        renderer->SetSizeOverride(Vec2{_covered.w, _covered.h});
        // Most frames the view has not moved: an unchanged place is not written, so the
        // picture's transform (and what is remembered below it) stays as it was.
        Transform& transform = GetTransform();
        const Vec3 at = transform.Position();
        const Vec3 middle{left + _covered.w / 2, bottom + _covered.h / 2, at.z};
        if (!(middle == at)) transform.SetPosition(middle);
    }
    FollowMirrors();
}

void ViewFill::FollowMirrors() {
    if (!_mirrored) return;
    const SpriteRenderer* renderer = _renderer.Get();
    if (!renderer) return;
    const Vec2 size = renderer->SizeOverride().value_or(renderer->WorldSize());
    for (int side = 0; side < 2; ++side) {
        SpriteRenderer* copy = _mirrors[side].Get();
        if (!copy) continue;
        copy->SetSprite(renderer->GetSprite());
        copy->SetColor(renderer->GetColor());
        copy->SetMaterial(renderer->GetMaterial());
        // The flip is the opposite of the picture's, so the same edge of the artwork meets on both
        // sides of each join.
        copy->SetFlipX(!renderer->FlipX());
        copy->SetFlipY(renderer->FlipY());
        copy->SetSizeOverride(size);
        // The render system is told when sorting keys change, so equal values are not set again.
        if (copy->SortingLayer() != renderer->SortingLayer())
            copy->SetSortingLayer(renderer->SortingLayer());
        if (copy->SortingOrder() != renderer->SortingOrder())
            copy->SetSortingOrder(renderer->SortingOrder());
        if (copy->Enabled() != renderer->Enabled()) copy->SetEnabled(renderer->Enabled());
        Transform& place = copy->GetTransform();
        // The offset is local to the picture's object. At a width of 16 the copies are centred at
        // -16 and 16 and touch the picture at -8 and 8.
        const Vec3 beside{side == 0 ? -size.x : size.x, 0, 0};
        if (!(place.LocalPosition() == beside)) place.SetLocalPosition(beside);
    }
}

}  // namespace sg::platform
