// One day of the daily-rewards window: its number, its reward and whether it is claimed.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/services/daily_rewards/DailyRewards.h"

namespace sg::platform {
class LocalizationPackage;
class Text;
class UiImage;
}  // namespace sg::platform

namespace sg {

enum class DailyRewardState : std::int32_t {
    UNCLAIMED_AVAILABLE = 0,
    UNCLAIMED_UNAVAILABLE = 1,
    CLAIMED = 2,
};

/// Made from the window's cell template, one per day of the ladder. Initialize writes the day
/// ("Day 3") and the reward ("60 gold", or the unit word alone for an amount below 1) and shows
/// the day's picture; Refresh colours the background by state: colorClaim for the claimable
/// day and the claimed ones, colorUnclaimed for the days still to come. A tick shows on claimed
/// days and a glow on the claimable one, when the cell has them. The words are written again
/// each time the cell comes up (the window opens), so they speak the language chosen since.
class DailyRewardUI : public platform::Component {
public:
    void Construct(platform::LocalizationPackage* localization) { _localization = localization; }
    void SetParts(platform::Text* dayText, platform::Text* rewardText,
                  platform::UiImage* background, platform::UiImage* rewardImage,
                  platform::SceneObject* claimedMark = nullptr,
                  platform::SceneObject* availableGlow = nullptr);
    void SetLook(bool showRewardName, platform::Color colorClaim, platform::Color colorUnclaimed,
                 std::string dayTranslationName);

    void Initialize();
    void Refresh();

    std::int32_t day = 0;
    platform::DailyReward reward;
    DailyRewardState state = DailyRewardState::UNCLAIMED_UNAVAILABLE;
    bool showRewardName = true;
    platform::Color colorClaim{1, 1, 1, 1};
    platform::Color colorUnclaimed{0.6f, 0.6f, 0.6f, 1};

    [[nodiscard]] const std::string& RewardText() const;
    [[nodiscard]] const std::string& DayText() const;

protected:
    void OnEnable() override;

private:
    [[nodiscard]] std::string Translate(const std::string& name) const;

    bool _initialized = false;
    platform::LocalizationPackage* _localization = nullptr;
    platform::Ref<platform::Text> _dayText;
    platform::Ref<platform::Text> _rewardText;
    platform::Ref<platform::UiImage> _background;
    platform::Ref<platform::UiImage> _rewardImage;
    platform::Ref<platform::SceneObject> _claimedMark;
    platform::Ref<platform::SceneObject> _availableGlow;
    std::string _dayTranslationName = "DAILY_REWARD.DAY";
};

}  // namespace sg
