// Factories of the render backends, free of SDL types so the app and tests need no SDL
// headers.
//
//   CreateSdlWindow            a resizable window with an accelerated, vsynced renderer (SDL's
//                              software renderer, drawn by the game's rasteriser, when the GPU
//                              driver is itself a software one or none works; see
//                              RendererChoice); nullptr without a display
//   CreateSoftwareRenderDevice an offscreen surface drawn by SDL's software renderer; needs no
//                              display and no video subsystem, keeps pixels for SavePng/ReadPixels
//   CreateNullRenderDevice     draws nothing and asks the renderer to skip its frames (headless
//                              runs: sizes for layout and input, no picture)
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/render/IWindow.h"
#include "platform/render/Image.h"
#include "platform/render/RenderDevice.h"

namespace sg::platform {

/// Whether a real display can be used (not SDL's "dummy" or "offscreen" driver). `why` gets
/// a one-line reason when not.
bool DisplayAvailable(std::string* why = nullptr);
/// nullptr (with the reason in `error`) when there is no display or the window fails.
std::unique_ptr<IWindow> CreateSdlWindow(const WindowOptions& options,
                                         std::string* error = nullptr);
/// Whether an OpenGL GL_RENDERER string names a driver that rasterises on the CPU.
bool IsSoftwareGlRenderer(std::string_view glRenderer);
/// nullptr for a non-positive size or when SDL cannot make the surface.
std::unique_ptr<IRenderDevice> CreateSoftwareRenderDevice(int width, int height);
std::unique_ptr<IRenderDevice> CreateNullRenderDevice(int width = 1920, int height = 1080);

/// Decodes a PNG file into RGBA8; false when it cannot be read.
bool LoadPngFile(const std::string& path, Image& out);

}  // namespace sg::platform
