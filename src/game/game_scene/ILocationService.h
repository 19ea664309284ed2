// How the game scene's spawners and controls reach the location service.
#pragma once

#include <memory>
#include <vector>

#include "core/Notification.h"
#include "data/BossEnemyData.h"
#include "data/LocationType.h"

namespace sg {

class ILocationBehaviour;

class ILocationService {
public:
    using BossList = std::vector<std::shared_ptr<BossEnemyData>>;

    virtual ~ILocationService() = default;

    /// Raised once, after the default location was entered.
    virtual Notification<ILocationBehaviour&>& DefaultLocationBehaviourOnInitializedEvent() = 0;
    /// Raised on every change of location, before the new one is entered.
    virtual Notification<ILocationBehaviour&>& CurrentLocationBehaviourOnChangedEvent() = 0;
    /// Raised when the current location's boss is due, with the location's bosses.
    virtual Notification<const BossList&>& CurrentLocationBehaviourOnFinishedEvent() = 0;

    /// The current location; nullptr until the scene's first frame.
    virtual ILocationBehaviour* CurrentBehaviour() const = 0;
    /// The first location of this type, or nullptr.
    virtual ILocationBehaviour* GetBehaviour(LocationType locationType) const = 0;
    virtual void SetBehaviour(ILocationBehaviour* locationBehaviour) = 0;
    virtual void SetNextBehaviour() = 0;
};

}  // namespace sg
