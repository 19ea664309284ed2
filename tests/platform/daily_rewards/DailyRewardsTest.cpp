// The daily-rewards package: the ladder file, one claim a local day, streaks, a clock set back.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "platform/services/daily_rewards/DailyRewards.h"
#include "platform/storage/MemoryPreferenceStore.h"

using namespace sg::platform;
using namespace std::chrono_literals;
using std::chrono::seconds;
using std::chrono::sys_seconds;

namespace {

/// A clock the test sets, in a zone of its choice.
class TestClock : public DailyRewardsClock {
public:
    // Starts at the epoch, 1970-01-01 00:00 UTC, and stands still until a test assigns it. Tests
    // that pass in a fresh TestClock run at that moment.
    sys_seconds now{};
    seconds offset{0};
    [[nodiscard]] sys_seconds Now() const override { return now; }
    // Ignores the instant it is asked about, so a test's zone has one fixed offset and no
    // daylight-saving change.
    [[nodiscard]] seconds UtcOffset(sys_seconds) const override { return offset; }
};

/// 2027-03-10 at `hour`:`minute` local time in a zone `offset` east of UTC.
sys_seconds LocalTime(int day, int hour, int minute, seconds offset) {
    using namespace std::chrono;
    // Only the day of March 2027 varies. Taking the offset away turns local time into UTC: 09:00
    // on the 10th is 06:00 UTC in a zone of 3h, and 14:00 UTC in one of -5h.
    const sys_days date = year{2027} / March / static_cast<unsigned>(day);
    return sys_seconds{date} + hours{hour} + minutes{minute} - offset;
}

// Days count from 1 while the vector counts from 0, so day 3 is the entry paying 30. With three
// entries a test reaches the end of the ladder, and the return to day 1, in a few claims.
DailyRewardsLadder ThreeDays() {
    DailyRewardsLadder ladder;
    ladder.rewards = {{10, "daily/Coins1", "DAILY_REWARD.GOLD"},
                      {0, "daily/Chest", "DAILY_REWARD.SURPRISE"},
                      {30, "daily/Coins3", "DAILY_REWARD.GOLD"}};
    return ladder;
}

// One player's set-up: the store and the clock stay for the whole test, while the component can be
// destroyed and made again over them. The rewards pointer refers to a component living in world,
// so after a Destroy it must not be used until Make has run again.
struct Fixture {
    World world;
    MemoryPreferenceStore prefs;
    std::shared_ptr<TestClock> clock = std::make_shared<TestClock>();
    DailyRewards* rewards = nullptr;
    std::vector<int> claims;

