// The daily-rewards package: a ladder of days, one claim per calendar day, and its clock.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Notification.h"

namespace sg::platform {

class IPreferenceStore;

/// One day of the ladder.
struct DailyReward {
    std::int32_t reward = 0;          // amount (gold); 0 or less shows the unit word alone
    std::string sprite;               // picture, a sprite name under content/sprites
    std::string unitTranslationName;  // translation name of the unit ("gold")
};

/// The ladder as authored in a content file:
///   {"keepOpen": false,
///    "rewards": [{"reward": 50, "sprite": "daily/Coins1", "unit": "DAILY_REWARD.GOLD"}, ...]}
/// `keepOpen` is optional (false). At least one day; amounts from 0 to 1,000,000.
struct DailyRewardsLadder {
    std::vector<DailyReward> rewards;
    bool keepOpen = false;

    /// The ladder from JSON text, or nothing with one line "file: field: problem"
    /// ("daily_rewards.json: rewards[2].reward: must be between 0 and 1000000").
    static std::optional<DailyRewardsLadder> Parse(std::string_view json, std::string_view fileName,
                                                   std::string* error);
    static std::optional<DailyRewardsLadder> Load(const std::filesystem::path& file,
                                                  std::string* error);
};

/// Where the package reads the time: the wall clock and the local time zone. Tests hand in
/// their own; the default reads the system clock and the machine's zone (daylight saving
/// included).
class DailyRewardsClock {
public:
    virtual ~DailyRewardsClock() = default;
    [[nodiscard]] virtual std::chrono::sys_seconds Now() const;
    /// Local time minus UTC at `when`.
    [[nodiscard]] virtual std::chrono::seconds UtcOffset(std::chrono::sys_seconds when) const;
};

/// The rules:
/// - Day 1 is claimable on first use. After a claim the next day of the ladder becomes
///   claimable at the next local midnight: one claim per calendar day in the player's local
///   time, whatever the hour of the claim.
/// - A missed calendar day starts the ladder over at day 1, and so does the day after its last
///   day: the ladder is a streak of consecutive days.
/// - The clock is never trusted to run backwards: while it reads a calendar day not after the
///   day of the last claim (the system clock was set back, or the zone moved west) nothing is
///   claimable, and the time left counts to the midnight after the last claim, so turning the
///   clock back and forth never pays a day twice. A clock turned forward cannot be told from
///   real time on an offline device; it only moves the streak on as if the days had passed.
/// - A debug offset shifts the package's clock (development builds, and the autoplay bot's
///   runs that span days). It is stored with the rest of the state, so a shifted clock stays
///   shifted after a restart and never lands before the claims it made.
///
/// State lives in the preference store under "DAILY_REWARD.LAST_REWARD" (the ladder day
/// claimed last, integer), "DAILY_REWARD.LAST_REWARD_TIME" (Unix seconds of that claim, text
/// since they outgrow 32 bits), "DAILY_REWARD.DEBUG_TIME" (the offset in seconds, text) and
/// "DAILY_REWARD.CLAIM_COUNT" (claims ever made).
/// Unreadable stored values count as "never claimed" and "no offset".
///
/// A component: the window that shows the ladder sits on the same scene object. Setup before
/// the first frame; the first frame reads the state, checks the rewards and raises
/// OnInitialize(0, "") (or an error code and message when Setup never gave it a ladder).
class DailyRewards : public Component {
public:
    static constexpr std::string_view LAST_REWARD_KEY = "DAILY_REWARD.LAST_REWARD";
    static constexpr std::string_view LAST_REWARD_TIME_KEY = "DAILY_REWARD.LAST_REWARD_TIME";
    static constexpr std::string_view DEBUG_TIME_KEY = "DAILY_REWARD.DEBUG_TIME";
    /// Claims made so far by this player (integer); never reset, the ladder's reset included.
    static constexpr std::string_view CLAIM_COUNT_KEY = "DAILY_REWARD.CLAIM_COUNT";
    static constexpr std::int32_t ERROR_NO_LADDER = 1;

