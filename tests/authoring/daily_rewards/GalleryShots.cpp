// The daily-rewards, tutorial and no-network pictures of docs/gallery, drawn by the software
// renderer. Not a check: it runs only when SG_GALLERY_DIR names the folder to write to
// (scripts/gallery.sh).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "app/Options.h"
#include "app/Platform.h"
#include "app/TempDir.h"
#include "authoring/DailyRewardsWindow.h"
#include "authoring/ProjectServices.h"
#include "data/IResourceStorageService.h"
#include "platform/di/Container.h"
#include "platform/engine/World.h"
#include "platform/render/RenderBackends.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/services/daily_rewards/DailyRewards.h"
#include "platform/services/net/LoopbackHttpServer.h"
#include "platform/storage/IPreferenceStore.h"
#include "platform/ui/sdl/SdlTextRasterizer.h"
#include "services/Network.h"
#include "services/ui/DailyRewardsInterface.h"
#include "services/ui/EducationType.h"

namespace sg::authoring::test {
namespace {

// Runs the game without a screen, steps it in frames of this length and saves what the software
// renderer drew as PNG files. SetUp reads the folder, picture size and language from the
// environment and skips the test when no folder is given. Start creates the platform but does not
// start it, so each test can write preferences before it calls game->Start(). Wait then advances
// the game until the wanted picture is up, and Save writes it, with the language added to the name
// unless it is English.
constexpr float kStep = 1.f / 60.f;

class GalleryShots : public ::testing::Test {
protected:
    // A skip here also keeps the test body from running. A size such as 800x600 replaces both
    // defaults, while text that does not begin with a number leaves 1280 by 720.
    void SetUp() override {
        const char* dir = std::getenv("SG_GALLERY_DIR");
        if (!dir) GTEST_SKIP() << "set SG_GALLERY_DIR to draw the gallery pictures";
        out = dir;
        if (const char* size = std::getenv("SG_GALLERY_SIZE"))
            std::sscanf(size, "%dx%d", &width, &height);
        if (const char* language = std::getenv("SG_GALLERY_LANGUAGE")) this->language = language;
    }
    void Start(const std::string& scene, bool tutorial) {
        app::Options options;
        options.headless = true;
        options.scene = scene;
        options.dataDir = data.Path().string();
        device = platform::CreateSoftwareRenderDevice(width, height);
        app::PlatformDevices devices;
        // The devices get a plain pointer. The fixture keeps ownership, because Save reads the
        // picture from this device later.
        devices.render = device.get();
        devices.text = platform::CreateSdlTextRasterizer();
        std::string error;
        game = app::Platform::Create(options, std::move(devices), error);
        ASSERT_TRUE(game) << error;
        // Marks the tutorial as already done, so that it does not cover the other pictures.
        if (!tutorial) game->Preferences().SetInt(EDUCATION_ACTIVED_PREFS, 1);
        localization = game->Project().Container().Resolve<platform::LocalizationPackage>();
        localization->SetCurrentLanguage(language);
    }
    // Takes the game down while the render device and data folder it uses still exist. After a
    // skipped SetUp the pointer is null and this does nothing.
    void TearDown() override { game.reset(); }
    // Steps whole frames until the given game time has passed, so 0.5 seconds is about 30 frames.
    // These run as fast as the machine allows unless realTime adds a short sleep to each.
    void Wait(float seconds, bool realTime = false) {
        for (float t = 0; t < seconds; t += kStep) {
            game->GetWorld().Step(kStep);
            // The connectivity probe runs on real time, which headless frames far outrun.
            if (realTime) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    void Save(const std::string& name) {
        const auto path = out / (name + ".png");
        ASSERT_TRUE(device->SavePng(path.string()));
        std::printf("%s\n", path.string().c_str());
    }

    std::filesystem::path out;
    int width = 1280, height = 720;
    std::string language = "English";
    app::test::TempDir data;
    std::unique_ptr<platform::IRenderDevice> device;
    std::unique_ptr<app::Platform> game;
    platform::LocalizationPackage* localization = nullptr;
};

TEST_F(GalleryShots, DailyRewardsWithAClaimableDay) {
    Start("game", false);
    // Days 1 and 2 were claimed on the last two days; day 3 is waiting.
    auto& prefs = game->Preferences();
    // Taken from the system clock because the window settings below are given no clock of their
    // own. It is cut to whole seconds, the unit in which the last claim is stored.
    const auto yesterday =
        std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()) -
        std::chrono::hours(24);
    prefs.SetInt(platform::DailyRewards::LAST_REWARD_KEY, 2);
    prefs.SetString(platform::DailyRewards::LAST_REWARD_TIME_KEY,
                    std::to_string(yesterday.time_since_epoch().count()));
    game->Start();
    Wait(0.5f);
    auto& world = game->GetWorld();
    auto& root = world.CreateObject("GalleryMenu");
    DailyRewardsWindowSettings settings;
    settings.preferences = &prefs;
    settings.localization = localization;
    settings.gold = game->Project().Container().Resolve<IResourceStorageService>();
    settings.contentDirectory = game->ContentDirectory();
    // Nothing calls Open: the waiting day 3 makes the window open by itself.
    BuildDailyRewardsWindow(root, settings);
    Wait(1.0f);
    Save("daily_rewards" + (language == "English" ? std::string() : "_" + language));
}

TEST_F(GalleryShots, TutorialWindow) {
    Start("game", true);
    game->Start();
    Wait(4.0f);
    Save("tutorial_window" + (language == "English" ? std::string() : "_" + language));
}

TEST_F(GalleryShots, NoNetworkScreen) {
    std::string closed;
    {
        // The server lives just long enough to hand out an address. Once it is gone nothing
        // answers there, so the connectivity probe fails without touching a real network.
        platform::LoopbackHttpServer gone;
        closed = gone.Url("/");
    }
    Start("launch", false);
    game->Preferences().SetString(Network::ECHO_SERVER_KEY, closed);
    game->Start();
    Wait(8.0f);
    // Each pass is one frame, so the limit of 5400 passes is 90 seconds of game time. With 200
    // microseconds of sleep per frame that gives the probe at least about one real second to fail,
    // and the loop ends as soon as the screen shows.
    for (int i = 0; i < 90 * 60 && !Network::Instance()->IsNoNetworkScreenShown(); ++i)
        Wait(kStep, true);
    ASSERT_TRUE(Network::Instance()->IsNoNetworkScreenShown());
    Wait(0.2f);
    Save("no_network" + (language == "English" ? std::string() : "_" + language));
}

}  // namespace
}  // namespace sg::authoring::test
