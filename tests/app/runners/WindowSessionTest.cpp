// The window runner's frame without a display: F11, focus loss as the application pause, quit,
// and the clamped frame time.
#include <gtest/gtest.h>

#include "app/Platform.h"
#include "app/TempDir.h"
#include "app/WindowSession.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/RenderBackends.h"
#include "platform/services/ads/HouseAdMediation.h"

using namespace sg::app;
using namespace sg::platform;
using sg::app::test::TempDir;

namespace {

/// A window that only remembers its fullscreen state.
class FakeWindow : public IWindow {
public:
    // Plays a window session one frame at a time, with a fake window and scripted input in place
    // of a display. The fixture creates the game on the window's null render device, starts it,
    // and then ties script and session to it. Script events are set for frame numbers, so a test
    // counts its calls to Frame to know which have arrived. The results are read from the window's
    // fullscreen flag, from the game's pause state and clock, and from the list of pause changes.
    IRenderDevice& Device() override { return *_device; }
    int Width() const override { return 1280; }
    int Height() const override { return 720; }
    std::string Title() const override { return "Sporeguard"; }
    void SetTitle(std::string_view) override {}
    bool IsFullscreen() const override { return fullscreen; }
    void SetFullscreen(bool on) override { fullscreen = on; }
    uint32_t WindowId() const override { return 1; }

    bool fullscreen = false;

private:
    // The same size as Width() and Height() report. It is made together with the window, so
    // Device() has something to return from the start.
    std::unique_ptr<IRenderDevice> _device = CreateNullRenderDevice(1280, 720);
};

class WindowSessionTest : public ::testing::Test {
protected:
    WindowSessionTest() {
        Options options;
        options.dataDir = data.Path().string();
        PlatformDevices devices;
        // Only a pointer is handed over; the device still belongs to the window, which therefore
        // has to outlive the game.
        devices.render = &window.Device();
        std::string error;
        game = Platform::Create(options, std::move(devices), error);
        EXPECT_NE(game, nullptr) << error;
        game->Start();
        script = std::make_unique<ScriptedInput>(game->GetWorld());
        session = std::make_unique<WindowSession>(*game, window, *script);
        // Added after Start, so the list holds the changes from then on, in the order they came.
        game->ApplicationPauseChanged.Add(this, nullptr, [this](bool p) { pauses.push_back(p); });
    }

    // The order of these members matters: they are destroyed from the bottom up, so session goes
    // before the script, window and game it was given, and game goes before the window whose
    // device it uses.
    TempDir data;
    FakeWindow window;
    std::unique_ptr<Platform> game;
    std::unique_ptr<ScriptedInput> script;
    std::unique_ptr<WindowSession> session;
    std::vector<bool> pauses;
};

TEST_F(WindowSessionTest, F11TogglesFullscreenAndFocusLossPausesTheApplication) {
    // An event set for frame n has taken effect when the nth call to Frame returns. Two calls
    // bring the first F11, the fourth the second, the sixth the loss of focus and the eighth its
    // return.
    script->AtFrame(2).PressKey(Key::F11);
    script->AtFrame(4).PressKey(Key::F11);
    script->AtFrame(6).Focus(false);
    script->AtFrame(8).Focus(true);

    EXPECT_TRUE(session->Frame(1 / 60.f));
    EXPECT_TRUE(session->Frame(1 / 60.f));
    EXPECT_TRUE(window.fullscreen);
    session->Frame(1 / 60.f);
    EXPECT_TRUE(window.fullscreen) << "held or released, F11 toggles once per press";
    session->Frame(1 / 60.f);
    EXPECT_FALSE(window.fullscreen);

    session->Frame(1 / 60.f);
    session->Frame(1 / 60.f);
    EXPECT_TRUE(game->ApplicationPaused());
    EXPECT_TRUE(game->Audio().Paused());
    // The pointer is used again after the focus comes back, so it is checked once here.
    auto* ads = game->GetWorld().FindSystem<HouseAdMediation>();
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(ads->ApplicationPaused()) << "the pause reaches the ad provider";
    session->Frame(1 / 60.f);
    session->Frame(1 / 60.f);
    EXPECT_FALSE(game->ApplicationPaused());
    EXPECT_FALSE(game->Audio().Paused());
    EXPECT_FALSE(ads->ApplicationPaused());
    // One entry for each change: the seventh frame, spent wholly in the pause, adds none.
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
}

TEST_F(WindowSessionTest, QuitEndsTheSessionAndLongFramesAreClamped) {
    const double before = game->GetWorld().GetTime().realTime;
    EXPECT_TRUE(session->Frame(5.f));  // a stall (a dragged window, a debugger) ...
    EXPECT_NEAR(game->GetWorld().GetTime().realTime - before, kMaxFrameTime, 1e-6);
    // A negative time adds nothing. Since before is not read again, the expected total stays at
    // the single kMaxFrameTime from the stall.
    EXPECT_TRUE(session->Frame(-1.f));  // ... and a clock that went backwards
    EXPECT_NEAR(game->GetWorld().GetTime().realTime - before, kMaxFrameTime, 1e-6);

    // Counted from the current frame, so Quit falls on the next call however many frames were
    // played above.
    script->AtFrame(game->GetWorld().GetTime().frameCount + 1).Quit();
    EXPECT_FALSE(session->Frame(1 / 60.f));
}

}  // namespace
