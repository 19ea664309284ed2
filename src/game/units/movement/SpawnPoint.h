// A place at the screen's edge, top, bottom or ground where mobs enter, with the paths they ride.
#pragma once

#include <iterator>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/paths/VertexPath.h"
#include "units/AttackDirection.h"

namespace sg {

/// Paths are shared, immutable values: a mob keeps riding its path even if the spawn point
/// goes away first.
using MobPathShape = std::shared_ptr<const platform::VertexPath>;

/// Placed by the game scene's authoring from the spawn-point layout (content/paths). The object's
/// position is where mobs appear; every path of the point starts there and ends at the hero.
class SpawnPoint : public platform::Component {
public:
    sg::AttackDirection AttackDirection() const { return _attackDirection; }
    const MobPathShape& TargetPath() const { return _targetPath; }
    const std::vector<MobPathShape>& SpawnMobPaths() const { return _spawnMobPaths; }
    const std::vector<MobPathShape>& EducationMobPaths() const { return _educationMobPaths; }

    /// Scene set-up.
    void SetAttackDirection(sg::AttackDirection value) { _attackDirection = value; }
    void SetSpawnMobPaths(std::vector<MobPathShape> paths) {
        _spawnMobPaths = std::move(paths);
        _lanes.clear();
    }
    void SetTargetPath(MobPathShape path) { _targetPath = std::move(path); }
    /// Kept for the tutorial's authoring; the game itself never reads them.
    void SetEducationMobPaths(std::vector<MobPathShape> paths) {
        _educationMobPaths = std::move(paths);
    }

    /// A uniformly drawn path of this point; empty when the point has none.
    MobPathShape GetRandomSpawnMobPath();

    /// Side-by-side lanes: mobs that enter one after another on the same path would ride exactly
    /// on top of each other, and a crowd would read as one insect. Each call hands out `path`
    /// moved sideways into the point's next lane (LANE_OFFSETS in turn, world units to the left
    /// of the direction of travel; the first lane is the path itself). The shift is full along
    /// the path and fades out over its last segment, so every lane still ends at the hero. The
    /// lanes go round in a fixed order: no random number is drawn for them. Each lane of a path
    /// is made once and shared by every mob that rides it, so a crowd of thousands reads a
    /// handful of paths rather than one copy each.
    MobPathShape InNextLane(const MobPathShape& path);
    static constexpr float LANE_OFFSETS[] = {0.f, 0.22f, -0.22f, 0.44f, -0.44f};
    /// `path` moved `offset` units to the left of its direction of travel, as described above.
    static MobPathShape InLane(const MobPathShape& path, float offset);
    /// The last vertex of the target path: where projectiles shot from this point fly (the zero
    /// point without a target path).
    platform::Vec3 TargetPathEndPoint() const;
    /// Of the last vertices of the spawn paths, the one nearest `holder` (squared distance; the
    /// first of equal ones wins); the zero point when the point has no paths.
    platform::Vec3 GetNearestEndPoint(const platform::Transform& holder) const;

private:
    sg::AttackDirection _attackDirection = sg::AttackDirection::RightDown;
    std::vector<MobPathShape> _spawnMobPaths;
    MobPathShape _targetPath;
    std::vector<MobPathShape> _educationMobPaths;
    std::size_t _nextLane = 0;
    /// The lanes made so far: the drawn path (held, so its address is never reused) and its
    /// copy in each lane. A point has a few paths, so a plain search is the quickest look-up.
    struct Lanes {
        MobPathShape drawn;
        MobPathShape lane[std::size(LANE_OFFSETS)];
    };
    std::vector<Lanes> _lanes;
};

}  // namespace sg
