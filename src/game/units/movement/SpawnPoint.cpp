// A mob spawn point: random path draw and end-point look-ups.
#include "units/movement/SpawnPoint.h"

#include "platform/engine/World.h"

namespace sg {

// Gives mobs a randomly drawn path and answers where paths end. An empty list yields a null path,
// and the end-point look-ups fall back to the zero point.
MobPathShape SpawnPoint::GetRandomSpawnMobPath() {
    if (_spawnMobPaths.empty()) return nullptr;
    // The draw is used directly as an index, so with three paths it has to be 0, 1 or 2.
    const int i = GetWorld().Rng().Range(0, static_cast<int>(_spawnMobPaths.size()));
    return _spawnMobPaths[static_cast<size_t>(i)];
}

platform::Vec3 SpawnPoint::TargetPathEndPoint() const {
    return _targetPath ? _targetPath->LastPoint() : platform::Vec3{};
}

platform::Vec3 SpawnPoint::GetNearestEndPoint(const platform::Transform& holder) const {
    const platform::Vec3 from = holder.Position();
    platform::Vec3 best{};
    float bestDistance = 0;
    bool found = false;
    for (const auto& path : _spawnMobPaths) {
        // Null paths and paths without points have no end to compare.
        if (!path || path->NumPoints() == 0) continue;
        const platform::Vec3 end = path->LastPoint();
        const platform::Vec3 d = end - from;
        const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
        // The found flag lets the first end point in, since no squared distance is below the
        // initial 0. On a tie the earlier path wins.
        if (!found || squared < bestDistance) {
            best = end;
            bestDistance = squared;
            found = true;
        }
    }
    return best;
}

}  // namespace sg
