// The sporeguard program as a player starts it: exit codes, the headless screenshot, the
// fallback without a display, and what it prints for bad input.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "app/TempDir.h"
#include "platform/render/Image.h"
#include "platform/render/RenderBackends.h"
#include "platform/storage/sqlite/SqlitePreferenceStore.h"

using sg::app::test::TempDir;

namespace {

struct Result {
    int code = -1;
    std::string out, err;
};

std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

/// Lines the program itself prints (the sprite library also reports missing art, which depends
/// on what the art scripts have made so far).
int CountProgramLines(const std::string& text) {
    int n = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) n += line.rfind("sporeguard: ", 0) == 0;
    return n;
}

class ProgramTest : public ::testing::Test {
protected:
    /// Runs sporeguard with `args`, with SDL's headless drivers unless `env` says otherwise;
    /// `wrapper` goes in front of the program (a display server, a timeout).
    Result Run(const std::string& args, const std::string& env = "",
               const std::string& wrapper = "") {
        const std::string outFile = tmp / "stdout.txt", errFile = tmp / "stderr.txt";
        const std::string cmd = "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + env + " " +
                                wrapper + " '" + SG_SPOREGUARD_BIN + "' " + args + " >'" + outFile +
                                "' 2>'" + errFile + "'";
        const int status = std::system(cmd.c_str());
        Result r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = Slurp(outFile);
        r.err = Slurp(errFile);
        return r;
    }
    std::string DataArg() { return " --data-dir '" + (tmp / "data") + "'"; }

    /// A wrapper that runs the program on an X server of its own. Xvfb picks a free display
    /// number itself and says which once it is ready, so tests and other programs starting X
    /// servers at the same time never meet on one display (xvfb-run's search for a free number
    /// races). `-noreset`: by default the server resets when its last client leaves, and SDL
    /// connects twice at start (a probe, then the real connection); on a busy machine the
    /// second one arrived during the reset and was refused, so SDL said "x11 not available".
    static std::string OnOwnXServer() {
        return "sh -c 'f=$(mktemp); Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp -noreset "
               "3>\"$f\" >/dev/null 2>&1 & x=$!; i=0; "
               "while [ ! -s \"$f\" ] && [ $i -lt 300 ]; do sleep 0.1; i=$((i+1)); done; "
               "DISPLAY=:$(cat \"$f\"); export DISPLAY; \"$0\" \"$@\"; s=$?; "
               "kill $x; wait $x; rm -f \"$f\"; exit $s' ";
    }

    /// A wrapper that starts the program and sends it SIGTERM (what a session manager or
    /// `kill` sends; SDL turns it into a quit request for a window) once the launch flow's first
    /// write, the first-launch mark about 1 s in, is in the preference store, however long a
    /// busy machine takes to load the content. The two minutes only bound a program that never
    /// gets there, which then fails its test.
    std::string TerminateOnceLaunched() {
        const std::string prefsFile = (tmp / "data") + "/preferences.sqlite";
        return "sh -c '\"$0\" \"$@\" & p=$!; i=0; "
               "while [ $i -lt 1200 ] && ! grep -qs GAME_STATE.IS_FIRST_ENTER_THE_GAME " +
               prefsFile +
               "*; "
               "do sleep 0.1; i=$((i+1)); done; kill -TERM $p; wait $p'";
    }

    TempDir tmp;
};

TEST_F(ProgramTest, HeadlessScreenshotIsAFullPicture) {
    const std::string png = tmp / "launch.png";
    const Result r = Run("--headless --frames 120 --screenshot '" + png + "'" + DataArg());
    ASSERT_EQ(r.code, 0) << r.err;
    sg::platform::Image image;
    ASSERT_TRUE(sg::platform::LoadPngFile(png, image));
    EXPECT_EQ(image.width, 1920);
    EXPECT_EQ(image.height, 1080);
    // Not blank: a background, a logo, a bar and text make many colours.
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4 * 97)
        colours.insert(image.rgba[i] << 16 | image.rgba[i + 1] << 8 | image.rgba[i + 2]);
    EXPECT_GT(colours.size(), 20u);
}

TEST_F(ProgramTest, WithoutADisplayItSaysSoOnceAndRunsTheHeadlessDemo) {
    const Result r = Run("--frames 30" + DataArg());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("headless"), std::string::npos) << r.err;
    EXPECT_EQ(CountProgramLines(r.err), 1) << r.err;
}

TEST_F(ProgramTest, WindowRunsTheLaunchSceneAndQuitsCleanly) {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "Xvfb is not installed";
    // The X, D-Bus and GL libraries a real window loads keep a few allocations to process exit,
    // which a sanitizer build would report as leaks of ours; every other test checks our code
    // for them.
    const Result r =
        Run("--seconds 600" + DataArg(), "SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0",
            OnOwnXServer() + TerminateOnceLaunched());
    if (r.err.find("cannot open a window") != std::string::npos)
        GTEST_SKIP() << "the X server cannot be used on this machine: " << r.err;
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err.find("no display"), std::string::npos) << r.err;
    sg::platform::SqlitePreferenceStore prefs(tmp / "data");
    EXPECT_TRUE(prefs.HasKey("GAME_STATE.IS_FIRST_ENTER_THE_GAME")) << "the launch flow ran";
}

TEST_F(ProgramTest, TheHeadlessDemoStopsCleanlyOnATerminationRequest) {
    const Result r = Run("--headless --seconds 600" + DataArg(), "", TerminateOnceLaunched());
    EXPECT_EQ(r.code, 0) << r.err;
    sg::platform::SqlitePreferenceStore prefs(tmp / "data");
    EXPECT_TRUE(prefs.HasKey("GAME_STATE.IS_FIRST_ENTER_THE_GAME")) << "the launch flow ran";
}

TEST_F(ProgramTest, ExitCodesOfTheCommandLine) {
    const std::string aFile = tmp.Write("file", "x");
    struct Case {
        std::string args;
        int code;
        std::string errMentions;
    };
    const Case cases[] = {
        {"--help", 0, ""},
        {"--version", 0, ""},
        {"--no-such-flag", 2, "--no-such-flag"},
        {"--headless --frames 0", 2, "frames"},
        {"--headless --frames 5 --data-dir '" + aFile + "/sub'", 1, aFile},
        {"--headless --frames 5 --screenshot '" + (tmp / "missing/shot.png") + "'" + DataArg(), 1,
         "shot.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const Result r = Run(c.args);
        EXPECT_EQ(r.code, c.code) << r.err;
        if (!c.errMentions.empty()) {
            EXPECT_NE(r.err.find(c.errMentions), std::string::npos) << r.err;
        }
        if (c.code == 1) {
            EXPECT_EQ(CountProgramLines(r.err), 1) << r.err;
        }
    }
    EXPECT_NE(Run("--version").out.find(SG_VERSION), std::string::npos);
}

}  // namespace
