// The daily-rewards window: the ladder's day cells, the claim, the countdown, the reward panel.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Notification.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Ref.h"

namespace sg::platform {
class Button;
class DailyRewards;
class IPreferenceStore;
class LocalizationPackage;
class ScrollRect;
class SceneObject;
class Text;
class UiImage;
}  // namespace sg::platform

namespace sg {

class DailyRewardUI;
class IResourceStorageService;

/// On the same object as the platform's DailyRewards package; that object stays active (the
/// countdown and the ready mark run while the window is closed) and `canvas`, the window
/// itself, is shown and hidden.
///
/// On its first frame it builds one cell per day of the ladder, shows the debug panel only in
/// debug mode, and wires the buttons: claim (claims through the package), close-reward (hides
/// the reward panel, and the window unless the ladder keeps it open), close and close-window,
/// and the debug panel's day, hour, reset and reload buttons when they exist. Each frame the
/// package reads its clock; while nothing is claimable the time text counts down to the next
/// day through the "TIME_DUE" token, and when that reaches zero the window refreshes and tells
/// OnClaimReady. When the package is ready it refreshes and opens by itself if a day is
/// claimable (or the ladder keeps it open).
///
/// A claim adds the day's gold through the gold storage and to the running total under
/// "DAILY_REWARD.MY_REWARD_KEY" (which only grows), and shows the reward panel: "You got 60
/// gold!", or "You got gold!" for an amount of 0 or less.
class DailyRewardsInterface : public platform::Component {
public:
    static constexpr std::string_view REWARD_KEY = "DAILY_REWARD.MY_REWARD_KEY";
    static constexpr std::string_view TIME_DUE = "TIME_DUE";

    void Construct(IResourceStorageService* resourceStorageService) {
        _resourceStorageService = resourceStorageService;
    }
    void SetServices(platform::IPreferenceStore* preferences,
                     platform::LocalizationPackage* localization) {
        _preferences = preferences;
        _localization = localization;
    }
    /// The window, the cell template (with a DailyRewardUI on its root), the cells' grid and
    /// its scroll view.
    void SetWindow(platform::SceneObject* window, platform::ObjectTemplate cellTemplate,
                   platform::SceneObject* dailyRewardsGroup, platform::ScrollRect* scrollRect);
    void SetButtons(platform::Button* claim, platform::Button* close,
                    platform::Button* closeWindow);
    void SetRewardPanel(platform::SceneObject* panel, platform::Text* text,
                        platform::Button* closeReward, platform::UiImage* image);
    void SetTimeText(platform::Text* text);
    /// The debug panel and its buttons (each optional). Without `debug` set, the panel shows
    /// exactly when the debug service is in debug mode.
    void SetDebugPanel(platform::SceneObject* panel, platform::Button* advanceDay,
                       platform::Button* advanceHour, platform::Button* reset,
                       platform::Button* reloadScene);
    void SetDebug(bool debug) {
        isDebug = debug;
        _debugForced = true;
    }
    void SetTranslationNames(std::string youGot, std::string timeDue, std::string youCanClaim);

    /// Shows the window.
    void Open();
    [[nodiscard]] bool IsOpen() const;
    [[nodiscard]] bool IsRewardPanelShown() const;
    /// Refreshes the cells, the buttons and the time text from the package (UpdateUI).
    void UpdateUI();

    [[nodiscard]] platform::DailyRewards* Package() const { return _dailyRewards.Get(); }
    /// The day cells, in ladder order (built on the first frame).
    [[nodiscard]] std::vector<DailyRewardUI*> Cells() const;
    [[nodiscard]] platform::Button* ClaimButton() const { return _buttonClaim.Get(); }
    [[nodiscard]] platform::Button* CloseButton() const { return _buttonClose.Get(); }
    [[nodiscard]] platform::Button* CloseWindowButton() const { return _buttonCloseWindow.Get(); }
    [[nodiscard]] platform::Button* CloseRewardButton() const { return _buttonCloseReward.Get(); }

    /// true when a reward becomes claimable, false after a claim or a reset.
    Notification<bool> OnClaimReady;
    bool readyToClaim = false;
    bool isDebug = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnClaimPrize(std::int32_t day);
    void OnInitialize(std::int32_t error, const std::string& message);
    void CheckTimeDifference();
    void ScrollToReward();
    void Wire(platform::Button* button, void (DailyRewardsInterface::*handler)());
    void OnClaim();
    void OnCloseReward();
    void OnCloseWindow();
    void OnAdvanceDay();
    void OnAdvanceHour();
    void OnReset();
    void OnReloadScene();
    [[nodiscard]] std::string Translate(const std::string& name) const;

    platform::Ref<platform::SceneObject> _canvas;
    platform::ObjectTemplate _dailyRewardPrefab;
    platform::Ref<platform::SceneObject> _panelDebug;
    platform::Ref<platform::Button> _buttonAdvanceDay;
    platform::Ref<platform::Button> _buttonAdvanceHour;
    platform::Ref<platform::Button> _buttonReset;
    platform::Ref<platform::Button> _buttonReloadScene;
    platform::Ref<platform::SceneObject> _panelReward;
    platform::Ref<platform::Text> _textReward;
    platform::Ref<platform::Button> _buttonCloseReward;
    platform::Ref<platform::UiImage> _imageReward;
    std::string _youGotTranslationName = "DAILY_REWARD.YOU_GOT";
    platform::Ref<platform::Button> _buttonClaim;
    platform::Ref<platform::Button> _buttonClose;
    platform::Ref<platform::Button> _buttonCloseWindow;
    std::string _timeDueTranslationName = "DAILY_REWARD.TIME_DUE_TEXT";
    platform::Ref<platform::Text> _textTimeDueText;
    platform::Ref<platform::SceneObject> _dailyRewardsGroup;
    platform::Ref<platform::ScrollRect> _scrollRect;
    std::string _youCanClaimTranslationName = "DAILY_REWARD.YOU_CAN_CLAIM";
    std::vector<platform::Ref<DailyRewardUI>> dailyRewardsUI;
    platform::Ref<platform::DailyRewards> _dailyRewards;
    IResourceStorageService* _resourceStorageService = nullptr;
    platform::IPreferenceStore* _preferences = nullptr;
    platform::LocalizationPackage* _localization = nullptr;
    bool _debugForced = false;
    bool _subscribed = false;
    std::vector<std::pair<platform::Ref<platform::Button>, void (DailyRewardsInterface::*)()>>
        _wired;
};

}  // namespace sg
