// Headless render device.
#include "platform/render/NullRenderDevice.h"

#include "platform/render/RenderBackends.h"
#include "platform/render/SvgInfo.h"

namespace sg::platform {

// Keeps texture sizes and counts quads instead of drawing. Both create calls end in Add, which
// gives out increasing ids and returns an empty one for a size that isn't positive. Draw fills the
// current frame, and EndFrame turns it into the last frame that callers read.
TextureId NullRenderDevice::Add(int w, int h) {
    if (w <= 0 || h <= 0) return {};
    const TextureId id{_next++};
    _sizes[id.id] = {static_cast<float>(w), static_cast<float>(h)};
    return id;
}

TextureId NullRenderDevice::CreateTexture(int width, int height, const uint8_t* rgba) {
    return rgba ? Add(width, height) : TextureId{};
}

TextureId NullRenderDevice::CreateTextureFromSvg(std::string_view svg, int width, int height) {
    // The text is parsed only to reject an unreadable SVG; the size comes from the arguments.
    return ParseSvgInfo(svg) ? Add(width, height) : TextureId{};
}

Vec2 NullRenderDevice::TextureSize(TextureId texture) const {
    auto it = _sizes.find(texture.id);
    return it == _sizes.end() ? Vec2{} : it->second;
}

void NullRenderDevice::BeginFrame(Color) {
    _current.clear();
    _count = 0;
}

void NullRenderDevice::Draw(const Quad& quad) {
    // Like a real device: a texture that is gone draws nothing.
    if (quad.texture && !_sizes.count(quad.texture.id)) return;
    // Counted even with recording off, so LastFrameQuads still works then.
    ++_count;
    if (_recording) _current.push_back(quad);
}

void NullRenderDevice::EndFrame() {
    // Swapping reuses both buffers; the old quads now in _current are cleared by the next
    // BeginFrame.
    _last.swap(_current);
    if (!_recording) _last.clear();
    _lastCount = _count;
}

}  // namespace sg::platform

namespace sg::platform {

std::unique_ptr<IRenderDevice> CreateNullRenderDevice(int width, int height) {
    auto device = std::make_unique<NullRenderDevice>(width, height);
    device->SetShowsFrames(false);
    return device;
}

}  // namespace sg::platform
