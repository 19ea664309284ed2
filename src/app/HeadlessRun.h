// What the headless runners (plain, measured and autoplay) share: the frame count, the error
// line, the early screenshot check and making the program.
#pragma once

#include <memory>
#include <string>

#include "app/Options.h"
#include "app/Platform.h"
#include "platform/render/RenderDevice.h"

namespace sg::app {

/// The headless runs step a fixed 1/60 s.
inline constexpr int kHeadlessFramesPerSecond = 60;
inline constexpr float kHeadlessStep = 1.f / kHeadlessFramesPerSecond;

/// Frames a headless run steps: --frames, else --seconds at the fixed step (at least one), else
/// ten seconds' worth.
int HeadlessFrames(const Options& options);

/// One "sporeguard: <text>" line on stderr.
void ErrorLine(const std::string& text);

/// Why the screenshot `path` could not be written, for the error line.
std::string ScreenshotProblem(const std::string& path);

/// False, after saying so on stderr, when --screenshot names a file in a folder that does not
/// exist: better found out now than after a long run.
bool ScreenshotFolderExists(const Options& options);

/// The devices of a headless run: a null screen that draws nothing, and, when --screenshot asks
/// for a picture, an offscreen software screen the last frame is drawn on. They must outlive the
/// program: pictures and texts give their textures back when the world goes.
struct HeadlessDevices {
    std::unique_ptr<platform::IRenderDevice> screen;
    std::unique_ptr<platform::IRenderDevice> shot;
    /// What the program is made over (the null screen, real glyphs only for a screenshot).
    PlatformDevices devices;
};

/// The devices for `width` x `height`; false, after saying why on stderr, when the screenshot's
/// folder does not exist or no offscreen screen can be made.
bool MakeHeadlessDevices(const Options& options, int width, int height, HeadlessDevices& out);

/// The program over `devices`; null, after saying why on stderr, when it cannot be made.
std::unique_ptr<Platform> CreatePlatformOrReport(const Options& options, PlatformDevices devices);

}  // namespace sg::app
