// The daily-rewards window: cells, claiming, countdown, reward panel and debug panel.
#include "services/ui/DailyRewardsInterface.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <limits>

#include "core/DebugService.h"
#include "data/IResourceStorageService.h"
#include "data/ResourceType.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/services/daily_rewards/DailyRewards.h"
#include "platform/storage/IPreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/Scenes.h"
#include "services/ui/DailyRewardUI.h"

namespace sg {

// Builds a cell for each day of the ladder and keeps the cells, the buttons and the time text in
// step with the platform package, which decides what is claimable. The window, button and panel
// setters have to run before Start, which instantiates the cells, wires the buttons and does a
// first refresh. UpdateUI redraws from the package after a claim, a debug time step or a finished
// countdown, and Update drives that countdown. The two share readyToClaim: UpdateUI sets it, and
// the countdown rests while it is true. A claimed prize comes back through the package's
// OnClaimPrize event, where the gold is paid.
void DailyRewardsInterface::SetWindow(platform::SceneObject* window,
                                      platform::ObjectTemplate cellTemplate,
                                      platform::SceneObject* dailyRewardsGroup,
                                      platform::ScrollRect* scrollRect) {
    _canvas = window;
    _dailyRewardPrefab = std::move(cellTemplate);
    _dailyRewardsGroup = dailyRewardsGroup;
    _scrollRect = scrollRect;
}

void DailyRewardsInterface::SetButtons(platform::Button* claim, platform::Button* close,
                                       platform::Button* closeWindow) {
    _buttonClaim = claim;
    _buttonClose = close;
    _buttonCloseWindow = closeWindow;
}

void DailyRewardsInterface::SetRewardPanel(platform::SceneObject* panel, platform::Text* text,
                                           platform::Button* closeReward,
                                           platform::UiImage* image) {
    _panelReward = panel;
    _textReward = text;
    _buttonCloseReward = closeReward;
    _imageReward = image;
}

void DailyRewardsInterface::SetTimeText(platform::Text* text) {
    _textTimeDueText = text;
}

void DailyRewardsInterface::SetDebugPanel(platform::SceneObject* panel,
                                          platform::Button* advanceDay,
                                          platform::Button* advanceHour, platform::Button* reset,
                                          platform::Button* reloadScene) {
    _panelDebug = panel;
    _buttonAdvanceDay = advanceDay;
    _buttonAdvanceHour = advanceHour;
    _buttonReset = reset;
    _buttonReloadScene = reloadScene;
}

void DailyRewardsInterface::SetTranslationNames(std::string youGot, std::string timeDue,
                                                std::string youCanClaim) {
    _youGotTranslationName = std::move(youGot);
    _timeDueTranslationName = std::move(timeDue);
    _youCanClaimTranslationName = std::move(youCanClaim);
}

// The list holds references that may have emptied since Start, so destroyed cells are left out and
// callers can use the pointers without a null check.
std::vector<DailyRewardUI*> DailyRewardsInterface::Cells() const {
    std::vector<DailyRewardUI*> cells;
    for (const auto& cell : dailyRewardsUI)
        if (auto* ui = cell.Get()) cells.push_back(ui);
    return cells;
}

// Without a localization package the translation name itself is returned, so the texts still show
// something.
std::string DailyRewardsInterface::Translate(const std::string& name) const {
    return _localization ? _localization->GetText(name) : name;
}

void DailyRewardsInterface::Awake() {
    if (auto* window = _canvas.Get()) window->SetActive(false);
    // Looked up here because OnEnable subscribes to the package and Start reads its rewards;
    // without it both skip that work.
    _dailyRewards = Object().GetComponent<platform::DailyRewards>();
}

void DailyRewardsInterface::OnEnable() {
    auto* package = _dailyRewards.Get();
    // The flag keeps a second enable from adding the handlers twice, which would pay each prize
    // twice.
    if (!package || _subscribed) return;
    package->OnClaimPrize.Add(this, &DailyRewardsInterface::OnClaimPrize);
    package->OnInitialize.Add(this, &DailyRewardsInterface::OnInitialize);
    _subscribed = true;
}

void DailyRewardsInterface::OnDisable() {
    auto* package = _dailyRewards.Get();
    if (package && _subscribed) {
        package->OnClaimPrize.Remove(this, &DailyRewardsInterface::OnClaimPrize);
        package->OnInitialize.Remove(this, &DailyRewardsInterface::OnInitialize);
    }
    // Cleared even when the package is gone, so the flag does not outlive the subscription and a
    // later OnEnable can subscribe again.
    _subscribed = false;
}

// Registers the handler and records the pair, so that OnDestroy can take off exactly what was
// added. A null button is skipped, which is what makes the debug buttons optional.
void DailyRewardsInterface::Wire(platform::Button* button,
                                 void (DailyRewardsInterface::*handler)()) {
    if (!button) return;
    button->onClick.Add(this, handler);
    _wired.emplace_back(button, handler);
}

void DailyRewardsInterface::Start() {
    auto* package = _dailyRewards.Get();
    if (package && _dailyRewardsGroup) {
        const auto days = static_cast<std::int32_t>(package->Rewards().size());
        // Days count from 1, as GetReward expects: a ladder of 7 rewards gives days 1 to 7.
        for (std::int32_t day = 1; day <= days; ++day) {
            const platform::DailyReward& reward = package->GetReward(day);
            auto& cellObject = GetWorld().Instantiate(_dailyRewardPrefab, _dailyRewardsGroup.Get());
            cellObject.GetTransform().SetLocalScale({1, 1, 1});
            auto* cell = cellObject.GetComponent<DailyRewardUI>();
            if (!cell) continue;
            // The cell gets its localization, day and reward before Initialize, so that Initialize
            // can already use them.
            cell->Construct(_localization);
            cell->day = day;
            cell->reward = reward;
            cell->Initialize();
            dailyRewardsUI.emplace_back(cell);
        }
    }
    // A value given through SetDebug wins over the debug service, provided it was set before this
    // point. With neither, debug mode is off.
    if (!_debugForced) {
        const DebugService* debug = DebugService::Instance();
        isDebug = debug && debug->IsDebugMode();
    }
    if (auto* panel = _panelDebug.Get()) panel->SetActive(isDebug);
    // Hidden until UpdateUI finds nothing to claim. Without a package UpdateUI returns early and
    // the button stays hidden.
    if (auto* close = _buttonClose.Get()) close->Object().SetActive(false);

    Wire(_buttonClaim.Get(), &DailyRewardsInterface::OnClaim);
    Wire(_buttonCloseReward.Get(), &DailyRewardsInterface::OnCloseReward);
    Wire(_buttonClose.Get(), &DailyRewardsInterface::OnCloseWindow);
    Wire(_buttonCloseWindow.Get(), &DailyRewardsInterface::OnCloseWindow);
    Wire(_buttonAdvanceDay.Get(), &DailyRewardsInterface::OnAdvanceDay);
    Wire(_buttonAdvanceHour.Get(), &DailyRewardsInterface::OnAdvanceHour);
    Wire(_buttonReset.Get(), &DailyRewardsInterface::OnReset);
    Wire(_buttonReloadScene.Get(), &DailyRewardsInterface::OnReloadScene);
    // Comes after the cells exist, since it walks them to set their states and to find out whether
    // one is claimable.
    UpdateUI();
}

void DailyRewardsInterface::OnDestroy() {
    // The buttons are separate objects that may already be destroyed, so each reference is checked
    // before its handler is removed.
    for (auto& [button, handler] : _wired)
        if (auto* b = button.Get()) b->onClick.Remove(this, handler);
    _wired.clear();
}

void DailyRewardsInterface::OnClaim() {
    if (auto* package = _dailyRewards.Get()) package->ClaimPrize();
    // Set and announced before UpdateUI, so listeners hear false for the claim itself; UpdateUI
    // then raises the state it reads from the package. Without a package UpdateUI does nothing and
    // false stands.
    readyToClaim = false;
    OnClaimReady.Raise(false);
    UpdateUI();
}

void DailyRewardsInterface::OnCloseReward() {
    if (auto* panel = _panelReward.Get()) panel->SetActive(false);
    const auto* package = _dailyRewards.Get();
    // The window follows the reward panel out unless the package asks to keep it open; with no
    // package it closes.
    if (auto* window = _canvas.Get()) window->SetActive(package && package->KeepOpen());
}

void DailyRewardsInterface::OnCloseWindow() {
    if (auto* window = _canvas.Get()) window->SetActive(false);
}

// Debug time adds up: two presses from zero put it at 48 hours. The refresh is explicit because
// the countdown does not run while readyToClaim is true.
void DailyRewardsInterface::OnAdvanceDay() {
    if (auto* package = _dailyRewards.Get())
        package->SetDebugTime(package->DebugTime() + std::chrono::hours(24));
    UpdateUI();
}

void DailyRewardsInterface::OnAdvanceHour() {
    if (auto* package = _dailyRewards.Get())
        package->SetDebugTime(package->DebugTime() + std::chrono::hours(1));
    UpdateUI();
}

void DailyRewardsInterface::OnReset() {
    if (auto* package = _dailyRewards.Get()) {
        package->Reset();
        package->SetDebugTime(std::chrono::seconds(0));
        package->SetLastRewardTime(std::chrono::sys_seconds::min());
    }
    // With the mark cleared, the next Update goes through the countdown again, and the cells are
    // redrawn from there once the remaining time is zero or less.
    readyToClaim = false;
    OnClaimReady.Raise(false);
}

void DailyRewardsInterface::OnReloadScene() {
    // Through the scene service when there is one, so the scene's listeners hear of it.
    if (Scenes* scenes = Scenes::Instance()) {
        scenes->ChangeScene(scenes->GetCurrentSceneType());
        return;
    }
    // Without the scene service the world reloads its current scene directly.
    platform::World& world = GetWorld();
    world.LoadScene(world.CurrentScene());
}

void DailyRewardsInterface::Open() {
    if (auto* window = _canvas.Get()) window->SetActive(true);
}

bool DailyRewardsInterface::IsOpen() const {
    const auto* window = _canvas.Get();
    return window && window->ActiveSelf();
}

bool DailyRewardsInterface::IsRewardPanelShown() const {
    const auto* panel = _panelReward.Get();
    return panel && panel->ActiveSelf();
}

// Reads the package once and derives the cells, both buttons, the time text and readyToClaim from
// it. It ends by raising OnClaimReady on each call, even when the value has not changed, so
// listeners must accept repeats.
void DailyRewardsInterface::UpdateUI() {
    auto* package = _dailyRewards.Get();
    if (!package) return;
    package->CheckRewards();
    const std::int32_t available = package->AvailableReward();
    const std::int32_t last = package->LastReward();
    bool claimable = false;
    for (DailyRewardUI* cell : Cells()) {
        // Tested before the comparison with the last claimed day, which would mark this cell
        // unavailable. With last 2 and available 3, days 1 and 2 are claimed, 3 is available and 4
        // onwards are unavailable. An available day of 0 matches no cell, as days start at 1.
        if (cell->day == available) {
            cell->state = DailyRewardState::UNCLAIMED_AVAILABLE;
            claimable = true;
        } else {
            cell->state = last < cell->day ? DailyRewardState::UNCLAIMED_UNAVAILABLE
                                           : DailyRewardState::CLAIMED;
        }
        cell->Refresh();
    }
    // Claim and close swap places: while a reward waits, the claim button is shown and this close
    // button is hidden.
    if (auto* claim = _buttonClaim.Get()) claim->Object().SetActive(claimable);
    if (auto* close = _buttonClose.Get()) close->Object().SetActive(!claimable);
    // The text is written here just for the claimable case; otherwise the countdown writes it on
    // the next frame.
    if (claimable) {
        ScrollToReward();
        if (auto* text = _textTimeDueText.Get())
            text->SetText(Translate(_youCanClaimTranslationName));
    }
    readyToClaim = claimable;
    OnClaimReady.Raise(claimable);
}

void DailyRewardsInterface::Update() {
    // The clock is advanced first, so the remaining time below is measured against this frame's
    // time.
    if (auto* package = _dailyRewards.Get()) package->TickTime();
    CheckTimeDifference();
}

void DailyRewardsInterface::CheckTimeDifference() {
    auto* package = _dailyRewards.Get();
    if (!package || readyToClaim) return;
    const std::chrono::seconds remaining = package->GetTimeDifference();
    if (remaining.count() <= 0) {
        // Set before the refresh, but UpdateUI has the last word: if the package still offers no
        // day, it puts the mark back to false and the countdown goes on next frame.
        readyToClaim = true;
        OnClaimReady.Raise(true);
        UpdateUI();
        ScrollToReward();
        return;
    }
    if (_localization) {
        // The token has to be set before the text is translated below, because the translated
        // sentence takes the remaining time from it.
        _localization->SetToken(
            std::string(TIME_DUE),
            platform::DailyRewards::GetFormattedTime(remaining, _localization->CurrentLanguage()));
    }
    if (auto* text = _textTimeDueText.Get()) text->SetText(Translate(_timeDueTranslationName));
}

void DailyRewardsInterface::ScrollToReward() {
    auto* package = _dailyRewards.Get();
    const auto cells = Cells();
    if (!package || cells.empty()) return;
    // Brings the layout up to date before the scroll view is asked whether it can scroll, as the
    // cells may have just been created or changed.
    if (auto* canvases = GetWorld().FindSystem<platform::CanvasSystem>())
        canvases->ForceUpdateLayouts();
    // The last claimed day counts from 1 and the list from 0, so the same number picks the
    // following day's cell: after day 3, index 3 is day 4. After day 7 of 7 the index is held at
    // 6, the last cell.
    const std::size_t index =
        std::min(static_cast<std::size_t>(std::max(0, package->LastReward())), cells.size() - 1);
    const platform::SceneObject& cell = cells[index]->Object();
    const int position = cell.GetTransform().SiblingIndex();
    const int children = cell.GetTransform().Parent()
                             ? cell.GetTransform().Parent()->GetTransform().ChildCount()
                             : static_cast<int>(cells.size());
    // A ladder that fits its view has nowhere to scroll; moving it would only shift the cells.
    auto* scroll = _scrollRect.Get();
    if (!scroll || children <= 0 || !scroll->CanScrollVertically()) return;
    // The cell's place among its siblings as a fraction: the fourth of 7 children gives 3/7, about
    // 0.43. The check above rules out a division by zero.
    scroll->SetVerticalNormalizedPosition(static_cast<float>(position) /
                                          static_cast<float>(children));
}

void DailyRewardsInterface::OnInitialize(std::int32_t error, const std::string& /*message*/) {
    // A non-zero error leaves the window as it was, neither refreshed nor opened.
    if (error != 0) return;
    UpdateUI();
    const auto* package = _dailyRewards.Get();
    // Read after UpdateUI, which has the package check its rewards first, so the available day is
    // current.
    if (package && (package->KeepOpen() || package->AvailableReward() > 0)) Open();
    ScrollToReward();
    CheckTimeDifference();
}

void DailyRewardsInterface::OnClaimPrize(std::int32_t day) {
    auto* package = _dailyRewards.Get();
    // The day comes from the package's event and is checked against the ladder before GetReward:
    // with 7 rewards, 0 and 8 are dropped and nothing is paid.
    if (!package || day < 1 || day > static_cast<std::int32_t>(package->Rewards().size())) return;
    const platform::DailyReward& reward = package->GetReward(day);
    // The storage receives the amount as the ladder gives it, while the running total below treats
    // negative amounts as 0.
    if (_resourceStorageService)
        _resourceStorageService->ChangeResourceAmount(ResourceType::Gold, reward.reward, false);
    if (_preferences) {
        // The sum is taken in 64 bits so it can pass the 32-bit limit before being cut: 2147483600
        // plus 60 is 2147483660 and is stored as 2147483647.
        const std::int32_t total = _preferences->GetInt(REWARD_KEY, 0);
        // The total only grows: a negative amount adds nothing, and it stops at the largest value.
        const std::int64_t grown =
            std::min<std::int64_t>(static_cast<std::int64_t>(total) + std::max(0, reward.reward),
                                   std::numeric_limits<std::int32_t>::max());
        _preferences->SetInt(REWARD_KEY, static_cast<std::int32_t>(grown));
        _preferences->Save();
    }
    if (auto* panel = _panelReward.Get()) panel->SetActive(true);
    if (auto* image = _imageReward.Get()) image->SetSpriteName(reward.sprite);
    const std::string youGot = Translate(_youGotTranslationName);
    // The unit is translated separately from the opening words, so each reward can name its own
    // unit.
    const std::string unit = Translate(reward.unitTranslationName);
    if (auto* text = _textReward.Get())
        text->SetText(reward.reward <= 0 ? youGot + " " + unit + "!"
                                         : fmt::format("{} {} {}!", youGot, reward.reward, unit));
    DebugService::LogMessage(fmt::format("Daily reward of day {} claimed: {} {}", day,
                                         reward.reward, reward.unitTranslationName),
                             LogMessageType::RESOURCES);
}

}  // namespace sg
