// The sign-in to the games service, run when the launch scene has loaded the player's data.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Ref.h"
#include "platform/services/games/IGamesService.h"

namespace sg {

/// On every activation it signs in. The answer is announced on the overlay as
/// "<SERVICE NAME> CONNECTING RESULT: << <status> >>" with the status notification template; a
/// failed sign-in opens the sign-in help window and deactivates this component's own object.
/// Without a service nothing happens.
class GamesService : public platform::Component {
public:
    void Construct(platform::IGamesService* gamesService) { _gamesService = gamesService; }
    void SetConnectingStatusNotificationTemplate(platform::ObjectTemplate notificationTemplate) {
        _connectingStatusNotificationTemplate = std::move(notificationTemplate);
    }
    void SetAuthWindow(platform::SceneObject* authWindow) { _authWindow = authWindow; }

    /// Progress of an achievement by id, for the debug tools.
    void UnlockAchievement(const std::string& achievementID, double progress);

    /// The overlay text of a sign-in answer.
    static std::string StatusText(std::string_view serviceName, platform::SignInStatus status);

protected:
    void OnEnable() override;

private:
    void OnAuthenticated(platform::SignInStatus status);

    platform::ObjectTemplate _connectingStatusNotificationTemplate;
    platform::Ref<platform::SceneObject> _authWindow;
    platform::IGamesService* _gamesService = nullptr;
};

}  // namespace sg
