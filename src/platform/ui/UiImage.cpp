// UiImage: picture lookup, aspect fitting and (filled) drawing as quads.
#include "platform/ui/UiImage.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/RectTransform.h"

namespace sg::platform {

SpriteLibrary* UiImage::Library() const {
    // The render system's library directly too: while a scene is being built its canvases may
    // not have met the world yet.
    if (auto* lib = GetWorld().System<CanvasSystem>().Sprites()) return lib;
    auto* render = GetWorld().FindSystem<RenderSystem>();
    return render ? &render->Sprites() : nullptr;
}

void UiImage::SetSpriteName(std::string_view name) {
    SpriteLibrary* lib = name.empty() ? nullptr : Library();
    if (lib) {
        SetSprite(&lib->GetOrFallback(name));
        return;
    }
    SetSprite(nullptr);
    _hidden = true;
    _pendingName = name;
}

Rect UiImage::PictureRect(const Rect& rect, Vec2 size) const {
    if (!_preserveAspect || size.x <= 0 || size.y <= 0 || rect.w <= 0 || rect.h <= 0) return rect;
    const float s = std::min(rect.w / size.x, rect.h / size.y);
    const float w = size.x * s, h = size.y * s;
    return {rect.x + (rect.w - w) / 2, rect.y + (rect.h - h) / 2, w, h};
}

void UiImage::Draw(UiDrawContext& ctx) {
    auto* rt = GetRectTransform();
    if (!rt) return;
    if (!_pendingName.empty())
        if (auto* lib = ctx.system.Sprites()) SetSprite(&lib->GetOrFallback(_pendingName));
    if (_hidden) return;
    const Color color = DrawColor(ctx.alpha);
    if (color.a <= 0) return;
    TextureId tex = _texture;
    Rect src = _source;
    Vec2 pictureSize{};
    SpriteLibrary* lib = nullptr;
    if (_sprite) {
        // The library's textures live on its device; drawing them on another device would
        // show unrelated pictures, and switching the shared library over would drop the world's
        // sprites. A library without a device yet adopts this one.
        lib = ctx.system.Sprites();
        if (lib && !lib->Device()) lib->SetDevice(&ctx.device);
        if (!lib || lib->Device() != &ctx.device) return;
        pictureSize = _sprite->PixelSize();
    } else {
        const Vec2 texSize = tex ? ctx.device.TextureSize(tex) : Vec2{};
        if (tex && src.w <= 0) src = {0, 0, texSize.x, texSize.y};
        pictureSize = {src.w, src.h};
    }
    const Rect r = PictureRect(rt->ScreenRect(), pictureSize);
    if (r.w <= 0 || r.h <= 0) return;
    if (_sprite) {
        // Rasterised for the whole picture's on-screen size, whatever part a fill shows.
        tex = lib->TextureFor(*_sprite, {r.w, r.h});
        if (!tex) return;  // a sprite that fails to load draws nothing rather than a block
        const Vec2 texSize = ctx.device.TextureSize(tex);
        src = {0, 0, texSize.x, texSize.y};
    }

    // A whole picture turns with its object (a Spinner); parts of a fill stay upright, since
    // turning each part about its own centre would tear the picture apart.
    const float turn = -Object().GetTransform().LocalEulerAngles().z;
    const bool whole = _type == ImageType::Simple || _fillAmount >= 1;
    // `u` is a sub-rectangle of the unit square (y up); map it to screen and texels (y down).
    auto drawPart = [&](const Rect& u) {
        Quad q;
        q.texture = tex;
        const Rect s{r.x + u.x * r.w, r.y + (1 - u.y - u.h) * r.h, u.w * r.w, u.h * r.h};
        q.center = {s.x + s.w / 2, s.y + s.h / 2};
        q.size = {s.w, s.h};
        q.color = color;
        if (whole) q.rotation = turn;
        if (tex)
            q.source = {src.x + u.x * src.w, src.y + (1 - u.y - u.h) * src.h, u.w * src.w,
                        u.h * src.h};
        ctx.device.Draw(q);
    };
    if (whole) {
        drawPart({0, 0, 1, 1});
        return;
    }
    if (_fillAmount <= 0) return;
    if (_fillMethod == FillMethod::Radial360) {
        const int rows = std::clamp(static_cast<int>(std::ceil(r.h)), 1, 512);
        for (const Rect& span : RadialFillSpans(_fillAmount, _fillOrigin, _clockwise, rows))
            drawPart(span);
    } else {
        drawPart(LinearFillRect(_fillMethod, _fillOrigin, _fillAmount));
    }
}

}  // namespace sg::platform
