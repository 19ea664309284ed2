// Starts the online services core the other online services stand on.
#pragma once

#include "platform/engine/Component.h"

namespace sg {

/// On creation it starts the online services core and does not wait for it. The analytics
/// markers are the only service that would stand on such a core, and they record nothing, so
/// this game's platform has no core to start: the start-up is done as soon as it begins and
/// nothing can fail. A core that can fail reports it to the platform log as an error here;
/// nothing else depends on the outcome.
class ServicesCoreInitializer : public platform::Component {
public:
    [[nodiscard]] bool IsInitialized() const { return _initialized; }

protected:
    void Awake() override { _initialized = true; }

private:
    bool _initialized = false;
};

}  // namespace sg
