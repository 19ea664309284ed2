// The cloud platform's start-up check and its overlay notice.
#include "services/OnlineStartupService.h"

#include <string>

#include "core/GlobalEventService.h"
#include "core/GlobalEvents.h"
#include "platform/cloud/DatabaseReference.h"
#include "platform/cloud/ICloudDatabase.h"
#include "platform/engine/Ref.h"

namespace sg {

void OnlineStartupService::Start() {
    if (!_database) {
        Announce(std::string(PLATFORM_NAME) + std::string(FAILURE_TEXT) + " no database");
        return;
    }
    // The answer may arrive after this component is gone, so the continuation holds a Ref and
    // gives up when it no longer resolves, instead of capturing this.
    platform::Ref<OnlineStartupService> self(this);
    _database->Root()
        .Child(std::string(STARTUP_CHECK_NODE))
        .GetValueAsync()
        .ContinueWith([self](const platform::CloudTask<platform::DataSnapshot>& task) {
            OnlineStartupService* live = self.Get();
            if (!live) return;
            if (const platform::CloudError* error = task.Exception()) {
                live->Announce(std::string(PLATFORM_NAME) + std::string(FAILURE_TEXT) + " " +
                               error->Describe());
                return;
            }
            // The flag is set before the event is raised, so a handler that asks IsInitialized
            // already gets true. The success notice follows the handlers.
            if (!live->_initialized) {
                live->_initialized = true;
                if (live->_onInitializedEvent.HasHandlers()) live->_onInitializedEvent.Raise();
            }
            live->Announce(std::string(PLATFORM_NAME) + std::string(SUCCESS_TEXT));
        });
}

// The notice is one shared global event object, so both fields are filled in again before each
// broadcast; whatever an earlier sender left there is overwritten.
void OnlineStartupService::Announce(std::string text) {
    auto& notice = GlobalEvents::OverlayNotificationInitEvent;
    notice.NotificationTemplate = _startupNotificationTemplate;
    notice.NotificationText = std::move(text);
    GlobalEventService::Broadcast(notice);
}

}  // namespace sg
