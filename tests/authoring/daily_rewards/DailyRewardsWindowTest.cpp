// The daily-rewards window as the menu builds it: cells, the claim with its gold and total, the
// reward panel, the countdown and the ready mark, and the edge cases of odd ladders.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/TempDir.h"
#include "authoring/DailyRewardsWindow.h"
#include "core/DebugService.h"
#include "data/IResourceStorageService.h"
#include "data/ResourceType.h"
#include "platform/engine/World.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/services/daily_rewards/DailyRewards.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSetup.h"
#include "services/ui/DailyRewardReadyNotificationHandler.h"
#include "services/ui/DailyRewardUI.h"
#include "services/ui/DailyRewardsInterface.h"

namespace sg::authoring {
namespace {

using namespace std::chrono_literals;
using std::chrono::sys_seconds;

// Builds the daily-rewards window in a bare world, presses its buttons directly and checks the
// cells, texts, stored total and gold payments. Tests put the saved claim, the ladder file or
// debug mode in place first, then call Build, which adds the window and the ready mark and runs
// two frames. After that the day changes when a test moves the shared clock, or presses the debug
// panel's button, and steps the world. GoldCalls keeps a list of payments, so a refused claim
// shows up as a list that did not grow.
class TestClock : public platform::DailyRewardsClock {
public:
    // 9:00 on 10 March 2027. With the zero offset below, midnight is 15 hours away, which is where
    // the "15h 00m 00s" countdowns and the 15h jumps in the tests come from.
    sys_seconds now = sys_seconds{std::chrono::sys_days{std::chrono::year{2027} / 3 / 10}} + 9h;
    [[nodiscard]] sys_seconds Now() const override { return now; }
    // A zero offset makes the local day equal the UTC day, so the results do not depend on the
    // time zone of the machine.
    [[nodiscard]] std::chrono::seconds UtcOffset(sys_seconds) const override { return 0s; }
};

// Notes each gold change in order instead of keeping a balance. The other members give fixed
// answers, so GetResourceAmount stays 0 whatever was paid.
struct GoldCalls : IResourceStorageService {
    std::vector<std::pair<std::int32_t, bool>> calls;
    Notification<> changed;
    Notification<>& GoldAmountChanged() override { return changed; }
    void ChangeMultiplyValueOnResource(ResourceType, float) override {}
    void ChangeResourceAmount(ResourceType type, std::int32_t value, bool multiply) override {
        if (type == ResourceType::Gold) calls.emplace_back(value, multiply);
    }
    bool CheckResourcesIsEnough(ResourceType, std::int32_t) override { return true; }
    float GetResourceAmount(ResourceType) override { return 0; }
};

class DailyRewardsWindowTest : public ::testing::Test {
protected:
    // Sets up what has to exist before Build. The debug service is created here because a test
    // switches debug mode on before the window is built, and the language is fixed to English
    // because the expected texts are literal.
    DailyRewardsWindowTest() {
        platform::InstallUi(world);
        world.CreateObject("Debug").AddComponent<DebugService>();
        localization.LoadDirectory(std::filesystem::path(SG_CONTENT_DIR) / "translations",
                                   {"English", "Russian", "Chinese", "Spanish"});
        localization.SetCurrentLanguage("English");
    }
    // Builds the window from the given content folder, which is the shipped one by default. Call
    // it once per test, after the preferences, ladder and debug mode are set; the window and mark
    // pointers are null until then.
    void Build(const std::filesystem::path& content = SG_CONTENT_DIR) {
        auto& scene = world.CreateObject("Menu");
        DailyRewardsWindowSettings settings{&prefs, &localization, &gold, content, clock};
        window = &BuildDailyRewardsWindow(scene, settings);
        auto& button = world.CreateObject("DailyButton", &scene);
        button.AddComponent<platform::RectTransform>();
        // The mark is tied to the window it reports on, so the window has to be built first.
        AddDailyRewardMark(button, *window);
        mark = button.GetComponent<DailyRewardReadyNotificationHandler>();
        world.Step();
        world.Step();
    }
    std::string TimeText() {
        return world.FindObject("TimeDue")->GetComponent<platform::Text>()->GetText();
    }
    std::string RewardText() {
        return world.FindObject("RewardText")->GetComponent<platform::Text>()->GetText();
    }
    // Returns a copy in cell order, so index 0 is day 1 and a later claim does not alter a list
    // already taken.
    std::vector<DailyRewardState> States() {
        std::vector<DailyRewardState> states;
        for (auto* cell : window->Cells()) states.push_back(cell->state);
        return states;
    }
    /// A content folder whose ladder is `json`.
    std::filesystem::path Ladder(const std::string& json) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // Build reads it.
        std::ofstream(data.Path() / "daily_rewards.json") << json;
        return data.Path();
    }

