// The achievements and best-scores pictures of docs/gallery, drawn by the software renderer. Not
// a check: it runs only when SG_GALLERY_DIR names the folder to write to (scripts/gallery.sh).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Options.h"
#include "app/Platform.h"
#include "app/TempDir.h"
#include "authoring/ProjectServices.h"
#include "platform/engine/World.h"
#include "platform/render/RenderBackends.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/services/games/LocalGamesService.h"
#include "platform/ui/sdl/SdlTextRasterizer.h"
#include "services/GamesServiceReporter.h"
#include "services/ui/EducationType.h"

namespace sg::authoring::test {
namespace {

// Runs the program headless on a software render device, brings its games service into three
// states from the main menu and writes a PNG of each. The order matters: the empty board is saved
// before any score is reported, then results are reported and both screens are shown again. After
// the start, frames advance through the step helper, which save also uses.
TEST(GalleryShots, AchievementsAndBestScores) {
    const char* dir = std::getenv("SG_GALLERY_DIR");
    if (!dir) GTEST_SKIP() << "set SG_GALLERY_DIR to draw the gallery pictures";
    int width = 1280, height = 720;
    // Text such as 1920x1080 replaces both numbers. sscanf leaves a number it cannot read as it
    // was, so "1920" alone gives 1920 by 720.
    if (const char* size = std::getenv("SG_GALLERY_SIZE"))
        std::sscanf(size, "%dx%d", &width, &height);
    const char* language = std::getenv("SG_GALLERY_LANGUAGE");
    app::test::TempDir data;
    app::Options options;
    options.headless = true;
    options.scene = "mainmenu";
    options.dataDir = data.Path().string();
    // The program gets a plain pointer to this device, so it is declared before the game and
    // destroyed after it.
    auto device = platform::CreateSoftwareRenderDevice(width, height);
    app::PlatformDevices devices;
    devices.render = device.get();
    devices.text = platform::CreateSdlTextRasterizer();
    std::string error;
    auto game = app::Platform::Create(options, std::move(devices), error);
    ASSERT_TRUE(game) << error;
    game->Preferences().SetInt(EDUCATION_ACTIVED_PREFS, 1);
    game->Start();
    auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) game->GetWorld().Step(1.f / 60.f);
    };
    step(10);
    game->Project().Container().Resolve<platform::LocalizationPackage>()->SetCurrentLanguage(
        language ? language : "English");
    auto& reporter = game->Project().GamesReporter();
    auto& service = game->Project().GamesService();
    const std::filesystem::path out(dir);
    auto save = [&](const char* name) {
        // Thirty frames, half a second of game time, let the newly opened screen be built and
        // drawn before the picture is taken.
        step(30);
        const auto path = out / name;
        // A failed assertion leaves only this lambda, so the test still goes on to the next
        // picture.
        ASSERT_TRUE(device->SavePng(path.string()));
        std::printf("%s\n", path.string().c_str());
    };
    service.ShowLeaderboardUI(reporter.Achievements().BestScoreLeaderboard().id);
    save("best_scores_empty.png");
    reporter.ReportAchievement("achievement_amanita");
    service.ReportProgress("sporeguard.achievement.the_alchemist", 40);
    for (int score : {12, 48, 30}) reporter.ReportBestScore(score);
    service.ShowAchievementsUI();
    save("achievements.png");
    service.ShowLeaderboardUI(reporter.Achievements().BestScoreLeaderboard().id);
    save("best_scores.png");
}

}  // namespace
}  // namespace sg::authoring::test
