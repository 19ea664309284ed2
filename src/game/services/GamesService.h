// The sign-in to the games service, run when the launch scene has loaded the player's data.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Ref.h"
#include "platform/services/games/IGamesService.h"

namespace sg::platform {
class LocalizationPackage;
}

namespace sg {

/// On every activation it signs in. The answer, "<SERVICE NAME> CONNECTING RESULT: << <status>
/// >>", goes to the log, and the overlay announces it to the player in words of the current
/// language (FriendlyText) with the status notification template; a failed sign-in opens the
/// sign-in help window and deactivates this component's own object.
/// Without a service nothing happens.
class GamesService : public platform::Component {
public:
    void Construct(platform::IGamesService* gamesService) { _gamesService = gamesService; }
    /// The language the player reads the sign-in banner in; without one the banner shows the
    /// status line itself.
    void SetLocalization(platform::LocalizationPackage* localization) {
        _localization = localization;
    }
    /// What the banner says to the player: "Signed in to <service>" on success, a note that the
    /// game goes on without it otherwise, in the current language (GAMES.SIGNED_IN,
    /// GAMES.SIGN_IN_FAILED, with the service's name for "{0}"). The status line (StatusText)
    /// goes to the log.
    std::string FriendlyText(platform::SignInStatus status) const;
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
    platform::LocalizationPackage* _localization = nullptr;
};

}  // namespace sg
