// Text: layout, rasterisation cache and drawing.
#include "platform/ui/Text.h"

#include <cmath>
#include <vector>

#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextRasterizer.h"

namespace sg::platform {

// Turns a label's string into one texture and draws it as a single quad. Draw builds a key from
// the text, style, box and device, and lays out, renders and uploads again only when the key
// differs from the stored one or the texture is gone. The setters here only store values, so a
// change shows at the next Draw. Layout and PreferredSize run the same layout afresh on each call
// and leave the cached texture alone.
void Text::SetBestFit(bool on, int minSize, int maxSize) {
    _bestFit = on;
    _minSize = minSize < 1 ? 1 : minSize;
    _maxSize = maxSize < _minSize ? _minSize : maxSize;
}

TextLayoutParams Text::Params(int pixelSize, float maxWidth) const {
    TextLayoutParams p;
    p.pixelSize = pixelSize;
    p.maxWidth = _wrap ? maxWidth : 0;
    p.lineSpacing = _lineSpacing;
    p.bold = _bold;
    p.richText = _richText;
    const Color c = GetColor();
    // Alpha is fixed at 1 because Draw multiplies the colour's own alpha into the quad; baking it
    // in here would apply it twice.
    p.baseColor = {c.r, c.g, c.b, 1};
    return p;
}

// The result is in screen pixels and at least 1: font size 24 at scale 1.3 gives 31. With best fit
// the font size is ignored and the limits are scaled instead, so 10 to 40 at scale 1.5 searches 15
// to 60.
int Text::ResolvedPixelSize(float pixelScale, Vec2 boxPx, ITextRasterizer& r) const {
    const int plain =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(_fontSize) * pixelScale)));
    if (!_bestFit) return plain;
    const int lo =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(_minSize) * pixelScale)));
    const int hi =
        std::max(lo, static_cast<int>(std::lround(static_cast<float>(_maxSize) * pixelScale)));
    return BestFitSize(_text, Params(hi, boxPx.x), boxPx, lo, hi, r);
}

// Without a rect transform the box is zero, which LayoutText takes as no wrapping.
TextLayout Text::Layout(float pixelScale) {
    auto& r = GetWorld().System<CanvasSystem>().TextRasterizer();
    auto* rt = GetRectTransform();
    const Vec2 box = rt ? rt->Size() * pixelScale : Vec2{};
    return LayoutText(_text, Params(ResolvedPixelSize(pixelScale, box, r), box.x), r);
}

Vec2 Text::PreferredSize() {
    const TextLayout l = Layout(1);
    return {l.width, l.height};
}

void Text::ReleaseTexture() {
    // After a device reset the id is dead and may already name someone else's new texture.
    if (_texture && _device && _device->Generation() == _generation)
        _device->DestroyTexture(_texture);
    _texture = {};
    _device = nullptr;
    _cacheValid = false;
}

void Text::Draw(UiDrawContext& ctx) {
    auto* rt = GetRectTransform();
    if (!rt || _text.empty()) return;
    ITextRasterizer& r = ctx.system.TextRasterizer();
    const Rect screen = rt->ScreenRect();
    const float pixelScale = ctx.canvas.ScaleFactor() * std::abs(rt->CanvasScale().x);
    const Vec2 box{screen.w, screen.h};

    CacheKey key;
    key.text = _text;
    // Under best fit this still records a change of scale, since the minimum and maximum enter the
    // key unscaled.
    key.pixelSize = static_cast<int>(std::lround(static_cast<float>(_fontSize) * pixelScale));
    key.wrapWidth = _wrap ? static_cast<int>(std::lround(box.x)) : 0;
    key.boxHeight = _bestFit ? static_cast<int>(std::lround(box.y)) : 0;
    key.lineSpacing = _lineSpacing;
    key.rich = _richText;
    key.bold = _bold;
    key.bestFit = _bestFit;
    key.minSize = _minSize;
    key.maxSize = _maxSize;
    // Alignment shifts the lines against each other inside the bitmap, so it changes the pixels
    // and not just the quad's place.
    key.alignment = _alignment;
    const Color c = GetColor();
    key.r = c.r, key.g = c.g, key.b = c.b;
    key.rasterizer = &r;
    key.device = &ctx.device;

    // A device that lost its textures (a driver reset) needs the picture made again.
    const bool lost = _texture && _device == &ctx.device && ctx.device.Generation() != _generation;
    if (!_cacheValid || lost || !(key == _key)) {
        // Freed on the device it was made on, which is not this one after a switch (to the
        // screenshot device and back, say), so nothing is left behind there.
        ReleaseTexture();
        _key = key;
        const TextLayout layout =
            LayoutText(_text, Params(ResolvedPixelSize(pixelScale, box, r), box.x), r);
        // The 2 extra pixels leave a one-pixel border on each side: a width of 57.3 gives 58 + 2 =
        // 60.
        const int w = static_cast<int>(std::ceil(layout.width)) + 2;
        const int h = static_cast<int>(std::ceil(layout.height)) + 2;
        const float hAlign = AnchorFactors(_alignment).x;
        std::vector<GlyphRun> runs;
        for (size_t i = 0; i < layout.lines.size(); ++i) {
            const LaidLine& line = layout.lines[i];
            // For example, a 30-pixel line centred in a 60-pixel bitmap starts at 1 + floor((58 -
            // 30) * 0.5) = 15.
            const float lineX = 1 + std::floor((static_cast<float>(w - 2) - line.width) * hAlign);
            const float baseline =
                1 + layout.metrics.ascent + static_cast<float>(i) * layout.lineAdvance;
            for (const auto& run : line.runs)
                runs.push_back(
                    {run.text, layout.pixelSize, run.bold, run.color, lineX + run.x, baseline});
        }
        std::vector<uint8_t> pixels;
        r.Render(runs, w, h, pixels);
        ++_rasterizeCount;
        // CreateTexture is handed a bare pointer, so a buffer of any other size is not uploaded
        // and the label draws nothing.
        if (pixels.size() == static_cast<size_t>(w) * static_cast<size_t>(h) * 4) {
            _texture = ctx.device.CreateTexture(w, h, pixels.data());
            _device = _texture ? &ctx.device : nullptr;
            _generation = ctx.device.Generation();
        }
        _textureSize = {static_cast<float>(w), static_cast<float>(h)};
        _cacheValid = true;
    }
    if (!_texture) return;
    const Vec2 f = AnchorFactors(_alignment);
    // Rounding puts the quad's corner on a whole pixel, so texels and screen pixels line up. Text
    // wider than the rect gives a negative difference, and centred text then spills out equally on
    // both sides.
    const float x = std::round(screen.x + (screen.w - _textureSize.x) * f.x);
    const float y = std::round(screen.y + (screen.h - _textureSize.y) * f.y);
    Quad q;
    q.texture = _texture;
    q.center = {x + _textureSize.x / 2, y + _textureSize.y / 2};
    q.size = _textureSize;
    const Color t = Tint();
    // The text colour is already in the pixels, so only its alpha is applied here.
    q.color = {t.r, t.g, t.b, c.a * t.a * ctx.alpha};
    ctx.device.Draw(q);
}

void Text::OnDestroy() {
    ReleaseTexture();
}

}  // namespace sg::platform
