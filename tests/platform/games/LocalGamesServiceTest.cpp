// The local games service: sign-in, achievement progress, the best-score board, what survives a
// restart, and what happens to a damaged or unwritable file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/log/MemoryLogSink.h"
#include "platform/log/PlatformLog.h"
#include "platform/services/games/LocalGamesService.h"

using namespace sg::platform;
namespace fs = std::filesystem;

namespace {

// Runs the games service against a real file in a private temporary directory and checks its
// answers, its state in memory and what reaches the disk. A test opens a service on `file` with a
// clock driven by `seconds`, reports through helpers that turn the callback into a bool, and reads
// the records back, often through a second service opened on the same path. Whatever the service
// logs lands in `log`, so a test can also assert that nothing was logged. Damage has to be written
// before Open(), because the checks on set-aside files and log lines follow straight after it.
class LocalGamesServiceTest : public ::testing::Test {
protected:
    LocalGamesServiceTest() {
        // The process id keeps parallel test processes apart and the counter keeps tests within
        // one process apart. The remove_all below clears what an earlier process with the same id
        // may have left.
        static int serial = 0;
        dir = fs::temp_directory_path() /
              ("sporeguard-games-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / std::string(LocalGamesService::FILE_NAME);
    }
    ~LocalGamesServiceTest() override { fs::remove_all(dir); }

    // A clock the test moves: 2024-05-01 12:00:00 UTC plus `seconds`.
    LocalGamesService::Clock TestClock() {
        // The lambda holds `this` and reads `seconds` at every call, so moving the time also
        // affects services that are already open. A service must therefore not outlive the
        // fixture.
        return [this] {
            return std::chrono::system_clock::time_point{} +
                   std::chrono::seconds(1714564800 + seconds);
        };
    }
    std::unique_ptr<LocalGamesService> Open() {
        auto service = std::make_unique<LocalGamesService>(file, TestClock());
        // The order given here is the order Achievements() answers in: the tests rely on index 0
        // being ach.one and index 1 being ach.two.
        service->Configure(
            {{"ach.one", "ONE.NAME", "ONE.INFO"}, {"ach.two", "TWO.NAME", "TWO.INFO"}},
            {{"board.best", "BOARD.NAME"}});
        return service;
    }
    // The temporary stream is closed at the end of the statement, so the text is on disk before a
    // following Open() reads it. Binary mode keeps the bytes exact for the later comparison.
    void WriteFile(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    std::vector<fs::path> SetAsideFiles() const {
        std::vector<fs::path> out;
        // Directory order is unspecified, so callers may rely on the count, or on the one entry
        // when there is just one.
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find(".corrupt-") != std::string::npos)
                out.push_back(e.path());
        return out;
    }
    static bool Report(LocalGamesService& s, const char* id, double progress) {
        bool answer = false;
        // The callback writes to a local by reference, so the answer has to arrive before
        // ReportProgress returns. A callback that does not run reads as false, the same as a
        // refusal.
        s.ReportProgress(id, progress, [&](bool ok) { answer = ok; });
        return answer;
    }
    static bool Score(LocalGamesService& s, std::int64_t score, const char* id = "board.best") {
        bool answer = false;
        s.ReportScore(id, score, [&](bool ok) { answer = ok; });
        return answer;
    }

    fs::path dir, file;
    int seconds = 0;
    MemoryLogSink log;
    // Declared after `log`, which it refers to: it is built after the sink and destroyed before
    // it.
    ScopedLogSink scopedLog{log};
};

TEST_F(LocalGamesServiceTest, SignInAlwaysSucceedsOffline) {
    LocalGamesService service;  // not even a file
    EXPECT_FALSE(service.IsAuthenticated());
    std::optional<SignInStatus> status;
    service.Authenticate([&](SignInStatus s) { status = s; });
    // An ASSERT, because the next lines dereference the optional. It also shows that the answer
    // comes within the Authenticate call.
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, SignInStatus::Success);
    EXPECT_EQ(ToString(*status), "Success");
    EXPECT_TRUE(service.IsAuthenticated());
}

TEST_F(LocalGamesServiceTest, ProgressUnlocksAtOneHundredOnceAndNeverGoesBack) {
    auto service = Open();
    struct Step {
        double progress;
        bool answer;
        double kept;
        bool unlocked;
    };
    // The rows run in order on one service, so each `kept` depends on the rows before it. A lower
    // value is accepted but changes nothing (20 after 40 keeps 40), while NaN and negative values
    // are refused.
    const Step steps[] = {
        {40, true, 40, false},
        {20, true, 40, false},  // progress never goes back
        {std::numeric_limits<double>::quiet_NaN(), false, 40, false},
        {-5, false, 40, false},
        {250, true, 100, true},  // beyond complete is complete
        {100, true, 100, true},
    };
    std::string firstUnlock;
    for (const Step& step : steps) {
        // The clock moves before each report, so the fifth row, the one that unlocks, runs at 5 *
        // 60 = 300 s, which is 12:05:00. The sixth reports 100 again at 12:06:00 and must not move
        // that time.
        seconds += 60;
        EXPECT_EQ(Report(*service, "ach.one", step.progress), step.answer) << step.progress;
        const AchievementState one = service->Achievements()[0];
        EXPECT_EQ(one.progress, step.kept) << step.progress;
        EXPECT_EQ(one.unlocked, step.unlocked) << step.progress;
        if (one.unlocked && firstUnlock.empty()) firstUnlock = one.unlockedAt;
    }
    EXPECT_EQ(firstUnlock, "2024-05-01T12:05:00Z");
    EXPECT_EQ(service->Achievements()[0].unlockedAt, firstUnlock)
        << "the first unlock's time stays";

    EXPECT_FALSE(Report(*service, "ach.unknown", 100))
        << "ids outside the game's entry are refused";
    const auto all = service->Achievements();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].description.id, "ach.two");
    EXPECT_EQ(all[1].description.name, "TWO.NAME");
    EXPECT_FALSE(all[1].unlocked);
}

