// What the headless runners share.
#include "app/HeadlessRun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/render/RenderBackends.h"
#include "platform/ui/sdl/SdlTextRasterizer.h"

namespace sg::app {

namespace {

// Gives the headless runners their frame count, their error line, their devices and the program
// itself. Things that can go wrong before a run are reported on stderr here, so a caller only has
// to stop on false or null. MakeHeadlessDevices comes before CreatePlatformOrReport, which takes
// the PlatformDevices it filled in, while the screens stay with the caller.
constexpr int kDefaultHeadlessFrames = 600;

}  // namespace

int HeadlessFrames(const Options& options) {
    if (options.frames) return *options.frames;
    if (options.seconds) {
        // In 64 bits and clamped: the option's range keeps this inside an int, but the frame
        // count of a long run must never wrap into a one-frame run.
        const long long frames = std::llround(*options.seconds * kHeadlessFramesPerSecond);
        // 2.5 s gives 150 frames; 0.001 s gives 0.06, rounds to 0 and is raised to one frame.
        return static_cast<int>(std::clamp<long long>(frames, 1, kMaxFrames));
    }
    return kDefaultHeadlessFrames;
}

void ErrorLine(const std::string& text) {
    std::fprintf(stderr, "sporeguard: %s\n", text.c_str());
}

// Looks for the reason after the fact, from the folder to the path itself; the last answer is what
// remains when neither explains it.
std::string ScreenshotProblem(const std::string& path) {
    namespace fs = std::filesystem;
    // The error_code overloads make a failed lookup answer false instead of throwing.
    std::error_code ec;
    // A bare file name has an empty parent; made absolute first, it gets the working directory.
    const fs::path parent = fs::absolute(path, ec).parent_path();
    if (!fs::is_directory(parent, ec)) return "its folder " + parent.string() + " does not exist";
    if (fs::is_directory(path, ec)) return "it is a directory";
    return "the file could not be written";
}

bool ScreenshotFolderExists(const Options& options) {
    if (options.screenshot.empty()) return true;
    std::error_code ec;
    const auto folder = std::filesystem::absolute(options.screenshot, ec).parent_path();
    if (std::filesystem::is_directory(folder, ec)) return true;
    ErrorLine("cannot write the screenshot " + options.screenshot + ": " +
              ScreenshotProblem(options.screenshot));
    return false;
}

bool MakeHeadlessDevices(const Options& options, int width, int height, HeadlessDevices& out) {
    out.screen = platform::CreateNullRenderDevice(width, height);
    // A plain pointer into out.screen, so the screen must live as long as these devices are used.
    out.devices.render = out.screen.get();
    if (!ScreenshotFolderExists(options)) return false;
    // Without a screenshot, out.shot and the text device stay unset.
    if (options.screenshot.empty()) return true;
    out.shot = platform::CreateSoftwareRenderDevice(width, height);
    if (!out.shot) {
        ErrorLine("cannot make an offscreen picture of " + std::to_string(width) + "x" +
                  std::to_string(height) + " for the screenshot");
        return false;
    }
    // Real glyphs only matter when something is drawn for real.
    out.devices.text = platform::CreateSdlTextRasterizer();
    return true;
}

// The devices are moved into the program, so the caller's own copy is spent if it was moved in.
std::unique_ptr<Platform> CreatePlatformOrReport(const Options& options, PlatformDevices devices) {
    std::string error;
    auto game = Platform::Create(options, std::move(devices), error);
    if (!game) ErrorLine(error);
    return game;
}

}  // namespace sg::app
