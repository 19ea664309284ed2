// The headless render device: knows texture sizes, draws nothing, counts and keeps the quads
// of the last frame so tests can see what would have been drawn (or, for headless runs, asks
// the renderer to skip frames altogether).
#pragma once

#include <unordered_map>
#include <vector>

#include "platform/render/RenderDevice.h"

namespace sg::platform {

class NullRenderDevice : public IRenderDevice {
public:
    explicit NullRenderDevice(int width = 1920, int height = 1080) : _w(width), _h(height) {}

    int Width() const override { return _w; }
    int Height() const override { return _h; }
    void Resize(int width, int height) {
        _w = width;
        _h = height;
    }

    TextureId CreateTexture(int width, int height, const uint8_t* rgba) override;
    TextureId CreateTextureFromSvg(std::string_view svg, int width, int height) override;
    void DestroyTexture(TextureId texture) override { _sizes.erase(texture.id); }
    Vec2 TextureSize(TextureId texture) const override;
    int TextureCount() const { return static_cast<int>(_sizes.size()); }

    void BeginFrame(Color clear) override;
    void Draw(const Quad& quad) override;
    void SetClip(const Rect& clip) override { _clip = clip; }
    void EndFrame() override;

    int LastFrameQuads() const override { return _lastCount; }
    /// Quads of the last finished frame, in draw order (kept only while recording is on).
    const std::vector<Quad>& LastFrame() const { return _last; }
    /// Keeping quads costs a copy per draw; benchmarks switch it off.
    void SetRecording(bool on) { _recording = on; }
    /// Off: the renderer skips every frame (nothing counted, nothing kept). Headless runs use
    /// it, since they only picture a frame on a device of their own when a screenshot is due.
    void SetShowsFrames(bool on) { _showsFrames = on; }
    bool ShowsFrames() const override { return _showsFrames; }

    uint64_t Generation() const override { return _generation; }
    /// Acts out a graphics driver reset: every texture is gone and the generation goes up.
    void LoseTextures() {
        _sizes.clear();
        ++_generation;
    }

private:
    TextureId Add(int w, int h);

    int _w, _h;
    uint32_t _next = 1;
    std::unordered_map<uint32_t, Vec2> _sizes;
    std::vector<Quad> _current, _last;
    int _count = 0, _lastCount = 0;
    Rect _clip{};
    bool _recording = true;
    bool _showsFrames = true;
    uint64_t _generation = 0;
};

}  // namespace sg::platform
