// The headless runner in-process: the screenshot of the launch scene, the first-launch mark
// across runs, and bad input (data directory, content, preferences, screenshot path), which
// must end in one clear line and the right exit code, never a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Runners.h"
#include "app/TempDir.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Image.h"
#include "platform/render/RenderBackends.h"
#include "platform/services/video/IntroVideoPlayer.h"
#include "platform/storage/sqlite/SqlitePreferenceStore.h"
#include "services/LaunchSceneService.h"

using namespace sg::app;
using sg::app::test::TempDir;
namespace fs = std::filesystem;

namespace {

std::string Rect(int w, int h, const char* colour) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) +
           "\" height=\"" + std::to_string(h) + "\"><rect width=\"" + std::to_string(w) +
           "\" height=\"" + std::to_string(h) + "\" fill=\"" + colour + "\"/></svg>";
}

/// Content with the launch scene's four pictures as flat colours, so the screenshot can be
/// checked pixel by pixel whatever the real art looks like.
void WriteLaunchContent(const TempDir& content) {
    content.Write("sprites/backgrounds/launch.svg", Rect(192, 108, "#3366cc"));
    content.Write("sprites/ui/logo.svg", Rect(400, 200, "#e0e040"));
    content.Write("sprites/ui/loading_bar_frame.svg", Rect(550, 36, "#802060"));
    content.Write("sprites/ui/loading_bar_fill.svg", Rect(550, 36, "#20c040"));
}

bool Near(sg::platform::Color c, int r, int g, int b) {
    auto close = [](float v, int want) { return std::abs(v * 255.f - want) <= 12.f; };
    return close(c.r, r) && close(c.g, g) && close(c.b, b);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(line);
    return out;
}

class HeadlessRunnerTest : public ::testing::Test {
protected:
    HeadlessRunnerTest() {
        WriteLaunchContent(content);
        options.headless = true;
        options.dataDir = data / "data";
        options.contentDir = content.Path().string();
    }
    /// Runs the game and keeps what it wrote on stderr.
    int Run(int frames) {
        options.frames = frames;
        ::testing::internal::CaptureStderr();
        const int code = RunHeadless(options);
        err = ::testing::internal::GetCapturedStderr();
        return code;
    }
    std::optional<int> StoredLaunchMark() {
        sg::platform::SqlitePreferenceStore store(options.dataDir);
        const std::string_view key = "GAME_STATE.IS_FIRST_ENTER_THE_GAME";
        if (!store.HasKey(key)) return std::nullopt;
        return store.GetInt(key, -1);
    }

    TempDir data, content, out;
    Options options;
    std::string err;
};

TEST_F(HeadlessRunnerTest, ScreenshotShowsTheLaunchSceneWithItsBarPartlyFilled) {
    options.screenshot = out / "launch.png";
    // A fresh data directory is a first launch: the intro plays before the bar.
    constexpr float kIntro =
        sg::LaunchSceneService::INTRO_PREPARE_WAIT + sg::platform::IntroVideoPlayer::kLength;
    ASSERT_EQ(Run(120 + static_cast<int>(kIntro * 60)), 0) << err;

    sg::platform::Image png;
    ASSERT_TRUE(sg::platform::LoadPngFile(options.screenshot, png));
    ASSERT_EQ(png.width, 1920);
    ASSERT_EQ(png.height, 1080);
    EXPECT_TRUE(Near(png.At(4, 4), 0x33, 0x66, 0xcc)) << "the background covers the screen";
    EXPECT_TRUE(Near(png.At(960, 1080 - 583), 0xe0, 0xe0, 0x40)) << "the logo sits in the middle";
    // The bar: 1100 x 72 units centred 250 units above the bottom, fill inset by 14. Two
    // seconds in, one second of its three has run: part filled, the right end still empty.
    EXPECT_TRUE(Near(png.At(480, 830), 0x20, 0xc0, 0x40)) << "the fill has started";
    EXPECT_TRUE(Near(png.At(1480, 830), 0x80, 0x20, 0x60)) << "the fill is not done";
    EXPECT_TRUE(Near(png.At(1000, 830 - 30), 0x80, 0x20, 0x60)) << "the frame shows round the fill";
}

TEST_F(HeadlessRunnerTest, ScreenshotSizeFollowsTheCommandLine) {
    options.screenshot = out / "small.png";
    options.width = 640;
    options.height = 360;
    ASSERT_EQ(Run(3), 0) << err;
    sg::platform::Image png;
    ASSERT_TRUE(sg::platform::LoadPngFile(options.screenshot, png));
    EXPECT_EQ(png.width, 640);
    EXPECT_EQ(png.height, 360);
}

TEST_F(HeadlessRunnerTest, MarksTheFirstLaunchOnceTheDelayIsOver) {
    ASSERT_EQ(Run(30), 0) << err;
    EXPECT_EQ(StoredLaunchMark(), std::nullopt) << "half a second is before the launch delay";
    ASSERT_EQ(Run(90), 0) << err;
    EXPECT_EQ(StoredLaunchMark(), 0) << "first launch on this device";
    ASSERT_EQ(Run(90), 0) << err;
    EXPECT_EQ(StoredLaunchMark(), 1) << "every later launch";
}

TEST_F(HeadlessRunnerTest, BadDirectoriesAndPathsStopWithOneLine) {
    const std::string aFile = data.Write("plain-file", "not a folder");
    struct Case {
        const char* what;
        std::string Options::*field;
        std::string value;
        std::string mentions;
    };
    const Case cases[] = {
        {"data dir inside a file", &Options::dataDir, aFile + "/saves", aFile},
        {"data dir is a file", &Options::dataDir, aFile, aFile},
        {"missing content", &Options::contentDir, content / "nowhere", "does not exist"},
        {"screenshot folder missing", &Options::screenshot, out / "no/such/dir/shot.png",
         "does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Options saved = options;
        options.*c.field = c.value;
        EXPECT_EQ(Run(2), 1);
        const auto lines = Lines(err);
        ASSERT_EQ(lines.size(), 1u) << err;
        EXPECT_NE(lines[0].find(c.mentions), std::string::npos) << lines[0];
        options = saved;
    }
}

TEST_F(HeadlessRunnerTest, DamagedFilesAreReportedAndTheGameGoesOn) {
    // A preferences file that is not a database is set aside, never overwritten.
    fs::create_directories(options.dataDir);
    const std::string garbage = "this is not an SQLite database at all, just text";
    std::ofstream(fs::path(options.dataDir) / "preferences.sqlite") << garbage;
    // A picture that is not SVG.
    content.Write("sprites/ui/logo.svg", "<html>oops</html>");

    EXPECT_EQ(Run(70), 0) << err;
    int setAside = 0;
    for (const auto& entry : fs::directory_iterator(options.dataDir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("preferences.sqlite.corrupt-", 0) != 0) continue;
        ++setAside;
        std::ifstream in(entry.path());
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
    }
    EXPECT_EQ(setAside, 1);
    EXPECT_EQ(StoredLaunchMark(), 0) << "the fresh store works";

    int logoLines = 0;
    for (const auto& line : Lines(err)) logoLines += line.find("logo.svg") != std::string::npos;
    EXPECT_EQ(logoLines, 1) << err;
    EXPECT_NE(err.find("preferences.sqlite"), std::string::npos) << err;
}

}  // namespace
