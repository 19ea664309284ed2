// The shape of the balance curve, in short: a player who keeps playing (one hero, buying
// nothing) gets further. Twelve runs of one seed on one data directory; the last four must bring
// more kills than the first four. Twelve runs are noisy (a run that meets the boss early is a long
// one), so this only catches a curve gone flat or backwards; scripts/balance.py draws the whole
// curve over thirty runs and several seeds, and the bot's skill levels.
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

/// The kills of each run of `runs` runs of one seed on a fresh data directory, with `skill`.
std::vector<int> KillsPerRun(std::uint64_t seed, int runs, const std::string& skill,
                             std::string* out) {
    test::TempDir data;
    Options options;
    options.headless = true;
    options.autoplay = true;
    options.dataDir = data.Path().string();
    options.seed = seed;
    options.seedGiven = true;
    options.runs = runs;
    options.botSkill = skill;
    options.noShop = true;  // one hero's curve: a newly bought hero starts again at level 1
    ::testing::internal::CaptureStdout();
    const int code = RunAutoplay(options);
    *out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);

    std::vector<int> kills;
    std::istringstream lines(*out);
    const std::regex field(R"("kills":(\d+))");
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, field)) kills.push_back(std::stoi(m[1]));
    }
    return kills;
}

TEST(AutoplayBalanceTest, TheLastRunsOfTwelveBringMoreKillsThanTheFirstOnes) {
    std::string out;
    const std::vector<int> kills = KillsPerRun(11, 12, "", &out);
    ASSERT_EQ(kills.size(), 12u) << out;
    const int first = std::accumulate(kills.begin(), kills.begin() + 4, 0);
    const int last = std::accumulate(kills.end() - 4, kills.end(), 0);
    EXPECT_GT(last, first) << out;
}

// The bot's skill is the player's hands: quick, sure strikes get a new player's first run much
// further than slow ones that now and then go to the wrong quarter. Single runs are noisy, so
// three seeds' first runs are added up.
TEST(AutoplayBalanceTest, AnExpertsFirstRunsOutlastANovicesOnes) {
    int novice = 0, expert = 0;
    for (const std::uint64_t seed : {1u, 2u, 3u}) {
        std::string out;
        const std::vector<int> slow = KillsPerRun(seed, 1, "novice", &out);
        ASSERT_EQ(slow.size(), 1u) << out;
        const std::vector<int> quick = KillsPerRun(seed, 1, "expert", &out);
        ASSERT_EQ(quick.size(), 1u) << out;
        novice += slow[0];
        expert += quick[0];
    }
    EXPECT_GT(expert, novice * 3 / 2) << "novice " << novice << ", expert " << expert;
}

}  // namespace
}  // namespace sg::app
