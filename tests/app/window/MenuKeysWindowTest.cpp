// The menus from the keyboard and a gamepad in a window: SDL key and controller events go
// through the window's event loop (SDL's dummy video driver) and move the selection, press the
// selected control and go back, on the main menu, in its windows and in the shop.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "app/Options.h"
#include "app/Platform.h"
#include "app/TempDir.h"
#include "app/WindowSession.h"
#include "app/window/QuietWindow.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/input/sdl/SdlInputBackend.h"
#include "platform/render/IWindow.h"
#include "platform/render/RenderBackends.h"
#include "platform/storage/IPreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ModalScope.h"
#include "services/ChoiceLanguage.h"
#include "services/SceneType.h"
#include "services/ui/EducationType.h"

namespace sg::app {
namespace {

// The fixture brings the game up on the main menu and clears away the windows a new player meets,
// so each test starts with the bare menu. Tests then push SDL key or controller events, let the
// session run frames to poll them, and read back the selected object's name, a window's visibility
// or the current scene. Objects are looked up by name at each question, so no pointer is held
// across a scene change or a rebuilt menu. Loops that walk the selection have a limit, and an
// assertion after them turns running out into a failure.
constexpr float kFrame = 1.f / 60.f;

using test::QuietWindow;

class MenuKeysWindowTest : public ::testing::Test {
protected:
    // The order matters: the video hint precedes SDL's initialisation, the devices precede the
    // game that uses them, and the tutorial preference is written before Start.
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        Options options;
        options.scene = "mainmenu";
        options.dataDir = data.Path().string();
        options.language = "English";
        std::string error;
        device = platform::CreateNullRenderDevice(1280, 720);
        window = std::make_unique<QuietWindow>(*device, 1280, 720);
        PlatformDevices devices;
        // The game borrows the device; the fixture still owns it and releases it after the game.
        devices.render = device.get();
        game = Platform::Create(options, std::move(devices), error);
        ASSERT_TRUE(game) << error;
        platform::SdlInputOptions inputOptions;
        inputOptions.screenSize = [] { return platform::Vec2{1280, 720}; };
        backend = platform::CreateSdlInputBackend(std::move(inputOptions));
        session = std::make_unique<WindowSession>(*game, *window, *backend);
        // The keys are tested, not the tutorial's windows, which would hold them.
        game->Preferences().SetInt(EDUCATION_ACTIVED_PREFS, 1);
        game->Start();
        Frames(30);
        if (Shown("ChoiceLanguage")) Tap(SDL_SCANCODE_RETURN);  // English is selected
        // Fatal, because a language window left open would hold the selection and make the later
        // checks meaningless.
        ASSERT_FALSE(Shown("ChoiceLanguage"));
        // A new player's daily gift opens by itself; Escape closes it like its cross.
        for (int i = 0; i < 180 && !Shown("DailyRewardsWindow"); ++i) Frames(1);
        // The wait above lasts at most 180 frames, three seconds of play. If no gift window has
        // appeared by then, this block is skipped and setup goes on.
        if (Shown("DailyRewardsWindow")) {
            // One more frame after the window is first seen lets the selection move into it before
            // it is read.
            Frames(1);
            EXPECT_EQ(Selected(), "CloseWindow") << "an opening window takes the selection";
            Tap(SDL_SCANCODE_ESCAPE);
            ASSERT_FALSE(Shown("DailyRewardsWindow"));
            // Escape also leaves the shop for the main menu, so this checks that here it closed
            // the window and did not change the scene.
            ASSERT_EQ(Scene(), static_cast<int>(SceneType::MainMenu));
        }
        ASSERT_EQ(Scene(), static_cast<int>(SceneType::MainMenu));
    }
    // Tears down in the reverse of the building order, with SDL's video subsystem last, so that
    // the backend and window are gone before it shuts down.
    void TearDown() override {
        session.reset();
        backend.reset();
        game.reset();
        window.reset();
        device.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // The ASSERT ends only this helper, not its caller; the test is still marked as failed if the
    // session refuses a frame.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(session->Frame(kFrame));
    }
    // Taking the event by value gives a local whose address can be passed on; SDL copies it into
    // its queue, so it need not live longer.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    /// A key tapped as xdotool sends it, with Shift held when asked; then two frames.
    void Tap(SDL_Scancode scancode, bool shift = false) {
        // Builds an event without sending it, so the code below can choose where a frame falls
        // between press and release.
        auto key = [](SDL_Scancode code, bool down) {
            SDL_Event e{};
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.scancode = code;
            e.common.timestamp = SDL_GetTicks();
            return e;
        };
        if (shift) Push(key(SDL_SCANCODE_LSHIFT, true));
        Push(key(scancode, true));
        // A plain tap queues press and release for the same poll. A shifted one needs a frame
        // between them, or Shift would already be released again within that poll; it takes three
        // frames in all instead of two.
        if (shift) {
            Frames(1);  // the key lands while Shift is held
            Push(key(scancode, false));
            Push(key(SDL_SCANCODE_LSHIFT, false));
        } else {
            Push(key(scancode, false));
        }
        Frames(2);
    }
    // Sends a button's press and release for one poll, then runs two frames. No controller is
    // opened: the device id in the event stays zero, and the button alone tells what was pressed.
    void Pad(SDL_GameControllerButton button) {
        for (const bool down : {true, false}) {
            SDL_Event e{};
            e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
            e.cbutton.button = static_cast<std::uint8_t>(button);
            e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
            e.common.timestamp = SDL_GetTicks();
            Push(e);
        }
        Frames(2);
    }
    int Scene() { return game->GetWorld().CurrentScene(); }
    // Gives an empty string when there is no event system or nothing is selected, so comparing
    // with a control's name fails cleanly instead of reading a null pointer.
    std::string Selected() {
        auto* events = game->GetWorld().FindSystem<platform::EventSystem>();
        platform::SceneObject* o = events ? events->GetSelected() : nullptr;
        return o ? o->Name() : "";
    }
    // An object that cannot be found counts as not shown, which lets setup ask for a window before
    // it has been built.
    bool Shown(const char* name) {
        platform::SceneObject* o = game->GetWorld().FindObject(name);
        return o && o->ActiveInHierarchy();
    }
    /// Whether the selection lies inside the object called `name`.
    bool SelectedInside(const char* name) {
        // A missing event system, selection or scope gives false, so a lost selection fails the
        // test just like one that escaped from the window.
        auto* events = game->GetWorld().FindSystem<platform::EventSystem>();
        platform::SceneObject* scope = game->GetWorld().FindObject(name);
        return events && events->GetSelected() && scope &&
               platform::ModalScope::Contains(scope, *events->GetSelected());
    }

