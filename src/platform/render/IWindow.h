// A desktop window with its render device: size, title and fullscreen. Made by
// CreateSdlWindow (RenderBackends.h) only when a display exists.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/render/RenderDevice.h"

namespace sg::platform {

/// How a window draws. Auto takes the graphics driver's renderer unless that driver draws on
/// the CPU itself (Mesa's llvmpipe and the like, under Xvfb or on machines without a GPU
/// driver), where the game's own software rasteriser is several times faster; Software and Gpu
/// decide it either way. SDL_RENDER_DRIVER, when set, still names SDL's renderer.
enum class RendererChoice { Auto, Software, Gpu };

struct WindowOptions {
    std::string title = "Sporeguard";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;  // desktop fullscreen (no mode change)
    bool vsync = true;
    RendererChoice renderer = RendererChoice::Auto;
};

class IWindow {
public:
    virtual ~IWindow() = default;
    /// The device that draws into the window; its size is the drawable size in pixels.
    virtual IRenderDevice& Device() = 0;
    /// Window size in screen coordinates (the space of pointer events).
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual std::string Title() const = 0;
    virtual void SetTitle(std::string_view title) = 0;
    virtual bool IsFullscreen() const = 0;
    virtual void SetFullscreen(bool fullscreen) = 0;
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
    /// Identifier the event backend matches window events against.
    virtual uint32_t WindowId() const = 0;
};

}  // namespace sg::platform