TEST_F(LocalGamesServiceTest, BoardKeepsTheBestDistinctScoresBestFirstWithTheirFirstDates) {
    auto service = Open();
    EXPECT_TRUE(service->Scores("board.best").empty());
    // The reports fall at 13:00, 14:00, 15:00 and 16:00. The second 12, at 15:00, is answered true
    // but neither adds a line nor changes the 13:00 date.
    for (int score : {12, 7, 12, 30}) {
        seconds += 3600;
        EXPECT_TRUE(Score(*service, score));
    }
    auto board = service->Scores("board.best");
    ASSERT_EQ(board.size(), 3u) << "a repeated best adds no line";
    EXPECT_EQ(board[0].score, 30);
    EXPECT_EQ(board[1].score, 12);
    EXPECT_EQ(board[1].date, "2024-05-01T13:00:00Z") << "12 keeps the date it was first reported";
    EXPECT_EQ(board[2].score, 7);

    // Twenty new scores, 100 to 119, push out 30, 12 and 7 and then the lower half of their own
    // run. With 119 first and 110 last, ten lines are kept.
    for (int score = 100; score < 120; ++score) Score(*service, score);
    board = service->Scores("board.best");
    ASSERT_EQ(board.size(), LocalGamesService::LEADERBOARD_KEEP);
    EXPECT_EQ(board.front().score, 119);
    EXPECT_EQ(board.back().score, 110);
    EXPECT_TRUE(Score(*service, 5)) << "a score below the board is taken but not listed";
    EXPECT_EQ(service->Scores("board.best").back().score, 110);

    EXPECT_FALSE(Score(*service, 50, "board.other"));
}

