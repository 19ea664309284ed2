// The log channel and the process-wide debug switch.
#include "core/DebugService.h"

#include <string>

#include "core/GameSceneEvents.h"
#include "core/GlobalEventService.h"
#include "data/IGameContentService.h"
#include "platform/log/PlatformLog.h"

namespace sg {

// Filters and prefixes log lines, and holds the switch that the filter reads. LogMessage is
// static, so outside development builds it finds the switch through the instance that Awake
// registered.
void DebugService::InjectFrom(platform::di::Container& container) {
    Construct(container.Resolve<IGameContentService>());
}

void DebugService::LogMessage(std::string_view text, LogMessageType type) {
    if (!IsDevelopmentEnvironment()) {
        DebugService* instance = Instance();
        if (!instance || !instance->_isDebugMode) return;
    }

    std::string line(LogMessagePrefix(type));
    line.append(text);
    if (type == LogMessageType::ERROR)
        platform::PlatformLog::Error(line);
    else
        platform::PlatformLog::Info(line);
}

void DebugService::SetDebugMode(bool value) {
    _isDebugMode = value;
    // The shared event is filled in before the broadcast, so listeners read the new value; a
    // listener that logs is already filtered by it.
    GameSceneEvents::DebugModeChangedEvent.DebugMode = value;
    GlobalEventService::Broadcast(GameSceneEvents::DebugModeChangedEvent);
}

void DebugService::Awake() {
    if (!s_instance) s_instance = this;
}

}  // namespace sg
