// The frame-time measurement: the summary figures, and a short headless stress run of the real
// game scene that must keep its crowd of mobs alive and end with the report line.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "app/Options.h"
#include "app/Runners.h"
#include "app/StressRun.h"
#include "app/TempDir.h"
#include "platform/render/FrameRecording.h"

using namespace sg::app;
using sg::app::test::TempDir;

TEST(FrameTimeSummary, MeanMedianPercentilesAndMaximum) {
    struct Case {
        std::vector<double> ms;
        double mean, median, p95, p99, max;
    } cases[] = {
        {{}, 0, 0, 0, 0, 0},
        {{10}, 10, 10, 10, 10, 10},
        {{4, 2}, 3, 3, 4, 4, 4},
        // One long frame in a hundred: it is the 99th percentile's and the maximum's, not p95's.
        {[] {
             std::vector<double> v(99, 10.0);
             v.push_back(50);
             return v;
         }(),
         10.4, 10, 10, 10, 50},
    };
    for (const auto& c : cases) {
        const FrameTimeSummary s = Summarise(c.ms);
        EXPECT_EQ(s.frames, static_cast<int>(c.ms.size()));
        EXPECT_DOUBLE_EQ(s.meanMs, c.mean);
        EXPECT_DOUBLE_EQ(s.medianMs, c.median);
        EXPECT_DOUBLE_EQ(s.p95Ms, c.p95);
        EXPECT_DOUBLE_EQ(s.p99Ms, c.p99);
        EXPECT_DOUBLE_EQ(s.maxMs, c.max);
        EXPECT_DOUBLE_EQ(s.fps, c.mean > 0 ? 1000 / c.mean : 0);
    }
}

TEST(StressOptions, StressGoesStraightIntoARunAndRefusesAutoplay) {
    Options o;
    const char* args[] = {"sporeguard", "--stress-mobs", "40"};
    EXPECT_FALSE(ParseOptions(3, const_cast<char**>(args), o));
    EXPECT_EQ(o.stressMobs, 40);
    EXPECT_TRUE(o.frameReport);
    EXPECT_EQ(o.scene, "game");

    for (std::vector<const char*> bad :
         {std::vector<const char*>{"sporeguard", "--stress-mobs", "0"},
          {"sporeguard", "--frame-report", "--autoplay"},
          // Leaving drawing out only means something for a measured headless run.
          {"sporeguard", "--no-draw"},
          {"sporeguard", "--headless", "--no-draw"},
          {"sporeguard", "--stress-mobs", "5", "--no-draw"},
          {"sporeguard", "--headless", "--frame-report", "--no-draw", "--screenshot", "a.png"},
          {"sporeguard", "--renderer", "vulkan"},
          // Recording frames needs a measured headless run that draws.
          {"sporeguard", "--record-frames", "f.gz"},
          {"sporeguard", "--headless", "--record-frames", "f.gz"},
          {"sporeguard", "--headless", "--frame-report", "--no-draw", "--record-frames", "f.gz"}}) {
        Options b;
        testing::internal::CaptureStderr();
        EXPECT_EQ(ParseOptions(static_cast<int>(bad.size()), const_cast<char**>(bad.data()), b), 2);
        testing::internal::GetCapturedStderr();
    }
}

TEST(StressRun, KeepsTheCrowdOfRealMobsAndPrintsOneReportLine) {
    for (const bool draw : {true, false}) {
        TempDir data;
        Options o;
        o.noDraw = !draw;
        o.headless = true;
        o.dataDir = data / "data";
        o.stressMobs = 30;
        o.frameReport = true;
        o.scene = "game";
        o.frames = 150;
        o.width = 320;
        o.height = 180;
        if (draw) o.recordFrames = data / "frames.gz";
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int code = RunHeadless(o);
        const std::string out = testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        ASSERT_EQ(code, 0);

        const std::regex line(
            std::string(R"(frame report: frames=(\d+) mean_ms=[\d.]+ median_ms=[\d.]+ )") +
            R"(p95_ms=[\d.]+ p99_ms=[\d.]+ max_ms=[\d.]+ fps=[\d.]+ mobs_on_screen=(\d+) )" +
            R"(mobs_alive=(\d+) size=320x180 renderer=)" + (draw ? "software" : "none") +
            // A drawn run says where its frames went on the device.
            (draw ? R"( submit_ms=([\d.]+) draw_ms=([\d.]+) draw_p99_ms=[\d.]+ )"
                    R"(present_ms=[\d.]+ present_p99_ms=[\d.]+)"
                  : "") +
            "\n");
        std::smatch m;
        ASSERT_TRUE(std::regex_match(out, m, line)) << out;
        EXPECT_GT(std::stoi(m[1]), 0) << "no frame was counted after the warm-up";
        // Every counted frame had the whole crowd in view, and never more alive than the cap.
        EXPECT_GE(std::stoi(m[2]), 30);
        EXPECT_GE(std::stoi(m[3]), std::stoi(m[2]));
        EXPECT_LE(std::stoi(m[3]), StressRun::kLiveCap * 30);
        if (!draw) continue;
        // Drawing took time, and the device's parts fit in the frames they were part of.
        const double mean =
            std::stod(std::regex_replace(out, std::regex(R"(.* mean_ms=([\d.]+) .*\n?)"), "$1"));
        EXPECT_GT(std::stod(m[5]), 0);
        EXPECT_LE(std::stod(m[4]) + std::stod(m[5]), mean + 0.01);
        // The last frames were recorded, crowd and all, with their pictures.
        std::string error;
        const auto recording = sg::platform::LoadFrameRecording(o.recordFrames, &error);
        ASSERT_TRUE(recording) << error;
        EXPECT_EQ(recording->width, 320);
        ASSERT_EQ(recording->frames.size(), static_cast<size_t>(kRecordedFrames));
        EXPECT_GT(recording->frames.back().calls.size(), 30u);
        EXPECT_FALSE(recording->textures.empty());
    }
}
