// Day cells of the daily-rewards window.
#include "services/ui/DailyRewardUI.h"

#include "platform/engine/SceneObject.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace sg {

// Fills one day cell from its public day, reward and state fields. Initialize writes the texts and
// the picture, Refresh applies the state's colour and marks, and neither calls the other, so a
// change of state needs Refresh and a change of day or reward needs Initialize. Each part is
// optional and skipped when missing.
void DailyRewardUI::SetParts(platform::Text* dayText, platform::Text* rewardText,
                             platform::UiImage* background, platform::UiImage* rewardImage,
                             platform::SceneObject* claimedMark,
                             platform::SceneObject* availableGlow) {
    _dayText = dayText;
    _rewardText = rewardText;
    _background = background;
    _rewardImage = rewardImage;
    _claimedMark = claimedMark;
    _availableGlow = availableGlow;
}

// Only stores the look; the new words show after the next Initialize and the new colours after the
// next Refresh.
void DailyRewardUI::SetLook(bool show, platform::Color claim, platform::Color unclaimed,
                            std::string dayTranslationName) {
    showRewardName = show;
    colorClaim = claim;
    colorUnclaimed = unclaimed;
    _dayTranslationName = std::move(dayTranslationName);
}

std::string DailyRewardUI::Translate(const std::string& name) const {
    return _localization ? _localization->GetText(name) : name;
}

void DailyRewardUI::OnEnable() {
    // Waits for the first explicit Initialize, so a cell enabled before its day and reward are
    // filled in doesn't write the default values.
    if (_initialized) Initialize();
}

void DailyRewardUI::Initialize() {
    _initialized = true;
    if (auto* text = _dayText.Get())
        text->SetText(Translate(_dayTranslationName) + " " + std::to_string(day));
    if (auto* text = _rewardText.Get()) {
        // An amount of 60 gives "60" plus the unit word when showRewardName is set, or just "60"
        // when it isn't. An amount of 0 goes to the other branch, which writes the unit word
        // whatever showRewardName says.
        if (reward.reward >= 1) {
            std::string line = std::to_string(reward.reward);
            // The unit's word form follows the amount ("1 золото", "5 золота").
            if (showRewardName)
                line += " " + (_localization ? _localization->GetText(reward.unitTranslationName,
                                                                      reward.reward)
                                             : reward.unitTranslationName);
            text->SetText(line);
        } else {
            text->SetText(Translate(reward.unitTranslationName));
        }
    }
    if (auto* image = _rewardImage.Get()) image->SetSpriteName(reward.sprite);
}

void DailyRewardUI::Refresh() {
    // For a ladder with day 1 claimed, day 2 available and day 3 still to come, days 1 and 2 get
    // colorClaim and day 3 gets colorUnclaimed; the tick shows on day 1 and the glow on day 2.
    if (auto* background = _background.Get())
        background->SetColor(state == DailyRewardState::UNCLAIMED_UNAVAILABLE ? colorUnclaimed
                                                                              : colorClaim);
    if (auto* mark = _claimedMark.Get()) mark->SetActive(state == DailyRewardState::CLAIMED);
    if (auto* glow = _availableGlow.Get())
        glow->SetActive(state == DailyRewardState::UNCLAIMED_AVAILABLE);
}

const std::string& DailyRewardUI::RewardText() const {
    // The method returns a reference, so the empty result has to be a static string that outlives
    // the call.
    static const std::string empty;
    return _rewardText ? _rewardText.Get()->GetText() : empty;
}

const std::string& DailyRewardUI::DayText() const {
    static const std::string empty;
    return _dayText ? _dayText.Get()->GetText() : empty;
}

}  // namespace sg
