// Offscreen software rendering, PNG output and PNG decoding.
#include "platform/render/sdl/SoftwareRenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/render/RenderBackends.h"

namespace sg::platform {

SoftwareRenderDevice::SoftwareRenderDevice(SDL_Surface* surface, SDL_Renderer* renderer)
    : SdlRenderDevice(renderer), _surface(surface), _renderer(renderer) {
    SetPresents(false);
    DrawInto(surface);
}

SoftwareRenderDevice::~SoftwareRenderDevice() {
    // Textures belong to the renderer, so they go before it.
    ReleaseTextures();
    // The renderer draws into the surface, so it has to go while the surface still exists.
    SDL_DestroyRenderer(_renderer);
    SDL_FreeSurface(_surface);
}

bool SoftwareRenderDevice::SavePng(const std::string& path) {
    return IMG_SavePNG(_surface, path.c_str()) == 0;
}

bool SoftwareRenderDevice::ReadPixels(std::vector<uint8_t>& rgba) {
    const int w = _surface->w, h = _surface->h;
    rgba.resize(static_cast<size_t>(w) * h * 4);
    // Frames stay in the rasteriser's own format; only a reader pays for the byte order.
    return SDL_ConvertPixels(w, h, _surface->format->format, _surface->pixels, _surface->pitch,
                             SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0;
}

}  // namespace sg::platform

namespace sg::platform {

std::unique_ptr<IRenderDevice> CreateSoftwareRenderDevice(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    // The rasteriser's own pixel format, so frames are drawn into the surface as they are.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::make_unique<SoftwareRenderDevice>(surface, renderer);
}

bool LoadPngFile(const std::string& path, Image& out) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return false;
    // A file may decode to a palette, RGB or another layout; converting first is what makes the
    // four bytes a pixel below hold. A 3 x 2 picture then fills 24 bytes, with its second row at
    // byte 12.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return false;
    out.width = s->w;
    out.height = s->h;
    out.rgba.resize(static_cast<size_t>(s->w) * s->h * 4);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&out.rgba[static_cast<size_t>(y) * s->w * 4],
                    static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                    static_cast<size_t>(s->w) * 4);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}

}  // namespace sg::platform