    /// Before the first frame. A null clock reads the system's.
    void Setup(IPreferenceStore& preferences, DailyRewardsLadder ladder,
               std::shared_ptr<const DailyRewardsClock> clock = nullptr);

    [[nodiscard]] const std::vector<DailyReward>& Rewards() const { return _ladder.rewards; }
    /// 1-based day claimable now, 0 when none.
    [[nodiscard]] std::int32_t AvailableReward() const { return _availableReward; }
    /// 1-based day claimed last, 0 before the first claim and after the ladder started over.
    [[nodiscard]] std::int32_t LastReward() const { return _lastReward; }
    [[nodiscard]] bool KeepOpen() const { return _ladder.keepOpen; }
    void SetKeepOpen(bool keepOpen) { _ladder.keepOpen = keepOpen; }

    [[nodiscard]] std::chrono::seconds DebugTime() const { return _debugTime; }
    /// Shifts the clock (stored at once).
    void SetDebugTime(std::chrono::seconds offset);
    /// Moves the stored offset by `by` for the next package that reads the store (a run of the
    /// autoplay bot that spans days); a live package follows its own SetDebugTime.
    static void AdvanceStoredDebugTime(IPreferenceStore& preferences, std::chrono::seconds by);
    /// When the last claim was made; the minimum when never.
    [[nodiscard]] std::chrono::sys_seconds LastRewardTime() const { return _lastRewardTime; }
    /// Sets the time of the last claim (stored at once); the minimum forgets it.
    void SetLastRewardTime(std::chrono::sys_seconds when);

    /// The package's time: the clock plus the debug offset, as read by the last TickTime.
    [[nodiscard]] std::chrono::sys_seconds Now() const { return _now; }

    /// Recomputes AvailableReward and LastReward from the clock.
    void CheckRewards();
    /// The entry of 1-based `day`; std::invalid_argument outside the ladder.
    [[nodiscard]] const DailyReward& GetReward(std::int32_t day) const;
    /// Claims AvailableReward (after a fresh check) and raises OnClaimPrize with its day. False,
    /// and nothing happens, when no day is claimable.
    bool ClaimPrize();
    /// Time left until the next claimable day; zero or less when one is claimable now.
    [[nodiscard]] std::chrono::seconds GetTimeDifference() const;
    /// Reads the clock once per frame, so the time between frames is what passed.
    void TickTime();
    /// A duration for the countdown in `language` ("English", "Russian", "Chinese", "Spanish";
    /// others read as English): "5h 03m 09s", "1d 4h 10m" past a day; negative reads as zero.
    [[nodiscard]] static std::string GetFormattedTime(std::chrono::seconds duration,
                                                      std::string_view language);
    /// Forgets every claim: day 1 is claimable again. The debug offset is kept.
    void Reset();

    /// Raised by a claim with its 1-based day.
    Notification<std::int32_t> OnClaimPrize;
    /// Raised on the first frame: error code (0 = none) and message.
    Notification<std::int32_t, const std::string&> OnInitialize;

protected:
    void Start() override;

private:
    [[nodiscard]] std::int64_t LocalDay(std::chrono::sys_seconds when) const;
    [[nodiscard]] std::chrono::sys_seconds NextLocalMidnight(std::chrono::sys_seconds when) const;
    void ReadState();

    IPreferenceStore* _preferences = nullptr;
    DailyRewardsLadder _ladder;
    std::shared_ptr<const DailyRewardsClock> _clock;
    std::int32_t _availableReward = 0;
    std::int32_t _lastReward = 0;
    std::int32_t _storedLastReward = 0;
    std::chrono::seconds _debugTime{0};
    std::chrono::sys_seconds _lastRewardTime = std::chrono::sys_seconds::min();
    std::chrono::sys_seconds _now{};
};

}  // namespace sg::platform