    explicit Fixture(seconds zone = 3h) {
        clock->offset = zone;
        // Every test using the fixture begins at 09:00 local time on the 10th, whatever the zone.
        // The clock is set before Make hands it to the component.
        clock->now = LocalTime(10, 9, 0, zone);
        Make();
    }
    // Leaves the component set up but not yet started: OnInitialize is raised during the next
    // world.Step(), so a test can still subscribe in between. Claims are appended to the list,
    // which a second Make does not clear.
    void Make() {
        auto& object = world.CreateObject("DailyRewards");
        rewards = &object.AddComponent<DailyRewards>();
        rewards->Setup(prefs, ThreeDays(), clock);
        rewards->OnClaimPrize.Add(this, this, [this](int day) { claims.push_back(day); });
    }
    // Moves the clock to a local time in the fixture's zone, backwards as well as forwards, and
    // refreshes the component directly, so the tests can read the new state without stepping the
    // world.
    void At(int day, int hour, int minute = 0) {
        clock->now = LocalTime(day, hour, minute, clock->offset);
        rewards->TickTime();
        rewards->CheckRewards();
    }
};

TEST(DailyRewardsLadder, ReadsTheLadderAndRefusesBadFilesWithTheField) {
    std::string error;
    const auto ladder = DailyRewardsLadder::Parse(
        R"({"keepOpen":true,"rewards":[{"reward":50,"sprite":"a","unit":"U"},)"
        R"({"reward":0,"sprite":"b","unit":"V"}]})",
        "d.json", &error);
    ASSERT_TRUE(ladder) << error;
    EXPECT_TRUE(ladder->keepOpen);
    ASSERT_EQ(ladder->rewards.size(), 2u);
    EXPECT_EQ(ladder->rewards[0].reward, 50);
    EXPECT_EQ(ladder->rewards[1].sprite, "b");
    EXPECT_EQ(ladder->rewards[1].unitTranslationName, "V");

    // Each reason gives the file name, the field and the problem. Entries are numbered from 0 in
    // it, so rewards[1].unit is the second entry's unit.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"{", "d.json: (file): not valid JSON"},
        {R"({"rewards":[]})", "d.json: rewards: needs 1 to 366 entries, found 0"},
        {R"({"rewards":[{"reward":-1,"sprite":"a","unit":"U"}]})",
         "d.json: rewards[0].reward: must be between 0 and 1000000"},
        {R"({"rewards":[{"reward":1.5,"sprite":"a","unit":"U"}]})",
         "d.json: rewards[0].reward: wrong type: expected a whole number, found number"},
        {R"({"rewards":[{"reward":1,"sprite":"a","unit":"U"},{"reward":1,"sprite":"a"}]})",
         "d.json: rewards[1].unit: missing"},
        {R"({"keepOpen":1,"rewards":[{"reward":1,"sprite":"a","unit":"U"}]})",
         "d.json: keepOpen: wrong type: expected true or false, found number"},
    };
    for (const auto& [json, reason] : bad) {
        EXPECT_FALSE(DailyRewardsLadder::Parse(json, "d.json", &error)) << json;
        // Compared by its start only, so the parser may add detail after it. The same string
        // serves all the cases, so each failure has to replace the text left by the one before.
        EXPECT_TRUE(error.starts_with(reason)) << error;
    }
}

TEST(DailyRewardsLadder, TheShippedLadderLoads) {
    std::string error;
    const auto ladder = DailyRewardsLadder::Load(
        std::filesystem::path(SG_CONTENT_DIR) / "daily_rewards.json", &error);
    ASSERT_TRUE(ladder) << error;
    EXPECT_EQ(ladder->rewards.size(), 7u);
    EXPECT_FALSE(DailyRewardsLadder::Load("/nonexistent/daily_rewards.json", &error));
    EXPECT_EQ(error, "/nonexistent/daily_rewards.json: (file): missing");
}

TEST(DailyRewards, OneClaimPerLocalDayAlongTheLadder) {
    Fixture f;
    // Starts at -1 so that an event that never came cannot be mistaken for 0, the code for
    // success.
    int initialised = -1;
    f.rewards->OnInitialize.Add(&f, &initialised,
                                [&](int error, const std::string&) { initialised = error; });
    f.world.Step();
    EXPECT_EQ(initialised, 0);
    EXPECT_EQ(f.rewards->AvailableReward(), 1);
    EXPECT_EQ(f.rewards->LastReward(), 0);
    // Zero or less means there is nothing to wait for: a reward is open now.
    EXPECT_LE(f.rewards->GetTimeDifference(), 0s);

    EXPECT_TRUE(f.rewards->ClaimPrize());
    EXPECT_FALSE(f.rewards->ClaimPrize());  // the same day pays once
    EXPECT_EQ(f.rewards->AvailableReward(), 0);
    EXPECT_EQ(f.rewards->LastReward(), 1);
    // Claimed at 09:00: the next day opens at local midnight, 15 hours on.
    EXPECT_EQ(f.rewards->GetTimeDifference(), 15h);
    f.At(10, 23, 59);
    EXPECT_EQ(f.rewards->AvailableReward(), 0);
    EXPECT_EQ(f.rewards->GetTimeDifference(), 1min);

    f.At(11, 0, 0);  // midnight, not 24 hours after the claim
    EXPECT_EQ(f.rewards->AvailableReward(), 2);
    EXPECT_EQ(f.rewards->LastReward(), 1);
    EXPECT_TRUE(f.rewards->ClaimPrize());
    f.At(12, 20);
    EXPECT_TRUE(f.rewards->ClaimPrize());
    // Claims on the 10th, 11th and 12th are on consecutive local days, so they climb the ladder
    // although the hours between them differ.
    EXPECT_EQ(f.claims, (std::vector<int>{1, 2, 3}));

    // The day after the last day starts the ladder over.
    f.At(13, 8);
    EXPECT_EQ(f.rewards->AvailableReward(), 1);
    EXPECT_EQ(f.rewards->LastReward(), 0);
}

