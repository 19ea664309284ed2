// Keyboard play in a window: SDL key events go through the window's event loop (the SDL input
// backend polled by the window session's frame, on SDL's dummy video driver) and every press of
// an attack key that the game can take strikes, in every run of the session.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Platform.h"
#include "app/TempDir.h"
#include "app/WindowSession.h"
#include "app/window/QuietWindow.h"
#include "core/GameSceneEvents.h"
#include "core/GlobalEventService.h"
#include "platform/engine/World.h"
#include "platform/input/sdl/SdlInputBackend.h"
#include "platform/render/IWindow.h"
#include "platform/render/RenderBackends.h"
#include "platform/storage/IPreferenceStore.h"
#include "services/SceneType.h"
#include "services/ui/EducationType.h"
#include "units/hero/Hero.h"
#include "units/hero/HeroCombat.h"

namespace sg::app {
namespace {

// The fixture starts the game scene on a null render device, and the tests push raw SDL events for
// the session's next frame to poll. A listener on the global event service collects the resulting
// attacks, and each test compares them with the keys it sent. Events wait in SDL's queue until a
// frame runs, so a check must come after both the push and enough frames. Time is simulated at one
// sixtieth of a second a frame, so waits are counted in frames: 50 of them are about 0.83 s of
// play.
constexpr float kFrame = 1.f / 60.f;

using test::QuietWindow;

// Collects attack directions in the order they are raised, for as long as the object lives. The
// listener is registered under this object's address, so the destructor must remove it or the
// service would call into a dead object.
struct Strikes {
    std::vector<AttackDirection> seen;
    Strikes() { GlobalEventService::AddListener<HeroOnAttackEvent>(this, &Strikes::On); }
    ~Strikes() { GlobalEventService::RemoveListener<HeroOnAttackEvent>(this, &Strikes::On); }
    void On(HeroOnAttackEvent& e) { seen.push_back(e.AttackDirection); }
};

class KeyboardWindowTest : public ::testing::Test {
protected:
    // The driver hints come before SDL_InitSubSystem because SDL picks its video driver there. A
    // failed ASSERT leaves SetUp early and skips the test body, yet TearDown still runs, with some
    // pointers possibly null.
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        Options options;
        options.scene = "game";
        options.dataDir = data.Path().string();
        options.seed = 5;
        options.seedGiven = true;
        std::string error;
        device = platform::CreateNullRenderDevice(640, 360);
        window = std::make_unique<QuietWindow>(*device, 640, 360);
        PlatformDevices devices;
        // Only a raw pointer goes in; the fixture keeps ownership, so the device has to outlive
        // the game.
        devices.render = device.get();
        game = Platform::Create(options, std::move(devices), error);
        ASSERT_TRUE(game) << error;
        platform::SdlInputOptions inputOptions;
        inputOptions.screenSize = [] { return platform::Vec2{640, 360}; };
        backend = platform::CreateSdlInputBackend(std::move(inputOptions));
        session = std::make_unique<WindowSession>(*game, *window, *backend);
        // The keys are tested, not the first run's tutorial, whose window would hold them.
        game->Preferences().SetInt(EDUCATION_ACTIVED_PREFS, 1);
        game->Start();
        WaitForHero();
    }
    // Releases users before what they use: the session was given the game, window and backend. The
    // explicit resets matter because members would otherwise be destroyed only after SDL's video
    // subsystem had shut down.
    void TearDown() override {
        session.reset();
        backend.reset();
        game.reset();
        window.reset();
        device.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Polls for up to 600 frames, ten seconds of play, until the hero has its asset and at least
    // one ability. A frame runs before the first look, so a scene load just requested gets a step
    // first.
    void WaitForHero() {
        for (int i = 0; i < 600; ++i) {
            Frames(1);
            Hero* hero = Hero::Instance();
            if (hero && hero->HeroAsset() && !hero->HeroCombat()->Abilities().empty()) break;
        }
        ASSERT_NE(Hero::Instance(), nullptr);
        Frames(30);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(session->Frame(kFrame));
    }
    // Only the scancode identifies the key; the keycode and repeat count stay zero. SDL_PushEvent
    // returns 1 when the event is queued and 0 when a filter drops it, hence the exact comparison.
    static void Key(SDL_Scancode scancode, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = scancode;
        e.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    /// A tap as xdotool sends it: down and up before the next frame polls.
    static void Tap(SDL_Scancode scancode) {
        Key(scancode, true);
        Key(scancode, false);
    }

    // Declared first and so destroyed last, which keeps the data directory in place while the game
    // shuts down.
    test::TempDir data;
    std::unique_ptr<platform::IRenderDevice> device;
    std::unique_ptr<platform::IWindow> window;
    std::unique_ptr<Platform> game;
    std::unique_ptr<platform::IInputBackend> backend;
    std::unique_ptr<WindowSession> session;
};

// Scancodes name physical positions, so these keys form the corners of a block, matching the
// diagonals, whatever the keyboard layout.
const std::vector<std::pair<SDL_Scancode, AttackDirection>> kKeys = {
    {SDL_SCANCODE_Q, AttackDirection::LeftUp},
    {SDL_SCANCODE_E, AttackDirection::RightUp},
    {SDL_SCANCODE_Z, AttackDirection::LeftDown},
    {SDL_SCANCODE_C, AttackDirection::RightDown},
};

TEST_F(KeyboardWindowTest, EachAttackKeyStrikesItsDiagonalTappedAloneOrAllInOneFrame) {
    Strikes strikes;
    std::vector<AttackDirection> expected;
    for (auto [key, direction] : kKeys) {
        Tap(key);
        Frames(50);  // past the attack's cooldown
        expected.push_back(direction);
    }
    // Equality checks order and count too: a missed, doubled or stray strike fails.
    EXPECT_EQ(strikes.seen, expected);

    strikes.seen.clear();
    // All eight events are queued before a frame runs, so one poll has to take in every press.
    // Only the number of strikes is compared afterwards, not their order.
    for (auto [key, direction] : kKeys) Tap(key);
    Frames(50);
    EXPECT_EQ(strikes.seen.size(), 4u) << "four keys in one frame are four strikes";
}

TEST_F(KeyboardWindowTest, ASecondKeyDuringAStrikeStrikesToo) {
    // During the wind-up, just after the hit frame, and as the swing ends.
    for (const int framesBetween : {4, 14, 15}) {
        SCOPED_TRACE(framesBetween);
        // A fresh recorder for each gap, so strikes from the previous pass are not counted.
        Strikes strikes;
        Tap(SDL_SCANCODE_Q);
        Frames(framesBetween);
        Tap(SDL_SCANCODE_E);
        // Long enough for both strikes to finish before the next pass taps Q again.
        Frames(60);
        EXPECT_EQ(strikes.seen, (std::vector<AttackDirection>{AttackDirection::LeftUp,
                                                              AttackDirection::RightUp}));
    }
}

TEST_F(KeyboardWindowTest, KeysStillStrikeInTheNextRun) {
    // Loads the game scene over the running one, keeping the same session and input backend, so
    // state left from the first run would show here.
    game->GetWorld().LoadScene(static_cast<int>(SceneType::Game));
    WaitForHero();
    Strikes strikes;
    Tap(SDL_SCANCODE_E);
    Frames(50);
    EXPECT_EQ(strikes.seen, std::vector<AttackDirection>{AttackDirection::RightUp})
        << "a key in the second run";
}

}  // namespace
}  // namespace sg::app
