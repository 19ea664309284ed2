// Marks objects other than the hero whose kills count as the player's (thrown items).
#pragma once

namespace sg {

/// A mob whose last damager carries the hero or a component with this interface raises
/// EnemyKilledEvent and counts in the kill statistics; any other death (another mob, the
/// spawner's wipe, its own fall) does not.
class IEnemyKiller {
public:
    virtual ~IEnemyKiller() = default;
};

}  // namespace sg