TEST_F(LocalGamesServiceTest, RecordsSurviveARestartAndTheFileIsReplacedWhole) {
    {
        // The inner scope destroys the first service before the second one opens, so the records
        // checked below can only have come from the file.
        auto service = Open();
        Report(*service, "ach.one", 100);
        Report(*service, "ach.two", 35.5);
        Score(*service, 42);
    }
    EXPECT_FALSE(fs::exists(fs::path(file.string() + ".tmp"))) << "no temporary file is left";
    auto again = Open();
    const auto all = again->Achievements();
    EXPECT_TRUE(all[0].unlocked);
    EXPECT_EQ(all[0].unlockedAt, "2024-05-01T12:00:00Z");
    EXPECT_EQ(all[1].progress, 35.5);
    EXPECT_FALSE(all[1].unlocked);
    ASSERT_EQ(again->Scores("board.best").size(), 1u);
    EXPECT_EQ(again->Scores("board.best")[0].score, 42);
    // A sound file must not be taken for a damaged one: nothing is set aside and nothing is logged
    // on the way in.
    EXPECT_TRUE(SetAsideFiles().empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LocalGamesServiceTest, DamagedFilesAreSetAsideWithOneLogLineAndTheSoundPartKept) {
    struct Case {
        const char* name;
        std::string text;
        bool keepsAchievement;  // ach.one unlocked survives
        bool keepsScore;        // score 42 survives
    };
    // Deliberately unfinished JSON: it ends after a comma, and the case that uses it adds the
    // leaderboards and the closing brace.
    const std::string good =
        R"({"achievements":{"ach.one":{"progress":100,"unlocked":true,"unlockedAt":"2024-01-01T00:00:00Z"}},)";
    // Text that does not parse, or whose root is not an object, loses everything. Otherwise only
    // the bad entry goes: a text progress costs ach.two but not ach.one, and 1e300 or a
    // twenty-digit score, both too large for 64 bits, leave 42 in place. A stored progress of 1e9
    // does not unlock, although a reported 250 counts as 100.
    const Case cases[] = {
        {"not JSON", "{\"achievements\": {", false, false},
        {"empty", "", false, false},
        {"wrong root", "[1,2,3]", false, false},
        {"bad achievement entry",
         R"({"achievements":{"ach.one":{"progress":100,"unlocked":true},"ach.two":{"progress":"lots"}},"leaderboards":{"board.best":[{"score":42,"date":"d"}]}})",
         true, true},
        {"huge and fractional scores",
         good +
             R"("leaderboards":{"board.best":[{"score":42,"date":"d"},{"score":1e300,"date":"d"},{"score":99999999999999999999,"date":"d"}]}})",
         true, true},
        {"progress out of range", R"({"achievements":{"ach.one":{"progress":1e9}}})", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty directory and an empty log, so the counts of one
        // set-aside file and one log line belong to this case alone.
        fs::remove_all(dir);
        fs::create_directories(dir);
        log.Clear();
        WriteFile(c.text);
        auto service = Open();
        const auto aside = SetAsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        // The suffix is the test clock's time in UTC; `seconds` is still 0 here, hence 12:00:00.
        EXPECT_EQ(aside[0].filename().string(),
                  std::string(LocalGamesService::FILE_NAME) + ".corrupt-20240501-120000");
        std::ifstream kept(aside[0], std::ios::binary);
        std::stringstream keptText;
        keptText << kept.rdbuf();
        EXPECT_EQ(keptText.str(), c.text) << "the damaged file is kept as it was";
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find(aside[0].string()), std::string::npos);

        EXPECT_EQ(service->Achievements()[0].unlocked, c.keepsAchievement);
        EXPECT_EQ(service->Scores("board.best").size(), c.keepsScore ? 1u : 0u);
        // The game carries on and records again, in a fresh file.
        EXPECT_TRUE(Report(*service, "ach.two", 100));
        // Reads the file back while the first service is still alive, so the report above must
        // already have been written. The part saved from the damaged file has to be in it too, and
        // the count of one below shows that the new file loads cleanly.
        auto reopened = Open();
        EXPECT_TRUE(reopened->Achievements()[1].unlocked);
        EXPECT_EQ(reopened->Achievements()[0].unlocked, c.keepsAchievement);
        EXPECT_EQ(SetAsideFiles().size(), 1u);
    }
}

TEST_F(LocalGamesServiceTest, ASecondDamageTheSameSecondGetsItsOwnName) {
    WriteFile("garbage");
    // The returned service is dropped at once; opening is enough to set the file aside. The clock
    // stands still between the two calls, so both files get the same time stamp and the second
    // needs a different name to leave the first intact.
    Open();
    WriteFile("more garbage");
    Open();
    EXPECT_EQ(SetAsideFiles().size(), 2u);
}

TEST_F(LocalGamesServiceTest, AWriteThatFailsIsAnsweredFalseAndKeptForTheNextOne) {
    auto service = Open();
    // Done after Open(), so that loading meets no file at all and only the later write runs into
    // the directory.
    fs::create_directories(file);  // a directory where the file should be: renames fail
    EXPECT_FALSE(Report(*service, "ach.one", 100));
    EXPECT_TRUE(service->Achievements()[0].unlocked) << "the service still knows";
    EXPECT_TRUE(log.Contains("cannot write"));
    fs::remove_all(file);
    // This report names only ach.two, yet ach.one must reach the disk with it: a write carries the
    // whole state, including a change whose own write failed.
    EXPECT_TRUE(Report(*service, "ach.two", 100));
    auto reopened = Open();
    EXPECT_TRUE(reopened->Achievements()[0].unlocked) << "written with the next change";
}

TEST_F(LocalGamesServiceTest, ScreensGoToThePresenter) {
    LocalGamesService service;
    EXPECT_FALSE(service.ShowAchievementsUI()) << "nothing to show them with";
    std::vector<std::pair<GamesScreen, std::string>> opened;
    service.SetScreenPresenter(
        [&](GamesScreen s, std::string_view id) { opened.emplace_back(s, std::string(id)); });
    EXPECT_TRUE(service.ShowAchievementsUI());
    EXPECT_TRUE(service.ShowLeaderboardUI("board.best"));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].first, GamesScreen::Achievements);
    EXPECT_EQ(opened[1].first, GamesScreen::Leaderboard);
    EXPECT_EQ(opened[1].second, "board.best");
}

}  // namespace
