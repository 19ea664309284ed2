// A mob spawn point: random path draw and end-point look-ups.
#include "units/movement/SpawnPoint.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/engine/World.h"

namespace sg {

// Hands out the paths that mobs ride and answers where they end. A caller can draw a path at
// random and pass it to InNextLane, which builds the sideways copy through InLane on first use and
// afterwards returns the stored one. The lane counter belongs to the point, not to a path, so all
// paths of the point share one rotation.
MobPathShape SpawnPoint::GetRandomSpawnMobPath() {
    if (_spawnMobPaths.empty()) return nullptr;
    const int i = GetWorld().Rng().Range(0, static_cast<int>(_spawnMobPaths.size()));
    return _spawnMobPaths[static_cast<size_t>(i)];
}

MobPathShape SpawnPoint::InNextLane(const MobPathShape& path) {
    constexpr std::size_t kLanes = std::size(LANE_OFFSETS);
    const std::size_t lane = _nextLane % kLanes;
    // Advances before the null check, so an empty path uses up a lane too. Five calls give 0,
    // 0.22, -0.22, 0.44 and -0.44, and the sixth gives 0 again.
    _nextLane = (_nextLane + 1) % kLanes;
    if (!path) return path;
    // Compares the pointers, not the vertices: two separate paths of equal shape get their own
    // lanes.
    auto known = std::find_if(_lanes.begin(), _lanes.end(),
                              [&](const Lanes& lanes) { return lanes.drawn == path; });
    if (known == _lanes.end()) known = _lanes.insert(_lanes.end(), Lanes{path, {}});
    MobPathShape& made = known->lane[lane];
    if (!made) made = InLane(path, LANE_OFFSETS[lane]);
    return made;
}

// For (0,0), (10,0), (20,0) and offset 0.22, the left-hand normal is (0,1), giving (0,0.22),
// (10,0.22), (20,0). Normals are read from the original vertices, so earlier shifts do not bend
// later ones.
MobPathShape SpawnPoint::InLane(const MobPathShape& path, float offset) {
    if (!path || offset == 0.f || path->Vertices().size() < 2) return path;
    const std::vector<platform::Vec3>& v = path->Vertices();
    auto leftOf = [](platform::Vec3 from, platform::Vec3 to) {
        const float dx = to.x - from.x, dy = to.y - from.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        return length > 1e-6f ? platform::Vec3{-dy / length, dx / length, 0} : platform::Vec3{};
    };
    std::vector<platform::Vec3> moved = v;
    // Every vertex but the last moves along the mean of its segments' left-hand normals.
    for (std::size_t i = 0; i + 1 < v.size(); ++i) {
        platform::Vec3 normal = leftOf(v[i], v[i + 1]);
        if (i > 0) normal = normal + leftOf(v[i - 1], v[i]);
        const float length = std::sqrt(normal.x * normal.x + normal.y * normal.y);
        // Dividing by the length makes the shift at a corner exactly `offset` long. Where the
        // normals cancel out or both segments have no length, the vertex stays put, which avoids a
        // division by zero.
        if (length > 1e-6f) moved[i] = v[i] + normal * (offset / length);
    }
    return std::make_shared<const platform::VertexPath>(std::move(moved));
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
        if (!path || path->NumPoints() == 0) continue;
        const platform::Vec3 end = path->LastPoint();
        const platform::Vec3 d = end - from;
        const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
        // `found` lets the first usable path win whatever its distance, since bestDistance starts
        // at 0 and no squared distance is below that.
        if (!found || squared < bestDistance) {
            best = end;
            bestDistance = squared;
            found = true;
        }
    }
    return best;
}

}  // namespace sg
