// The daily-rewards ready mark.
#include "services/ui/DailyRewardReadyNotificationHandler.h"

#include "platform/engine/SceneObject.h"
#include "services/ui/DailyRewardsInterface.h"

namespace sg {

// Keeps a notification object's active state in step with the daily-rewards window's OnClaimReady
// event. Enabling subscribes and at once applies the window's current readyToClaim; disabling
// unsubscribes. Replacing the parts while enabled runs both around the swap, so the old window is
// released while its reference is still held.
void DailyRewardReadyNotificationHandler::SetParts(DailyRewardsInterface* dailyRewards,
                                                   platform::SceneObject* notification) {
    if (IsActiveAndEnabled()) OnDisable();
    _dailyRewards = dailyRewards;
    _notification = notification;
    if (IsActiveAndEnabled()) OnEnable();  // given after it was enabled
}

bool DailyRewardReadyNotificationHandler::IsLit() const {
    const auto* notification = _notification.Get();
    return notification && notification->ActiveSelf();
}

void DailyRewardReadyNotificationHandler::OnEnable() {
    auto* window = _dailyRewards.Get();
    // The flag prevents a second subscription. With no window yet it stays false, so a later
    // SetParts can still subscribe.
    if (!window || _subscribed) return;
    window->OnClaimReady.Add(this, &DailyRewardReadyNotificationHandler::OnClaimReady);
    _subscribed = true;
    // A reward may already be waiting when the menu comes back.
    OnClaimReady(window->readyToClaim);
}

void DailyRewardReadyNotificationHandler::OnDisable() {
    if (auto* window = _dailyRewards.Get(); window && _subscribed)
        window->OnClaimReady.Remove(this, &DailyRewardReadyNotificationHandler::OnClaimReady);
    // Cleared even when the window is gone, otherwise the next OnEnable would return early and
    // never subscribe to a new one.
    _subscribed = false;
}

void DailyRewardReadyNotificationHandler::OnClaimReady(bool ready) {
    if (auto* notification = _notification.Get()) notification->SetActive(ready);
}

}  // namespace sg
