// Prepares the cloud platform the player's progress is saved on and tells who waits for it.
#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectTemplate.h"
#include "services/IOnlineStartupService.h"

namespace sg::platform {
class ICloudDatabase;
}

namespace sg {

/// On its first frame it asks the cloud database to answer a read of a small node of its own
/// (StartupCheck): the embedded database has to open its file and the hosted one to reach its
/// server, and either way a read that comes back is what "ready" means. The answer is
/// delivered on the main thread. Then:
///   - a failure: the overlay shows the failure text and the failure's description, and
///     OnInitializedEvent is never raised (the save service never loads, the launch scene
///     stays);
///   - otherwise OnInitializedEvent is raised (once per process) and the overlay shows the
///     success text.
/// Both notices go out through OverlayNotificationInitEvent with _startupNotificationTemplate.
/// Without a database (a scene put together by hand) it reports the failure the same way.
class OnlineStartupService : public platform::Component, public IOnlineStartupService {
public:
    /// The platform's name in the two notices.
    static constexpr std::string_view PLATFORM_NAME = "CLOUD DATABASE";
    static constexpr std::string_view SUCCESS_TEXT = " Initialized! <b>[ OK ]</b>";
    static constexpr std::string_view FAILURE_TEXT = " Initialize failed! <b>[ X ]</b>";
    /// The node the start-up check reads; nothing is ever written there.
    static constexpr std::string_view STARTUP_CHECK_NODE = "StartupCheck";

    void SetCloudDatabase(platform::ICloudDatabase* database) { _database = database; }
    void SetStartupNotificationTemplate(platform::ObjectTemplate notificationTemplate) {
        _startupNotificationTemplate = std::move(notificationTemplate);
    }

    Notification<>& OnInitializedEvent() override { return _onInitializedEvent; }
    /// The start-up check came back without a failure.
    [[nodiscard]] bool IsInitialized() const { return _initialized; }

protected:
    void Start() override;

private:
    void Announce(std::string text);

    platform::ICloudDatabase* _database = nullptr;
    platform::ObjectTemplate _startupNotificationTemplate;
    Notification<> _onInitializedEvent{StartEmpty};
    bool _initialized = false;
};

}  // namespace sg
