// Window creation, fullscreen and the display check.
#include "platform/render/sdl/SdlWindow.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/render/RenderBackends.h"
#include "platform/render/sdl/SdlRenderDevice.h"

namespace sg::platform {

namespace {
// Opens a desktop window with its SDL renderer and render device, or reports why it cannot.
// CreateSdlWindow asks DisplayAvailable first, then constructs the window and turns a thrown
// exception into an error text and a null result. Construction goes from video subsystem to
// window, renderer and device; a failed window or renderer undoes the steps before it, and the
// destructor walks the same chain backwards.
bool IsHeadlessDriver(const char* name) {
    if (!name) return false;
    const std::string_view n(name);
    return n == "dummy" || n == "offscreen" || n == "evdev";
}
}  // namespace

// `why` may be null and is written only when the result is false.
bool DisplayAvailable(std::string* why) {
    auto fail = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    if (IsHeadlessDriver(std::getenv("SDL_VIDEODRIVER")))
        return fail(std::string("no display: SDL_VIDEODRIVER is ") +
                    std::getenv("SDL_VIDEODRIVER"));
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(std::string("no display: ") + SDL_GetError());
    // The driver and the display count are read before the quit below, while the subsystem is
    // surely up.
    const bool headless = IsHeadlessDriver(SDL_GetCurrentVideoDriver());
    const int displays = SDL_GetNumVideoDisplays();
    // SDL counts subsystem starts, so this undoes only the one above and video already in use
    // elsewhere stays up.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (headless) return fail("no display: only a headless video driver is available");
    if (displays < 1) return fail("no display: no video display was found");
    return true;
}

namespace {
/// SDL backs a software renderer's window surface with a GPU texture by default, which on a
/// machine without a GPU means a second, GL-emulated copy of every frame; the software renderer
/// is used exactly there, so its surface goes to the display as a plain image instead (an
/// SDL_FRAMEBUFFER_ACCELERATION environment variable still decides).
void UsePlainWindowSurface() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

/// Whether an OpenGL renderer's driver rasterises on the CPU: Mesa's llvmpipe, softpipe and
/// swrast, and the software fallbacks of other vendors. The renderer's context is current right
/// after SDL_CreateRenderer, so its GL_RENDERER string can be asked for.
bool DrawsOnCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
    const std::string_view name(info.name);
    if (name.rfind("opengl", 0) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned GL_RENDERER_STRING = 0x1F01;
    auto glGetString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!glGetString) return false;
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_RENDERER_STRING));
    return text && IsSoftwareGlRenderer(text);
}
}  // namespace

bool IsSoftwareGlRenderer(std::string_view glRenderer) {
    std::string lower(glRenderer);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (std::string_view mark : {"llvmpipe", "softpipe", "swrast", "software rasterizer",
                                  "software renderer", "swiftshader", "basic render"})
        if (lower.find(mark) != std::string::npos) return true;
    return false;
}

SdlWindow::SdlWindow(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("video: ") + SDL_GetError());
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!_window) {
        const std::string err = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("window: " + err);
    }
    SDL_SetWindowMinimumSize(_window, 320, 180);
    Uint32 rflags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool driverNamed = driver && *driver;
    const bool software = (driverNamed && SDL_strcasecmp(driver, "software") == 0) ||
                          (!driverNamed && options.renderer == RendererChoice::Software);
    if (software) {
        UsePlainWindowSurface();
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    } else {
        _renderer = SDL_CreateRenderer(_window, -1, rflags);
        if (_renderer && !driverNamed && options.renderer == RendererChoice::Auto &&
            DrawsOnCpu(_renderer)) {
            // GL emulated on the CPU draws the same pictures several times slower than the
            // game's own rasteriser does.
            SDL_DestroyRenderer(_renderer);
            _renderer = nullptr;
        }
    }
    if (!_renderer) {
        UsePlainWindowSurface();
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!_renderer) {
        const std::string err = SDL_GetError();
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("renderer: " + err);
    }
    _device = std::make_unique<SdlRenderDevice>(_renderer);
}

SdlWindow::~SdlWindow() {
    _device.reset();  // textures before their renderer
    SDL_DestroyRenderer(_renderer);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

IRenderDevice& SdlWindow::Device() {
    return *_device;
}

int SdlWindow::Width() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return w;
}

int SdlWindow::Height() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return h;
}

std::string SdlWindow::Title() const {
    return SDL_GetWindowTitle(_window);
}

void SdlWindow::SetTitle(std::string_view title) {
    // A string_view need not end in a null character, so SDL gets a terminated copy that lives
    // until the call returns.
    SDL_SetWindowTitle(_window, std::string(title).c_str());
}

bool SdlWindow::IsFullscreen() const {
    // The desktop flag is 0x1001 and includes the plain fullscreen bit 0x1, so the whole mask is
    // compared: exclusive fullscreen gives 0x1 and counts as false.
    return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
           SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlWindow::SetFullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

uint32_t SdlWindow::WindowId() const {
    return SDL_GetWindowID(_window);
}

std::unique_ptr<IWindow> CreateSdlWindow(const WindowOptions& options, std::string* error) {
    std::string why;
    if (!DisplayAvailable(&why)) {
        if (error) *error = why;
        return nullptr;
    }
    try {
        return std::make_unique<SdlWindow>(options);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    }
}

}  // namespace sg::platform