    // The services outlive the world, as the program's do.
    platform::MemoryPreferenceStore prefs;
    platform::LocalizationPackage localization;
    GoldCalls gold;
    // Shared with the window through the settings: a test moves time by changing now on this same
    // object.
    std::shared_ptr<TestClock> clock = std::make_shared<TestClock>();
    app::test::TempDir data;
    platform::World world;
    DailyRewardsInterface* window = nullptr;
    DailyRewardReadyNotificationHandler* mark = nullptr;
};

using S = DailyRewardState;

TEST_F(DailyRewardsWindowTest, ANewPlayerClaimsDayOneAndTheNextDayDayTwo) {
    Build();
    // Stops the test here on a wrong count, since the checks below index into the cells.
    ASSERT_EQ(window->Cells().size(), 7u);
    EXPECT_TRUE(window->IsOpen());  // a claimable day opens the window by itself
    EXPECT_TRUE(mark->IsLit());
    EXPECT_EQ(States(), (std::vector<S>{S::UNCLAIMED_AVAILABLE, S::UNCLAIMED_UNAVAILABLE,
                                        S::UNCLAIMED_UNAVAILABLE, S::UNCLAIMED_UNAVAILABLE,
                                        S::UNCLAIMED_UNAVAILABLE, S::UNCLAIMED_UNAVAILABLE,
                                        S::UNCLAIMED_UNAVAILABLE}));
    EXPECT_EQ(window->Cells()[2]->DayText(), "Day 3");
    EXPECT_EQ(window->Cells()[2]->RewardText(), "60 gold");
    EXPECT_EQ(TimeText(), "Your reward is ready!");
    EXPECT_TRUE(window->ClaimButton()->Object().ActiveSelf());
    EXPECT_FALSE(window->CloseButton()->Object().ActiveSelf());
    EXPECT_FALSE(world.FindObject("DebugPanel")->ActiveSelf());  // not in debug mode

    window->ClaimButton()->OnSubmit();
    // One payment of 20 with multiply off, so the player gets exactly the amount the cell shows.
    EXPECT_EQ(gold.calls, (std::vector<std::pair<std::int32_t, bool>>{{20, false}}));
    EXPECT_EQ(prefs.GetInt(DailyRewardsInterface::REWARD_KEY, 0), 20);
    EXPECT_TRUE(window->IsRewardPanelShown());
    EXPECT_EQ(RewardText(), "You got 20 gold!");
    EXPECT_FALSE(mark->IsLit());
    EXPECT_EQ(States()[0], S::CLAIMED);
    EXPECT_FALSE(window->ClaimButton()->Object().ActiveSelf());
    EXPECT_TRUE(window->CloseButton()->Object().ActiveSelf());
    world.Step();
    EXPECT_EQ(TimeText(), "Next reward in 15h 00m 00s");
    window->CloseRewardButton()->OnSubmit();
    EXPECT_FALSE(window->IsOpen());

    // A second claim the same day is refused by the package; the total does not move.
    window->ClaimButton()->OnSubmit();
    EXPECT_EQ(gold.calls.size(), 1u);
    EXPECT_EQ(prefs.GetInt(DailyRewardsInterface::REWARD_KEY, 0), 20);

    // Midnight: the countdown runs out, the mark lights and day 2 is claimable.
    clock->now += 15h;
    // 9:00 plus 15 hours is 0:00 on 11 March, the first moment of the next day.
    world.Step();
    EXPECT_TRUE(mark->IsLit());
    EXPECT_EQ(States()[1], S::UNCLAIMED_AVAILABLE);
    EXPECT_EQ(TimeText(), "Your reward is ready!");
    window->Open();
    window->ClaimButton()->OnSubmit();
    EXPECT_EQ(gold.calls.back(), (std::pair<std::int32_t, bool>{40, false}));
    // The stored total adds up over claims: 20 from day 1 and 40 from day 2.
    EXPECT_EQ(prefs.GetInt(DailyRewardsInterface::REWARD_KEY, 0), 60);

    // The clock set back to the first day pays nothing.
    clock->now -= 30h;
    // Midnight of 11 March less 30 hours is 18:00 on 9 March, earlier than both claims, so no new
    // day has begun since the last one.
    world.Step();
    EXPECT_FALSE(mark->IsLit());
    window->ClaimButton()->OnSubmit();
    EXPECT_EQ(gold.calls.size(), 2u);
}

TEST_F(DailyRewardsWindowTest, TheDaysSpeakTheLanguageChosenSinceTheWindowWasBuilt) {
    Build();
    ASSERT_FALSE(window->Cells().empty());
    EXPECT_EQ(window->Cells().front()->DayText(), "Day 1");
    world.FindObject("CloseWindow")->GetComponent<platform::Button>()->OnSubmit();
    world.Step();
    ASSERT_FALSE(window->IsOpen());
    // Switched while the window is closed, so the cells have to pick up the new language when it
    // opens again.
    localization.SetCurrentLanguage("Russian");
    window->Open();
    world.Step();
    EXPECT_EQ(window->Cells().front()->DayText(), "День 1");
    EXPECT_EQ(window->Cells().front()->RewardText(), "20 золота");
}

TEST_F(DailyRewardsWindowTest, AZeroAmountShowsTheUnitWordAlone) {
    Build(Ladder(R"({"rewards":[{"reward":0,"sprite":"daily/chest","unit":"DAILY_REWARD.GOLD"},)"
                 R"({"reward":5,"sprite":"daily/coins_1","unit":"DAILY_REWARD.GOLD"}]})"));
    ASSERT_EQ(window->Cells().size(), 2u);
    // The number is dropped rather than shown as "0 gold"; the reward panel below follows the same
    // rule.
    EXPECT_EQ(window->Cells()[0]->RewardText(), "gold");
    EXPECT_EQ(window->Cells()[1]->RewardText(), "5 gold");
    window->ClaimButton()->OnSubmit();
    EXPECT_EQ(RewardText(), "You got gold!");
    // GetInt also gives 0 for a key that was never written, so this checks the total and not that
    // something was stored.
    EXPECT_EQ(prefs.GetInt(DailyRewardsInterface::REWARD_KEY, 0), 0);
}

TEST_F(DailyRewardsWindowTest, ALastClaimBeyondTheLadderScrollsToTheLastCell) {
    std::string days;
    // A comma goes before each entry except the first, which keeps the joined text a valid JSON
    // array.
    for (int i = 0; i < 12; ++i)
        days += std::string(i ? "," : "") +
                R"({"reward":10,"sprite":"daily/coins_1","unit":"DAILY_REWARD.GOLD"})";
    // Day 15 of a longer ladder was claimed an hour ago; this ladder has 12 days.
    prefs.SetInt(platform::DailyRewards::LAST_REWARD_KEY, 15);
    // The time is stored as text, in whole seconds since the epoch. An hour before 9:00 is still
    // the same day, so nothing is claimable until midnight.
    prefs.SetString(platform::DailyRewards::LAST_REWARD_TIME_KEY,
                    std::to_string((clock->now - 1h).time_since_epoch().count()));
    Build(Ladder(R"({"rewards":[)" + days + "]}"));
    ASSERT_EQ(window->Cells().size(), 12u);
    EXPECT_FALSE(window->IsOpen());
    EXPECT_FALSE(mark->IsLit());
    // The countdown shows while nothing is claimable; a claimed day waits for tomorrow.
    EXPECT_EQ(TimeText(), "Next reward in 15h 00m 00s");
    localization.SetCurrentLanguage("Russian");
    world.Step();
    EXPECT_EQ(TimeText(), "Следующая награда через 15 ч 00 мин 00 с");

    // Opened, the window shows the last cell: min(15, 12 - 1) = 11 of 12 children.
    window->Open();
    world.Step();  // lays the three rows out
    auto* scroll = world.FindComponent<platform::ScrollRect>(true);
    ASSERT_NE(scroll, nullptr);
    // If all rows fitted in the view there would be nothing to scroll and the position checked
    // below would mean nothing.
    ASSERT_TRUE(scroll->CanScrollVertically());
    // Raised by hand so that the window picks its scroll position again now that the rows have
    // been laid out.
    window->Package()->OnInitialize.Raise(0, "");
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 11.f / 12.f, 1e-3);

