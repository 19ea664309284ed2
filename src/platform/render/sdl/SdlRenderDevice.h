// Render device on an SDL_Renderer (a window's, or a software renderer on a surface).
// Consecutive quads with the same texture and blend mode are sent as one SDL_RenderGeometry
// call; LastFrameDrawCalls counts those calls. On SDL's software renderer the device draws the
// frame with its own SoftwareRasterizer instead (many times faster for rotated and scaled
// pictures), straight into the window's own surface (or the pixels of a streaming texture that SDL
// then shows, when the surface is of another format); draw calls are
// counted the same way. No SDL header here: the SDL types are opaque.
// Drawing reuses its vertex and index buffers, so a frame allocates nothing once they have
// grown to the busiest frame's size.
#pragma once

#include <memory>

#include "platform/render/RenderDevice.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace sg::platform {

class SdlRenderDevice : public IRenderDevice {
public:
    /// Draws with `renderer`, which the caller keeps alive longer than this device.
    explicit SdlRenderDevice(SDL_Renderer* renderer);
    ~SdlRenderDevice() override;

    int Width() const override;
    int Height() const override;

    TextureId CreateTexture(int width, int height, const uint8_t* rgba) override;
    TextureId CreateTextureFromSvg(std::string_view svg, int width, int height) override;
    TextureId CreateSilhouetteFromSvg(std::string_view svg, int width, int height) override;
    void DestroyTexture(TextureId texture) override;
    Vec2 TextureSize(TextureId texture) const override;

    void BeginFrame(Color clear) override;
    void Draw(const Quad& quad) override;
    void SetClip(const Rect& clip) override;
    void EndFrame() override;

    int LastFrameDrawCalls() const override;
    int LastFrameQuads() const override;
    std::optional<FrameCost> LastFrameCost() const override;
    uint64_t Generation() const override;

    /// The renderer lost its textures (SDL_RENDER_DEVICE_RESET; an SDL event watch calls
    /// this): every texture is freed and the generation goes up, so owners make theirs again.
    void NotifyDeviceReset();

protected:
    SDL_Renderer* Renderer() const;
    /// Whether EndFrame presents (a window) or only flushes (an offscreen surface).
    void SetPresents(bool presents);
    /// The surface a software renderer draws on, when it is in the frame's 0xAARRGGBB format:
    /// the frame is then drawn straight into it instead of through a texture copy.
    void DrawInto(SDL_Surface* surface);
    /// Frees every texture; a subclass that owns the renderer calls it before freeing that.
    void ReleaseTextures();

private:
    /// Software renderer: draws the recorded quads and copies the finished frame to SDL.
    void ShowRasterizedFrame();

    struct State;
    std::unique_ptr<State> _s;
};

}  // namespace sg::platform
