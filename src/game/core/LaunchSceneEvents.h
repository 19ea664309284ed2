// The shared instance of the launch scene's event.
#pragma once

#include "core/events/LoadingEvent.h"

namespace sg {

/// One instance per event class. Raisers write the payload fields they own into the shared
/// instance and broadcast that same instance; no event object is made per raise, so a field that
/// a raise does not write keeps what the previous raise of its class put there. The instances
/// are created together at program start-up, in the order declared here, and live until exit.
struct LaunchSceneEvents {
    LaunchSceneEvents() = delete;

    static inline sg::LoadingEvent LaunchLoadingEvent{};
};

}  // namespace sg
