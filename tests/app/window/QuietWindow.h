// A window as the session sees it, for tests that drive the real window loop with SDL events:
// drawing goes to the device it is given (usually the headless one), and it never shows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/render/IWindow.h"

namespace sg::app::test {

class QuietWindow : public platform::IWindow {
public:
    QuietWindow(platform::IRenderDevice& device, int width, int height)
        : _device(device), _width(width), _height(height) {}
    platform::IRenderDevice& Device() override { return _device; }
    int Width() const override { return _width; }
    int Height() const override { return _height; }
    std::string Title() const override { return "Sporeguard"; }
    void SetTitle(std::string_view) override {}
    bool IsFullscreen() const override { return _fullscreen; }
    void SetFullscreen(bool fullscreen) override { _fullscreen = fullscreen; }
    std::uint32_t WindowId() const override { return 0; }

private:
    platform::IRenderDevice& _device;
    int _width;
    int _height;
    bool _fullscreen = false;
};

}  // namespace sg::app::test