    // Destroyed after all the other members, so the game's data directory outlasts the game.
    test::TempDir data;
    std::unique_ptr<platform::IRenderDevice> device;
    std::unique_ptr<platform::IWindow> window;
    std::unique_ptr<Platform> game;
    std::unique_ptr<platform::IInputBackend> backend;
    std::unique_ptr<WindowSession> session;
};

TEST_F(MenuKeysWindowTest, TabWalksEveryMenuControlAndWrapsAndEnterPressesTheSelectedOne) {
    EXPECT_EQ(Selected(), "StartButton") << "play is selected first";
    std::set<std::string> seen{Selected()};
    std::string first = Selected();
    // Counts the Tabs of one full round, up to 40, and then serves as the limit for the Down
    // presses on the way to the shop button: a round of 9 Tabs would allow 9 Downs.
    int steps = 0;
    // The body must run before the test, since the selection starts on the very control that ends
    // the round.
    do {
        Tap(SDL_SCANCODE_TAB);
        seen.insert(Selected());
        ++steps;
    } while (Selected() != first && steps < 40);
    // Tells a completed round from one stopped by the limit, where the selection would be
    // somewhere else.
    EXPECT_EQ(Selected(), first) << "Tab wraps round";
    for (const char* control : {"ShopButton", "InventoryButton", "SkillTreeButton",
                                "LanguagesButton", "SoundButton", "DeleteButton"})
        EXPECT_TRUE(seen.count(control)) << control << " is reached by Tab";
    // The selection is back on the first control here, so one step forward and one step back must
    // cancel out.
    Tap(SDL_SCANCODE_TAB);
    const std::string second = Selected();
    Tap(SDL_SCANCODE_TAB, /*shift=*/true);
    EXPECT_EQ(Selected(), first) << "Shift+Tab goes back";

    // To the shop with the arrows and Enter, and back with Escape.
    while (Selected() != "ShopButton" && steps-- > 0) Tap(SDL_SCANCODE_DOWN);
    ASSERT_EQ(Selected(), "ShopButton");
    Tap(SDL_SCANCODE_RETURN);
    // Tap has already run two frames; ten more give the scene change time to happen before the
    // scene is read.
    Frames(10);
    EXPECT_EQ(Scene(), static_cast<int>(SceneType::Shop));
    Tap(SDL_SCANCODE_ESCAPE);
    Frames(10);
    EXPECT_EQ(Scene(), static_cast<int>(SceneType::MainMenu));
}

// Each case opens a window from its menu button, tries to move the selection out, and closes it,
// leaving the menu ready for the next case.
TEST_F(MenuKeysWindowTest, AnOpenWindowKeepsTheSelectionAndEscapeOrBClosesIt) {
    struct Case {
        const char* button;  // opens the window
        const char* window;
    };
    for (const Case c :
         {Case{"LanguagesButton", "LanguageContent"}, Case{"DeleteButton", "DeleteBlock"},
          Case{"StartButton", "LocationChooseWindow"}}) {
        SCOPED_TRACE(c.window);
        for (int i = 0; i < 40 && Selected() != c.button; ++i) Tap(SDL_SCANCODE_TAB);
        // The walk starts wherever the previous case left the selection and may need no Tab at
        // all; this stops the case if 40 were not enough.
        ASSERT_EQ(Selected(), c.button);
        Tap(SDL_SCANCODE_RETURN);
        ASSERT_TRUE(Shown(c.window));
        for (SDL_Scancode key : {SDL_SCANCODE_DOWN, SDL_SCANCODE_TAB, SDL_SCANCODE_RIGHT,
                                 SDL_SCANCODE_TAB, SDL_SCANCODE_UP, SDL_SCANCODE_LEFT}) {
            // Checked after every key, not once at the end, because a selection that slipped out
            // could wander back in unnoticed.
            Tap(key);
            EXPECT_TRUE(SelectedInside(c.window)) << "selected " << Selected();
        }
        Tap(SDL_SCANCODE_ESCAPE);
        EXPECT_FALSE(Shown(c.window));
        EXPECT_EQ(Scene(), static_cast<int>(SceneType::MainMenu)) << "nothing was pressed";
    }
    // The gamepad: the shoulders walk, A presses, B goes back.
    for (int i = 0; i < 40 && Selected() != "LanguagesButton"; ++i)
        Pad(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    // The right shoulder has taken Tab's place in the walk, under the same limit of 40 presses.
    ASSERT_EQ(Selected(), "LanguagesButton");
    Pad(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(Shown("LanguageContent"));
    Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_TRUE(SelectedInside("LanguageContent"));
    Pad(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(Shown("LanguageContent"));
    Pad(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    EXPECT_NE(Selected(), "LanguagesButton") << "the left shoulder walks back";
}

}  // namespace
}  // namespace sg::app
