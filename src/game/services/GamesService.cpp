// The games-service sign-in and its overlay announcement.
#include "services/GamesService.h"

#include <cctype>

#include <fmt/format.h>

#include "core/DebugService.h"
#include "core/GlobalEventService.h"
#include "core/GlobalEvents.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/LocalizationPackage.h"

namespace sg {

// Signs in on each activation and passes the answer to the log, the overlay and, on failure, the
// help window. The answer comes back through a callback into OnAuthenticated, which builds the log
// line with StatusText and the player's line with FriendlyText.
std::string GamesService::StatusText(std::string_view serviceName, platform::SignInStatus status) {
    std::string name(serviceName);
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char may hold.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return fmt::format("{} CONNECTING RESULT: << {} >>", name, platform::ToString(status));
}

void GamesService::OnEnable() {
    if (!_gamesService) return;
    // The answer may come after this component is gone, so the callback holds a Ref and drops the
    // answer when it no longer resolves.
    platform::Ref<GamesService> self = this;
    _gamesService->Authenticate([self](platform::SignInStatus status) {
        if (GamesService* live = self.Get()) live->OnAuthenticated(status);
    });
}

std::string GamesService::FriendlyText(platform::SignInStatus status) const {
    const std::string name(_gamesService ? _gamesService->DisplayName() : std::string_view());
    if (!_localization) return StatusText(name, status);
    const char* key =
        status == platform::SignInStatus::Success ? "GAMES.SIGNED_IN" : "GAMES.SIGN_IN_FAILED";
    std::string text = _localization->GetText(key);
    // Only the first "{0}" is replaced, 3 being its length; a text without it is shown unchanged.
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, name);
    return text;
}

void GamesService::OnAuthenticated(platform::SignInStatus status) {
    DebugService::LogMessage(StatusText(_gamesService->DisplayName(), status),
                             LogMessageType::ACHIEVEMENTS);
    auto& notice = GlobalEvents::OverlayNotificationInitEvent;
    notice.NotificationTemplate = _connectingStatusNotificationTemplate;
    notice.NotificationText = FriendlyText(status);
    GlobalEventService::Broadcast(notice);
    if (status == platform::SignInStatus::Success) return;
    // The window is a separate object from this one, which is switched off last; activating it
    // again starts a new sign-in.
    if (auto* window = _authWindow.Get()) window->SetActive(true);
    Object().SetActive(false);
}

void GamesService::UnlockAchievement(const std::string& achievementID, double progress) {
    if (!_gamesService) return;
    // The callback keeps its own copy of the id, as the caller's string may be gone when the
    // report completes.
    _gamesService->ReportProgress(
        achievementID, progress, [id = achievementID, progress](bool success) {
            DebugService::LogMessage(fmt::format("Achievement {} reported with {} progress: {}", id,
                                                 progress, success ? "True" : "False"),
                                     LogMessageType::ACHIEVEMENTS);
        });
}

}  // namespace sg
