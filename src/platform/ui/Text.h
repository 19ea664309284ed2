// Text: a UTF-8 label with font size, colour, nine-way alignment, word wrap, optional best fit,
// line spacing and rich-text mark-up (see RichText.h), drawn through the canvas system's text
// rasteriser with its per-glyph font fallback.
//
// The text is laid out and rasterised at screen resolution (font size x canvas scale) into one
// texture, which is kept until the text, size, colour, style, wrap width or screen scale
// changes; opacity (colour alpha, group fades) and selectable tints are applied when drawing, so
// fading a label never re-rasterises it. The texture belongs to the device it was made on: it is
// made again when that device loses its textures (IRenderDevice::Generation goes up), and freed
// there when the text is drawn on another device (a screenshot's) or destroyed, so that device
// must outlive the text or the text's next draw elsewhere.
#pragma once

#include <string>

#include "platform/render/RenderDevice.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextLayout.h"

namespace sg::platform {

class ITextRasterizer;

class Text : public Graphic {
public:
    void SetText(std::string text) { _text = std::move(text); }
    const std::string& GetText() const { return _text; }
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size < 1 ? 1 : size; }
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor a) { _alignment = a; }
    /// Word wrap at the rect's width (on by default); off lets lines run past the rect.
    bool Wrap() const { return _wrap; }
    void SetWrap(bool on) { _wrap = on; }
    /// Best fit: the largest size in [minSize, maxSize] that fits the rect replaces FontSize.
    void SetBestFit(bool on, int minSize = 10, int maxSize = 40);
    bool BestFit() const { return _bestFit; }
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float s) { _lineSpacing = s; }
    bool RichText() const { return _richText; }
    void SetRichText(bool on) { _richText = on; }
    bool Bold() const { return _bold; }
    void SetBold(bool on) { _bold = on; }

    /// Layout at `pixelScale` screen pixels per canvas unit, as Draw would make it.
    TextLayout Layout(float pixelScale = 1);
    /// Size the text needs in canvas units (wrapping at the rect's width when Wrap is on).
    Vec2 PreferredSize();
    /// How many times the text has been rasterised (the cache at work).
    int RasterizeCount() const { return _rasterizeCount; }
    TextureId CachedTexture() const { return _texture; }

    void Draw(UiDrawContext& ctx) override;

protected:
    void OnDestroy() override;

private:
    struct CacheKey {
        std::string text;
        int pixelSize = 0;
        int wrapWidth = 0;
        int boxHeight = 0;
        float lineSpacing = 1;
        bool rich = true, bold = false, bestFit = false;
        int minSize = 0, maxSize = 0;
        TextAnchor alignment{};
        float r = 0, g = 0, b = 0;
        const ITextRasterizer* rasterizer = nullptr;
        const IRenderDevice* device = nullptr;
        bool operator==(const CacheKey&) const = default;
    };
    TextLayoutParams Params(int pixelSize, float maxWidth) const;
    int ResolvedPixelSize(float pixelScale, Vec2 boxPx, ITextRasterizer& r) const;
    void ReleaseTexture();

    std::string _text;
    int _fontSize = 24;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _wrap = true;
    bool _bestFit = false;
    int _minSize = 10, _maxSize = 40;
    float _lineSpacing = 1;
    bool _richText = true;
    bool _bold = false;

    CacheKey _key;
    TextureId _texture;
    Vec2 _textureSize{};
    IRenderDevice* _device = nullptr;
    uint64_t _generation = 0;  // of _device when the texture was made
    int _rasterizeCount = 0;
    bool _cacheValid = false;
};

}  // namespace sg::platform
