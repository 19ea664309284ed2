// A desktop window with an SDL renderer: resizable, desktop fullscreen, vsync. Construct it
// only when a display exists (CreateSdlWindow checks).
#pragma once

#include <memory>
#include <string>

#include "platform/render/IWindow.h"

struct SDL_Window;
struct SDL_Renderer;

namespace sg::platform {

class SdlRenderDevice;

class SdlWindow : public IWindow {
public:
    /// Throws std::runtime_error when SDL cannot open the window.
    explicit SdlWindow(const WindowOptions& options);
    ~SdlWindow() override;

    IRenderDevice& Device() override;
    int Width() const override;
    int Height() const override;
    std::string Title() const override;
    void SetTitle(std::string_view title) override;
    bool IsFullscreen() const override;
    void SetFullscreen(bool fullscreen) override;
    uint32_t WindowId() const override;

private:
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SdlRenderDevice> _device;
};

}  // namespace sg::platform
