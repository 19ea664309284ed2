// Lights a mark (on the menu's daily-rewards button) while a daily reward is waiting.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sg::platform {
class SceneObject;
}

namespace sg {

class DailyRewardsInterface;

/// Subscribes to the window's OnClaimReady while active; the notification object is active
/// exactly while the last news was "a reward is waiting".
class DailyRewardReadyNotificationHandler : public platform::Component {
public:
    void SetParts(DailyRewardsInterface* dailyRewards, platform::SceneObject* notification);
    [[nodiscard]] bool IsLit() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClaimReady(bool ready);

    platform::Ref<DailyRewardsInterface> _dailyRewards;
    platform::Ref<platform::SceneObject> _notification;
    bool _subscribed = false;
};

}  // namespace sg
