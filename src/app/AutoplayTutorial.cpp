// Reading and closing the tutorial's dialogues in autoplay.
#include "app/AutoplayTutorial.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/services/daily_rewards/DailyRewards.h"
#include "platform/storage/IPreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "services/ui/DailyRewardReadyNotificationHandler.h"
#include "services/ui/DailyRewardsInterface.h"
#include "services/ui/DialogueWindow.h"
#include "services/ui/EducationHandler.h"
#include "services/ui/EducationType.h"

namespace sg::app {

namespace {

// Plays the tutorial dialogues and the daily reward window for the autoplay bot, and reads from
// the preference store how far the player got with both. A BeforeFrame call looks at the world
// once, sends at most one tap through TapMiddle, and answers true while the bot's hands are taken.
// Both classes hold on to the window they found and measure their pauses in real time, with -1
// standing for a tap timer that is not running. AdvanceDays moves the clock of the daily rewards,
// so that a run can be followed by another day.
void TapMiddle(platform::InputSystem& input, const platform::SceneObject* control) {
    const auto* rect = control ? control->GetComponent<platform::RectTransform>() : nullptr;
    if (!rect) return;
    const platform::Rect r = rect->ScreenRect();
    input.Tap({r.x + r.w / 2, r.y + r.h / 2});
}

}  // namespace

bool AutoplayTutorial::BeforeFrame(platform::World& world, platform::InputSystem& input,
                                   bool waitForSteps) {
    // The search is repeated only while no window is held.
    if (!_window) _window = world.FindComponent<DialogueWindow>(true);
    DialogueWindow* window = _window.Get();
    const double now = world.GetTime().realTime;
    if (!window || !window->IsOpen() || !window->Object().ActiveInHierarchy()) {
        // Forgetting the handler too gives the next dialogue a full reading time, even when the
        // same step opens it again.
        _openedAt = -1;
        _handler = nullptr;
        if (!waitForSteps) return false;
        // A step that is about to show: wait for it a moment rather than walk past it.
        const EducationHandler* pending = nullptr;
        // With several unfinished steps the last one in the list is the one waited for.
        for (const EducationHandler* step : world.FindComponents<EducationHandler>())
            if (!step->IsDone()) pending = step;
        if (!pending) {
            _pending = nullptr;
            return false;
        }
        // Steps are told apart by address, so a different one starts a new wait.
        if (pending != _pending) {
            _pending = pending;
            _pendingSince = now;
        }
        // The wait is bounded: a step first seen at 10.0 s holds the bot until 12.0 s, then the
        // answer turns false and a step that never shows cannot stall the run.
        return now - _pendingSince < WAIT_SECONDS;
    }
    // A window that stays open but passes to another handler shows a new text, which is read from
    // the start.
    if (_openedAt < 0 || window->Handler() != _handler) {
        _openedAt = now;
        _handler = window->Handler();
    }
    // A dialogue opened at 20.0 s is left alone until 23.5 s.
    if (now - _openedAt < READING_SECONDS) return true;
    if (const platform::Button* button = window->CloseButton()) TapMiddle(input, &button->Object());
    _openedAt = now;  // a tap that missed is tried again after another read
    return true;
}

int AutoplayTutorial::StepsSeen(const platform::IPreferenceStore& preferences) {
    int seen = 0;
    // The comparison adds 0 or 1, so a type counts once however large its stored number is.
    for (EducationType type : ALL_EDUCATION_TYPES)
        seen += preferences.GetInt(EducationKey(type), 0) > 0;
    return seen;
}

}  // namespace sg::app

namespace sg::app {

bool AutoplayDailyReward::BeforeFrame(platform::World& world, platform::InputSystem& input) {
    if (!_window) {
        _window = world.FindComponent<DailyRewardsInterface>(true);
        // The settling time runs from the moment the window is found, shown or not.
        _foundAt = world.GetTime().realTime;
    }
    DailyRewardsInterface* window = _window.Get();
    if (!window) return false;
    const bool settling = world.GetTime().realTime - _foundAt < SETTLE_SECONDS;
    // A hidden window keeps the bot busy only while it settles; after that the other menu work may
    // go on.
    if (!window->Object().ActiveInHierarchy()) return settling;
    // Just shown: its cells come on its first frame, and the claim with them.
    if (window->Cells().empty() && window->Package() && !window->Package()->Rewards().empty())
        return true;
    const platform::SceneObject* tap = nullptr;
    // The reward panel comes first: it is closed before another claim or the closing of the window
    // is considered.
    if (window->IsRewardPanelShown()) {
        tap = window->CloseRewardButton() ? &window->CloseRewardButton()->Object() : nullptr;
    } else if (window->readyToClaim) {
        if (window->IsOpen()) {
            tap = window->ClaimButton() ? &window->ClaimButton()->Object() : nullptr;
        } else if (const auto* mark = world.FindComponent<DailyRewardReadyNotificationHandler>()) {
            tap = &mark->Object();  // the menu's button that carries the mark
        }
    } else if (window->IsOpen()) {
        tap = window->CloseWindowButton() ? &window->CloseWindowButton()->Object() : nullptr;
    }
    if (!tap) {
        // Clearing the timer gives the next control a full reaction time.
        _nextTapAt = -1;
        return settling;
    }
    const double now = world.GetTime().realTime;
    // A control first seen at 5.0 s is tapped from 5.8 s on, and if something still wants a tap,
    // again 0.8 s after that one.
    if (_nextTapAt < 0) _nextTapAt = now + REACTION_SECONDS;
    if (now >= _nextTapAt) {
        TapMiddle(input, tap);
        _nextTapAt = now + REACTION_SECONDS;
    }
    return true;
}

int AutoplayDailyReward::Claims(const platform::IPreferenceStore& preferences) {
    return preferences.GetInt(platform::DailyRewards::CLAIM_COUNT_KEY, 0);
}

void AutoplayDailyReward::AdvanceDays(platform::World& world,
                                      platform::IPreferenceStore& preferences, int days) {
    // The clock only moves forward here.
    if (days <= 0) return;
    const std::chrono::seconds by = std::chrono::hours(24) * days;
    // One of the two clocks is moved, not both: the live package's own when it exists, else the
    // stored offset.
    if (auto* package = world.FindComponent<platform::DailyRewards>(true))
        package->SetDebugTime(package->DebugTime() + by);
    else
        platform::DailyRewards::AdvanceStoredDebugTime(preferences, by);
}

}  // namespace sg::app
