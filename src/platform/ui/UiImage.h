// UiImage: a picture (a sprite, or a texture with an optional source rectangle) or a plain colour
// rectangle, tinted by its colour. Filled images show part of the picture by fill amount
// (horizontal, vertical or 360° radial, see FillGeometry.h); preserve aspect fits the picture
// inside the rect without stretching. Sprites are rasterised at the size they have on screen
// (SpriteLibrary::TextureFor), so they stay sharp on big windows. Implements ISpriteTarget so
// animation clips can swap the picture by sprite name (looked up in the canvas system's sprite
// library). (Named UiImage because platform::Image is the renderer's in-memory RGBA picture.)
#pragma once

#include <string>
#include <string_view>

#include "platform/render/RenderDevice.h"
#include "platform/render/SpriteTarget.h"
#include "platform/ui/FillGeometry.h"
#include "platform/ui/Graphic.h"

namespace sg::platform {

class Sprite;
class SpriteLibrary;

enum class ImageType { Simple, Filled };

class UiImage : public Graphic, public ISpriteTarget {
public:
    /// Shows a sprite from the sprite library (nullptr: plain colour).
    void SetSprite(const Sprite* sprite) {
        _sprite = sprite;
        _texture = {};
        _hidden = false;
        _pendingName.clear();
    }
    const Sprite* GetSprite() const { return _sprite; }
    /// Shows the library's sprite of this name. A name the library cannot load shows its
    /// magenta stand-in (the library logs the problem once), as world sprites do, so missing
    /// art is obvious; an empty name shows nothing until another picture is set.
    void SetSpriteName(std::string_view name) override;
    /// Shows a texture directly; `source` in texels, w == 0 for the whole texture.
    void SetTexture(TextureId texture, Rect source = {}) {
        _texture = texture;
        _source = source;
        _sprite = nullptr;
        _hidden = false;
        _pendingName.clear();
    }
    TextureId Texture() const { return _texture; }

    ImageType Type() const { return _type; }
    void SetType(ImageType t) { _type = t; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod m) { _fillMethod = m; }
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float a) { _fillAmount = a < 0 ? 0 : (a > 1 ? 1 : a); }
    int GetFillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    bool FillClockwise() const { return _clockwise; }
    void SetFillClockwise(bool cw) { _clockwise = cw; }
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool on) { _preserveAspect = on; }

    /// Screen rectangle the picture occupies inside `rect` (aspect applied).
    Rect PictureRect(const Rect& rect, Vec2 pictureSize) const;

    void Draw(UiDrawContext& ctx) override;

private:
    SpriteLibrary* Library() const;

    const Sprite* _sprite = nullptr;
    TextureId _texture;
    Rect _source{};
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    float _fillAmount = 1;
    int _fillOrigin = 0;
    bool _clockwise = true;
    bool _preserveAspect = false;
    bool _hidden = false;      // an empty name, or one no library could look up yet
    std::string _pendingName;  // looked up at the first draw that finds a sprite library
};

}  // namespace sg::platform
