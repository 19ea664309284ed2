// The shape of the balance curve, in short: a player who keeps playing (one hero, buying
// nothing) gets further. Twelve runs of one seed on one data directory; the last four must bring
// more kills than the first four. Twelve runs are noisy (a run that meets the boss early is a long
// one), so this only catches a curve gone flat or backwards; scripts/balance.py draws the whole
// curve over thirty runs and several seeds.
#include <gtest/gtest.h>

#include <numeric>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/Options.h"
#include "app/TempDir.h"

namespace sg::app {
namespace {

TEST(AutoplayBalanceTest, TheLastRunsOfTwelveBringMoreKillsThanTheFirstOnes) {
    test::TempDir data;
    Options options;
    options.headless = true;
    options.autoplay = true;
    options.dataDir = data.Path().string();
    options.seed = 11;
    options.seedGiven = true;
    options.runs = 12;
    options.noShop = true;  // one hero's curve: a newly bought hero starts again at level 1
    ::testing::internal::CaptureStdout();
    ASSERT_EQ(RunAutoplay(options), 0);
    const std::string out = ::testing::internal::GetCapturedStdout();

    std::vector<int> kills;
    std::istringstream lines(out);
    const std::regex field(R"("kills":(\d+))");
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, field)) kills.push_back(std::stoi(m[1]));
    }
    ASSERT_EQ(kills.size(), 12u) << out;
    const int first = std::accumulate(kills.begin(), kills.begin() + 4, 0);
    const int last = std::accumulate(kills.end() - 4, kills.end(), 0);
    EXPECT_GT(last, first) << out;
}

}  // namespace
}  // namespace sg::app
