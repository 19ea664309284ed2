// Offscreen render device: SDL's software renderer drawing into a surface in memory. Works
// without a display and without the SDL video subsystem (screenshots of headless runs, tests).
#pragma once

#include "platform/render/sdl/SdlRenderDevice.h"

struct SDL_Surface;

namespace sg::platform {

class SoftwareRenderDevice : public SdlRenderDevice {
public:
    /// Use CreateSoftwareRenderDevice, which checks that SDL could make the surface.
    SoftwareRenderDevice(SDL_Surface* surface, SDL_Renderer* renderer);
    ~SoftwareRenderDevice() override;

    bool SavePng(const std::string& path) override;
    bool ReadPixels(std::vector<uint8_t>& rgba) override;

private:
    SDL_Surface* _surface;
    SDL_Renderer* _renderer;
};

}  // namespace sg::platform
