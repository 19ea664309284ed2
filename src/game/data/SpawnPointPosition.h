// Which groups of spawn points may receive a mob kind.
#pragma once

namespace sg {

/// Each flag adds one group of the scene's spawn points to the candidates: the left and right
/// edges, the ground points (not the separate bottom points), the top points, and the static
/// ground points. A kind needs at least one flag to be placed anywhere.
struct SpawnPointPosition {
    bool IsSpawnToEdge = false;
    bool IsSpawnToDown = false;
    bool IsSpawnToTop = false;
    bool IsStaticGround = false;

    bool Any() const { return IsSpawnToEdge || IsSpawnToDown || IsSpawnToTop || IsStaticGround; }
    bool operator==(const SpawnPointPosition&) const = default;
};

}  // namespace sg
