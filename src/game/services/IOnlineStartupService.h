// The online start-up service's interface: who waits for the cloud platform registers here.
#pragma once

#include "core/Notification.h"

namespace sg {

class IOnlineStartupService {
public:
    virtual ~IOnlineStartupService() = default;
    /// Raised once, when the cloud database can be used; starts without handlers.
    virtual Notification<>& OnInitializedEvent() = 0;
};

}  // namespace sg