    clock->now += 15h;  // the ladder starts over at day 1
    world.Step();
    // The last claim, 15, lies past the 12 days, so the new day offers day 1 again and the scroll
    // returns to 0.
    EXPECT_EQ(States()[0], S::UNCLAIMED_AVAILABLE);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.f, 1e-3);
}

TEST_F(DailyRewardsWindowTest, TheDebugPanelShowsInDebugModeAndMovesTheClock) {
    // Set before Build, so the panel is already visible when the window is first checked.
    DebugService::Instance()->SetDebugMode(true);
    Build();
    EXPECT_TRUE(world.FindObject("DebugPanel")->ActiveSelf());
    window->ClaimButton()->OnSubmit();
    world.FindObject("AdvanceDay")->GetComponent<platform::Button>()->OnSubmit();
    // The test clock has not moved; the day advanced through the package's own debug time, which
    // Reset takes back to zero.
    world.Step();
    EXPECT_TRUE(mark->IsLit());
    EXPECT_EQ(States()[1], S::UNCLAIMED_AVAILABLE);
    world.FindObject("Reset")->GetComponent<platform::Button>()->OnSubmit();
    // Checked without a step in between: right after the press the mark is out, although reward 1
    // is claimable again.
    EXPECT_FALSE(mark->IsLit());
    EXPECT_EQ(window->Package()->DebugTime(), 0s);
    EXPECT_EQ(window->Package()->AvailableReward(), 1);
}

}  // namespace
}  // namespace sg::authoring
