// Window and headless runners.
#include "app/Runners.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "app/Autoplay.h"
#include "app/HeadlessRun.h"
#include "app/Platform.h"
#include "app/StressRun.h"
#include "app/Termination.h"
#include "app/WindowSession.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/sdl/SdlMixerBackend.h"
#include "platform/input/Input.h"
#include "platform/input/sdl/SdlInputBackend.h"
#include "platform/render/RenderBackends.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/sdl/SdlTextRasterizer.h"
#include "units/hero/KeyboardInput.h"

namespace sg::app {

using sg::InputBinding;
using sg::KeyboardInput;

namespace {

// Without vsync (software renderers) the loop still leaves the other programs some time.
constexpr double kMinFrameSeconds = 1.0 / 240.0;
// The demo strike: a key press every kDemoStrikeEvery frames, the last one kDemoStrikeLead
// frames before the end, which is when the swing (or the shot) has just come out.
constexpr int kDemoStrikeEvery = 30;
constexpr int kDemoStrikeLead = 8;
// The ability goes off once, in the step that has 60 more after it, so a run of 60 frames or fewer
// never shows it. Strikes fall at 68 and 38 frames left, so the two presses never share a frame.
constexpr int kDemoAbilityLead = 60;

}  // namespace

// Counts back from the end rather than forward from the start, so the last strike lands at the
// same distance from the final picture whatever the run length. Presses come at 8, 38, 68, 98 and
// so on frames left; a run of 8 frames or fewer has none.
void PressDemoAttack(platform::InputSystem& input, int framesLeft) {
    if (framesLeft < kDemoStrikeLead || (framesLeft - kDemoStrikeLead) % kDemoStrikeEvery != 0)
        return;
    // Looked up on each strike, and a strike is dropped without a word while no instance exists.
    const KeyboardInput* keys = KeyboardInput::Instance();
    if (!keys) return;
    // Indexed backwards in time: 8 frames left gives slot 0 (Attack2), 38 gives Attack1, 68
    // Attack4, 98 Attack3, and 128 is Attack2 again. The strike nearest the screenshot is
    // therefore Attack2 for every run length.
    const InputBinding* order[4] = {&keys->Attack2(), &keys->Attack1(), &keys->Attack4(),
                                    &keys->Attack3()};
    const InputBinding& binding = *order[((framesLeft - kDemoStrikeLead) / kDemoStrikeEvery) % 4];
    // An attack with no key bound loses its turn; no other attack takes its place.
    if (!binding.keys.empty()) input.PressKey(binding.keys.front());
}

void PressDemoAbility(platform::InputSystem& input, int framesLeft) {
    if (framesLeft != kDemoAbilityLead) return;
    const KeyboardInput* keys = KeyboardInput::Instance();
    if (keys && !keys->ActiveAbility_1().keys.empty())
        input.PressKey(keys->ActiveAbility_1().keys.front());
}

int RunHeadless(const Options& options) {
    // Autoplay is tested first, so it wins when a frame report is asked for as well.
    if (options.autoplay) return RunAutoplay(options);
    if (options.frameReport) return RunHeadlessMeasured(options);
    const int frames = HeadlessFrames(options);
    const int width = options.width.value_or(platform::RenderSystem::kReferenceWidth);
    const int height = options.height.value_or(platform::RenderSystem::kReferenceHeight);

    // Declared before the game so that it is destroyed after it: the platform does not own its
    // render device, which must outlive it.
    HeadlessDevices headless;
    if (!MakeHeadlessDevices(options, width, height, headless)) return 1;
    const std::unique_ptr<platform::IRenderDevice>& shotDevice = headless.shot;
    auto game = CreatePlatformOrReport(options, std::move(headless.devices));
    if (!game) return 1;
    CatchTerminationRequests();
    game->Start();
    auto& world = game->GetWorld();
    // Runs frames - 1 steps and leaves the last for after the loop; with 10 frames, framesLeft
    // goes from 9 down to 1. A termination request only cuts the loop short, so the final step,
    // the screenshot and the platform's closing save still happen.
    for (int i = 1; i < frames && !TerminationRequested(); ++i) {
        if (options.demoAttack) PressDemoAttack(game->Input(), frames - i);
        if (options.demoAbility) PressDemoAbility(game->Input(), frames - i);
        world.Step(kHeadlessStep);
    }
    // The screenshot device is put in just for the last step, so only that frame is drawn into the
    // picture.
    if (shotDevice) game->Render().SetDevice(shotDevice.get());
    world.Step(kHeadlessStep);

    if (shotDevice && !shotDevice->SavePng(options.screenshot)) {
        ErrorLine("cannot write the screenshot " + options.screenshot + ": " +
                  ScreenshotProblem(options.screenshot));
        return 1;
    }
    return 0;
}

int RunWindowed(const Options& options) {
    platform::WindowOptions windowOptions;
    windowOptions.width = options.width.value_or(windowOptions.width);
    windowOptions.height = options.height.value_or(windowOptions.height);
    windowOptions.fullscreen = options.fullscreen;
    // A measured run shows what a frame costs, not the display's refresh rate.
    windowOptions.vsync = !options.frameReport;
    windowOptions.renderer = options.renderer == "software" ? platform::RendererChoice::Software
                             : options.renderer == "gpu"    ? platform::RendererChoice::Gpu
                                                            : platform::RendererChoice::Auto;
    std::string why;
    auto window = platform::CreateSdlWindow(windowOptions, &why);
    if (!window) {
        // A reason that already starts with "no display" reads well alone; others get the window
        // prefix.
        if (why.rfind("no display", 0) != 0) why = "cannot open a window (" + why + ")";
        ErrorLine(why + "; running the headless demo instead");
        return RunHeadless(options);
    }

    PlatformDevices devices;
    devices.render = &window->Device();
    std::string audioError;
    devices.audio = platform::CreateSdlMixerBackend({}, &audioError);
    if (!devices.audio) ErrorLine("no sound: " + audioError);
    devices.text = platform::CreateSdlTextRasterizer();

    // A played game varies from launch to launch unless a seed is asked for; headless runs keep
    // the fixed default so they repeat.
    Options windowed = options;
    // Two 32-bit draws fill the high and low halves of the seed. It must be set before
    // Platform::Create, which builds the world from it.
    if (!options.seedGiven)
        windowed.seed = (uint64_t{std::random_device{}()} << 32) ^ std::random_device{}();
    std::string error;
    auto game = Platform::Create(windowed, std::move(devices), error);
    if (!game) {
        ErrorLine(error);
        return 1;
    }

    platform::SdlInputOptions inputOptions;
    // Asks the window for its size on each call, so a resize is followed. The window is declared
    // earlier and so outlives the input backend holding this reference.
    inputOptions.screenSize = [&window] {
        return platform::Vec2{static_cast<float>(window->Width()),
                              static_cast<float>(window->Height())};
    };
    auto inputBackend = platform::CreateSdlInputBackend(std::move(inputOptions));
    WindowSession session(*game, *window, *inputBackend);
    StressRun stress(options);
    stress.Begin(*game);

    game->Start();
    using Clock = std::chrono::steady_clock;
    const auto startTime = Clock::now();
    auto last = startTime;
    for (int frame = 1;; ++frame) {
        stress.BeforeFrame(*game);
        const auto now = Clock::now();
        stress.FrameStarts();
        // The time step runs from the start of one frame to the start of the next, sleep included;
        // the first is close to zero.
        const bool goOn = session.Frame(std::chrono::duration<float>(now - last).count());
        stress.FrameEnds(&window->Device());
        last = now;
        if (!goOn) break;
        if (options.frames && frame >= *options.frames) break;
        // Wall-clock time counted from after Start(), and tested after the frame, so at least one
        // frame runs.
        if (options.seconds &&
            std::chrono::duration<double>(Clock::now() - startTime).count() >= *options.seconds)
            break;
        const auto spent = std::chrono::duration<double>(Clock::now() - now).count();
        // A frame that took 1 ms sleeps about 3.2 ms to fill 1/240 s. An active stress run skips
        // the sleep.
        if (spent < kMinFrameSeconds && !stress.Active())
            std::this_thread::sleep_for(std::chrono::duration<double>(kMinFrameSeconds - spent));
    }
    stress.End(*game);
    stress.Report(window->Device().Width(), window->Device().Height(),
                  WindowRendererName(window->WindowId()));
    return 0;
}

}  // namespace sg::app