TEST(DailyRewards, AMissedDayStartsTheStreakOver) {
    Fixture f;
    f.world.Step();
    ASSERT_TRUE(f.rewards->ClaimPrize());
    f.At(11, 12);
    ASSERT_TRUE(f.rewards->ClaimPrize());
    // The last claim was on the 11th, so two midnights have passed instead of one and day 3 is not
    // offered.
    f.At(13, 12);  // the 12th went by unclaimed
    EXPECT_EQ(f.rewards->AvailableReward(), 1);
    EXPECT_EQ(f.rewards->LastReward(), 0);
    ASSERT_TRUE(f.rewards->ClaimPrize());
    EXPECT_EQ(f.claims, (std::vector<int>{1, 2, 1}));
}

TEST(DailyRewards, SettingTheClockBackNeverPaysTwice) {
    Fixture f;
    f.world.Step();
    ASSERT_TRUE(f.rewards->ClaimPrize());  // 10th, 09:00
    f.At(11, 10);
    ASSERT_TRUE(f.rewards->ClaimPrize());  // day 2 on the 11th

    // Back to the evening before: the 11th's claim is in the future.
    f.At(10, 21);
    EXPECT_EQ(f.rewards->AvailableReward(), 0);
    EXPECT_FALSE(f.rewards->ClaimPrize());
    // From 21:00 on the 10th it is 3 hours to the first midnight and 24 more to the one that ends
    // the 11th, the latest day claimed.
    EXPECT_EQ(f.rewards->GetTimeDifference(), 27h);  // to midnight after the 11th
    // Forward again to the 11th: still the day already claimed.
    f.At(11, 23);
    EXPECT_FALSE(f.rewards->ClaimPrize());
    // A week back: a "missed day" reading must not restart the ladder either.
    f.At(3, 12);
    EXPECT_FALSE(f.rewards->ClaimPrize());
    // One minute into the day after the latest claim. The streak goes on with day 3, so setting
    // the clock back has neither paid again nor cost the player the ladder.
    f.At(12, 0, 1);
    EXPECT_TRUE(f.rewards->ClaimPrize());
    EXPECT_EQ(f.claims, (std::vector<int>{1, 2, 3}));
}

TEST(DailyRewards, StateAndDebugOffsetSurviveARestart) {
    Fixture f(-5h);
    f.world.Step();
    ASSERT_TRUE(f.rewards->ClaimPrize());
    // The clock itself stays at the 10th, 09:00. With the 24 hours added, the component sees the
    // 11th, the day after the claim, and so opens day 2.
    f.rewards->SetDebugTime(24h);  // advance a day from the debug panel
    f.rewards->CheckRewards();
    EXPECT_EQ(f.rewards->AvailableReward(), 2);

    // A new window (next launch) over the same store reads the claim and the offset.
    f.world.Destroy(&f.rewards->Object());
    // The step lets the destroy take effect, so the first component is gone before a second one
    // reads the same store.
    f.world.Step();
    // Drops the claim made before the restart, so the list checked below holds only what the new
    // component paid.
    f.claims.clear();
    f.Make();
    f.world.Step();
    EXPECT_EQ(f.rewards->DebugTime(), 24h);
    EXPECT_EQ(f.rewards->AvailableReward(), 2);
    EXPECT_EQ(f.rewards->LastReward(), 1);
    ASSERT_TRUE(f.rewards->ClaimPrize());
    EXPECT_EQ(f.claims, (std::vector<int>{2}));

    // Forgets the claim just made, so day 1 is open again at once although the clock has not
    // moved.
    f.rewards->Reset();
    EXPECT_EQ(f.rewards->AvailableReward(), 1);
    EXPECT_EQ(f.rewards->LastReward(), 0);
    EXPECT_FALSE(f.prefs.HasKey(DailyRewards::LAST_REWARD_TIME_KEY));
}

