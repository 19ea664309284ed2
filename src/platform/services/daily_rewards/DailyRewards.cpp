// The daily-rewards package: ladder file, claim rules, clock and stored state.
#include "platform/services/daily_rewards/DailyRewards.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <stdexcept>

#include "platform/storage/ContentReader.h"
#include "platform/storage/IPreferenceStore.h"

namespace sg::platform {

namespace {

using std::chrono::seconds;
using std::chrono::sys_seconds;

constexpr std::int64_t SECONDS_PER_DAY = 86400;
constexpr std::int32_t MAX_REWARD = 1'000'000;
constexpr std::size_t MAX_DAYS = 366;
/// Stored times outside 1970..9999 and offsets beyond a century are damage, not a clock.
constexpr std::int64_t LATEST_TIME = 253402300799;
// Taking every year as 366 days gives 36,600 days, or 3,162,240,000 seconds. That is more than 32
// bits hold, so the offset is kept as text in the store.
constexpr std::int64_t LONGEST_OFFSET = 100LL * 366 * SECONDS_PER_DAY;

/// Floor division: days before 1970 stay on their own side of midnight.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    // C++ division rounds toward zero, so a negative quotient with a remainder is one too high: -1
    // / 86400 gives 0, and this step makes it -1.
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Strict reading of a whole decimal number: the text must be used up to its last character, so
// "12x", a leading blank or a value too large for 64 bits gives nothing instead of a partial
// number.
std::optional<std::int64_t> ParseSeconds(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

/// Unit words of the countdown, by language.
struct DurationWords {
    std::string_view language;
    std::string_view days, hours, minutes, seconds;
    bool spaced;  // a blank between the number and its unit
};

// The first entry doubles as the fallback for a language that is not listed, so English has to
// stay first.
constexpr DurationWords DURATION_WORDS[] = {
    {"English", "d", "h", "m", "s", false},
    {"Russian", "д", "ч", "мин", "с", true},
    {"Chinese", "天", "小时", "分", "秒", false},
    {"Spanish", "d", "h", "min", "s", true},
};

}  // namespace

std::optional<DailyRewardsLadder> DailyRewardsLadder::Parse(std::string_view json,
                                                            std::string_view fileName,
                                                            std::string* error) {
    return ReadContentDocument(
        json, std::string(fileName), error,
        [](const ContentReader& root) -> std::optional<DailyRewardsLadder> {
            root.Known({"keepOpen", "rewards"});
            DailyRewardsLadder ladder;
            root.Flag("keepOpen", ladder.keepOpen, Optional);
            root.List("rewards", Required, Count{1, MAX_DAYS})
                ->ForEachObject([&](const ContentReader& entry, std::size_t) {
                    entry.Known({"reward", "sprite", "unit"});
                    DailyReward day;
                    entry.Integer("reward", day.reward, Between(0, MAX_REWARD));
                    entry.NonEmptyText("sprite", day.sprite);
                    entry.NonEmptyText("unit", day.unitTranslationName);
                    // File order is ladder order: the first entry becomes day 1, which GetReward
                    // finds at index 0.
                    ladder.rewards.push_back(std::move(day));
                });
            return ladder;
        });
}

std::optional<DailyRewardsLadder> DailyRewardsLadder::Load(const std::filesystem::path& file,
                                                           std::string* error) {
    ContentProblems problems(file.string());
    const auto text = ReadContentFile(file, FileKind::Content, problems);
    if (!text) {
        if (error) *error = problems.Lines().front();
        return std::nullopt;
    }
    return Parse(*text, file.string(), error);
}

sys_seconds DailyRewardsClock::Now() const {
    return std::chrono::floor<seconds>(std::chrono::system_clock::now());
}

seconds DailyRewardsClock::UtcOffset(sys_seconds when) const {
    const std::time_t t = when.time_since_epoch().count();
    std::tm local{};
    // A time that cannot be converted is treated as UTC. Otherwise the offset is the one in force
    // at `when`, so two instants on either side of a daylight-saving change can give different
    // values.
    if (!localtime_r(&t, &local)) return seconds{0};
    return seconds{local.tm_gmtoff};
}

void DailyRewards::Setup(IPreferenceStore& preferences, DailyRewardsLadder ladder,
                         std::shared_ptr<const DailyRewardsClock> clock) {
    // The store is kept by pointer and not owned, so it must outlive this component. ReadState has
    // to come before TickTime, because the debug offset it loads is part of the time TickTime
    // computes. The claimable day is not worked out here; that waits for CheckRewards.
    _preferences = &preferences;
    _ladder = std::move(ladder);
    _clock = clock ? std::move(clock) : std::make_shared<DailyRewardsClock>();
    ReadState();
    TickTime();
}

void DailyRewards::ReadState() {
    _storedLastReward = std::max(0, _preferences->GetInt(LAST_REWARD_KEY, 0));
    _lastRewardTime = sys_seconds::min();
    const auto when = ParseSeconds(_preferences->GetString(LAST_REWARD_TIME_KEY));
    if (when && *when >= 0 && *when <= LATEST_TIME)
        _lastRewardTime = sys_seconds{seconds{*when}};
    else
        _storedLastReward = 0;  // a day without its time cannot be followed
    const auto offset = ParseSeconds(_preferences->GetString(DEBUG_TIME_KEY)).value_or(0);
    // An offset out of range is dropped to zero here, not cut to the limit as SetDebugTime does.
    _debugTime = seconds{std::abs(offset) <= LONGEST_OFFSET ? offset : 0};
}

void DailyRewards::Start() {
    if (!_preferences || _ladder.rewards.empty()) {
        OnInitialize.Raise(ERROR_NO_LADDER, "the daily rewards have no ladder");
        return;
    }
    // CheckRewards judges by the stored `_now` and does not read the clock itself, so the tick has
    // to come first. Listeners of OnInitialize then find the claimable day already set.
    TickTime();
    CheckRewards();
    OnInitialize.Raise(0, std::string());
}

void DailyRewards::SetDebugTime(seconds offset) {
    // Clamping to the range ReadState accepts means the stored offset survives a restart. Only the
    // time moves here; AvailableReward keeps its old value until the next CheckRewards.
    _debugTime = seconds{std::clamp<std::int64_t>(offset.count(), -LONGEST_OFFSET, LONGEST_OFFSET)};
    if (_preferences) _preferences->SetString(DEBUG_TIME_KEY, std::to_string(_debugTime.count()));
    TickTime();
}

void DailyRewards::AdvanceStoredDebugTime(IPreferenceStore& preferences, seconds by) {
    const std::int64_t stored = ParseSeconds(preferences.GetString(DEBUG_TIME_KEY)).value_or(0);
    const std::int64_t moved =
        std::clamp<std::int64_t>(stored, -LONGEST_OFFSET, LONGEST_OFFSET) + by.count();
    preferences.SetString(DEBUG_TIME_KEY,
                          std::to_string(std::clamp(moved, -LONGEST_OFFSET, LONGEST_OFFSET)));
}

void DailyRewards::SetLastRewardTime(sys_seconds when) {
    _lastRewardTime = when;
    if (!_preferences) return;
    // Forgetting the time also clears the ladder day, since the two are only meaningful together.
    if (when == sys_seconds::min()) {
        _preferences->DeleteKey(LAST_REWARD_TIME_KEY);
        _storedLastReward = 0;
        _preferences->SetInt(LAST_REWARD_KEY, 0);
    } else {
        _preferences->SetString(LAST_REWARD_TIME_KEY,
                                std::to_string(when.time_since_epoch().count()));
    }
}

void DailyRewards::TickTime() {
    if (!_clock) return;
    _now = _clock->Now() + _debugTime;
}

// Counts whole local days since 1970 by shifting the time by the zone offset before dividing. At
// UTC+1, 84600 (23:30 UTC on the first day) becomes 88200, which is day 1. Needs the clock, so
// callers check it first.
std::int64_t DailyRewards::LocalDay(sys_seconds when) const {
    const auto local = when.time_since_epoch() + _clock->UtcOffset(when);
    return FloorDiv(local.count(), SECONDS_PER_DAY);
}

sys_seconds DailyRewards::NextLocalMidnight(sys_seconds when) const {
    const std::int64_t nextDay = LocalDay(when) + 1;
    // Midnight in the zone's offset at that midnight (a daylight-saving change may lie between).
    sys_seconds guess{seconds{nextDay * SECONDS_PER_DAY} - _clock->UtcOffset(when)};
    guess = sys_seconds{seconds{nextDay * SECONDS_PER_DAY} - _clock->UtcOffset(guess)};
    return guess;
}

void DailyRewards::CheckRewards() {
    if (!_clock) return;
    const auto days = static_cast<std::int32_t>(_ladder.rewards.size());
    if (days == 0) {
        _availableReward = 0;
        _lastReward = 0;
        return;
    }
    if (_lastRewardTime == sys_seconds::min() || _storedLastReward <= 0) {
        _availableReward = 1;
        _lastReward = 0;
        return;
    }
    // The gap counts calendar days, not 24-hour spans: a claim at 23:59 and a check at 00:01 are
    // one day apart. With a ladder of 7 days, a gap of 1 after day 3 offers day 4, while after day
    // 7 it offers day 1.
    const std::int64_t gap = LocalDay(_now) - LocalDay(_lastRewardTime);
    if (gap <= 0) {
        // Claimed today, or the clock reads a day before the last claim.
        _availableReward = 0;
        _lastReward = _storedLastReward;
    } else if (gap == 1 && _storedLastReward < days) {
        _availableReward = _storedLastReward + 1;
        _lastReward = _storedLastReward;
    } else {
        // A missed day, or the day after the ladder's last one: the streak starts over.
        _availableReward = 1;
        _lastReward = 0;
    }
}

const DailyReward& DailyRewards::GetReward(std::int32_t day) const {
    if (day < 1 || day > static_cast<std::int32_t>(_ladder.rewards.size()))
        throw std::invalid_argument(fmt::format("no daily reward for day {}", day));
    return _ladder.rewards[static_cast<std::size_t>(day - 1)];
}

bool DailyRewards::ClaimPrize() {
    if (!_preferences) return false;
    // The fresh tick and check keep a stale AvailableReward from paying: a second call on the same
    // local day finds a gap of 0 and returns false.
    TickTime();
    CheckRewards();
    const std::int32_t day = _availableReward;
    if (day <= 0) return false;
    _storedLastReward = day;
    _lastReward = day;
    _availableReward = 0;
    _preferences->SetInt(LAST_REWARD_KEY, day);
    const std::int32_t claims = std::max(0, _preferences->GetInt(CLAIM_COUNT_KEY, 0));
    // The counter stops at the largest 32-bit value instead of overflowing.
    if (claims < std::numeric_limits<std::int32_t>::max())
        _preferences->SetInt(CLAIM_COUNT_KEY, claims + 1);
    // The claim is stamped with the shifted time, so later gaps compare like with like. Day, count
    // and time are all written before Save, and listeners are told last, when the claim is already
    // stored.
    SetLastRewardTime(_now);
    _preferences->Save();
    OnClaimPrize.Raise(day);
    return true;
}

seconds DailyRewards::GetTimeDifference() const {
    // Works from the last TickTime and CheckRewards and refreshes neither. Once midnight passes,
    // the result falls to zero or below until CheckRewards makes the new day available.
    if (!_clock || _availableReward > 0) return seconds{0};
    if (_lastRewardTime == sys_seconds::min() || _storedLastReward <= 0) return seconds{0};
    // The midnight after the last claim, measured from now: if the clock was set back, this is
    // longer than a day, and nothing comes early.
    return NextLocalMidnight(_lastRewardTime) - _now;
}

std::string DailyRewards::GetFormattedTime(seconds duration, std::string_view language) {
    const DurationWords* words = &DURATION_WORDS[0];
    for (const auto& candidate : DURATION_WORDS)
        if (candidate.language == language) words = &candidate;
    const std::int64_t total = std::max<std::int64_t>(0, duration.count());
    const std::int64_t d = total / SECONDS_PER_DAY;
    const std::int64_t h = (total / 3600) % 24;
    const std::int64_t m = (total / 60) % 60;
    const std::int64_t s = total % 60;
    const std::string_view gap = words->spaced ? " " : "";
    const std::string_view between = words->language == "Chinese" ? "" : " ";
    // From a day upward the seconds are left out: 101400 gives "1d 4h 10m". Below that, 18189
    // gives "5h 03m 09s" in English and "5 ч 03 мин 09 с" in Russian. The leading unit is not
    // padded.
    if (d > 0)
        return fmt::format("{}{}{}{}{}{}{}{}{:02}{}{}", d, gap, words->days, between, h, gap,
                           words->hours, between, m, gap, words->minutes);
    return fmt::format("{}{}{}{}{:02}{}{}{}{:02}{}{}", h, gap, words->hours, between, m, gap,
                       words->minutes, between, s, gap, words->seconds);
}

void DailyRewards::Reset() {
    if (_preferences) {
        _preferences->DeleteKey(LAST_REWARD_KEY);
        _preferences->DeleteKey(LAST_REWARD_TIME_KEY);
        _preferences->Save();
    }
    _storedLastReward = 0;
    _lastRewardTime = sys_seconds::min();
    // With no last claim, CheckRewards offers day 1 without looking at the time, so no tick is
    // needed first.
    CheckRewards();
}

}  // namespace sg::platform