TEST(DailyRewards, DamagedStoredStateReadsAsNeverClaimed) {
    struct Case {
        const char* time;
        const char* offset;
    };
    // Not a number, a time past the year 9999 (whose midnight would overflow), before 1970.
    for (const Case c :
         {Case{"yesterday", "12abc"}, Case{"9223372036854775807", "-9223372036854775807"},
          Case{"-5", "99999999999999"}}) {
        World world;
        MemoryPreferenceStore prefs;
        // A believable value on its own, which would lead to day 3. Without a usable claim time
        // beside it, it must be ignored and day 1 offered.
        prefs.SetInt(DailyRewards::LAST_REWARD_KEY, 2);
        prefs.SetString(DailyRewards::LAST_REWARD_TIME_KEY, c.time);
        prefs.SetString(DailyRewards::DEBUG_TIME_KEY, c.offset);
        auto& rewards = world.CreateObject("DailyRewards").AddComponent<DailyRewards>();
        rewards.Setup(prefs, ThreeDays(), std::make_shared<TestClock>());
        world.Step();
        EXPECT_EQ(rewards.AvailableReward(), 1) << c.time;
        EXPECT_EQ(rewards.LastReward(), 0) << c.time;
        EXPECT_EQ(rewards.DebugTime(), 0s) << c.offset;
        EXPECT_LE(rewards.GetTimeDifference(), 0s) << c.time;
        // Days run from 1 to the ladder's length, here 3, so both neighbours of that range throw.
        EXPECT_THROW((void)rewards.GetReward(4), std::invalid_argument);
        EXPECT_THROW((void)rewards.GetReward(0), std::invalid_argument);
        EXPECT_EQ(rewards.GetReward(3).reward, 30);
    }
}

TEST(DailyRewards, WithoutALadderTheFirstFrameReportsAnError) {
    World world;
    MemoryPreferenceStore prefs;
    auto& rewards = world.CreateObject("DailyRewards").AddComponent<DailyRewards>();
    // Setup takes the empty ladder without complaint. The error comes through OnInitialize in the
    // first step, which leaves time to subscribe after Setup.
    rewards.Setup(prefs, DailyRewardsLadder{}, std::make_shared<TestClock>());
    int error = 0;
    rewards.OnInitialize.Add(&error, &error, [&](int code, const std::string&) { error = code; });
    world.Step();
    EXPECT_EQ(error, DailyRewards::ERROR_NO_LADDER);
    EXPECT_FALSE(rewards.ClaimPrize());
}

TEST(DailyRewards, DurationsReadInEachLanguage) {
    const seconds sample = 5h + 3min + 9s;
    EXPECT_EQ(DailyRewards::GetFormattedTime(sample, "English"), "5h 03m 09s");
    EXPECT_EQ(DailyRewards::GetFormattedTime(sample, "Russian"), "5 ч 03 мин 09 с");
    EXPECT_EQ(DailyRewards::GetFormattedTime(sample, "Chinese"), "5小时03分09秒");
    EXPECT_EQ(DailyRewards::GetFormattedTime(sample, "Spanish"), "5 h 03 min 09 s");
    // From a full day on, the text starts with days and drops the seconds: 26h 10min is 1 day, 2
    // hours and 10 minutes. Below a day, hours are unpadded and minutes and seconds have two
    // digits.
    EXPECT_EQ(DailyRewards::GetFormattedTime(26h + 10min, "English"), "1d 2h 10m");
    // A negative duration is shown as zero, and an unknown language gets the English form.
    EXPECT_EQ(DailyRewards::GetFormattedTime(-5s, "Klingon"), "0h 00m 00s");
}

}  // namespace
