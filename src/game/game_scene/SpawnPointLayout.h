// The game scene's spawn points and their hand-drawn paths, read from content/paths.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "units/AttackDirection.h"
#include "units/movement/SpawnPoint.h"

namespace sg {

/// The world is 19.2 x 10.8 units (100 pixels a unit) around the origin; the hero stands in the
/// middle, near the ground. content/paths/SpawnPoints.json holds:
///
///     heroPosition [x, y],
///     leftEdgeSpawnPoint, rightEdgeSpawnPoint, groundSpawnPoints, staticGroundSpawnPoints,
///     topSpawnPoints, bottomSpawnPoints: [ { name, position [x, y], attackDirection,
///         spawnMobPaths [ [ [x, y], ... ], ... ], targetPath [ [x, y], ... ],
///         educationMobPaths (optional) } ]
///
/// A point is refused, with "<file>: <field>: <problem>", when a path has fewer than two
/// vertices or does not start at its point, when a spawn path of any group but the static ground
/// does not end within ARRIVAL_RADIUS of the hero (static-ground mobs stop short and shoot), when
/// the target path does not end there, or when the direction is not an AttackDirection name
/// (All is refused: a mob comes from one side). Every group must be present; each may be empty,
/// but the left and right edges must have a point, since the spawner's edge draws need one.
struct SpawnPointLayout {
    static constexpr float ARRIVAL_RADIUS = 1.5f;

    struct Point {
        std::string name;
        platform::Vec3 position;
        sg::AttackDirection attackDirection = sg::AttackDirection::RightDown;
        std::vector<MobPathShape> spawnMobPaths;
        MobPathShape targetPath;
        std::vector<MobPathShape> educationMobPaths;
    };

    platform::Vec3 heroPosition;
    std::vector<Point> leftEdgeSpawnPoint;
    std::vector<Point> rightEdgeSpawnPoint;
    std::vector<Point> groundSpawnPoints;
    std::vector<Point> staticGroundSpawnPoints;
    std::vector<Point> topSpawnPoints;
    std::vector<Point> bottomSpawnPoints;

    /// Parses the layout; on the first problem returns nothing and writes the error line.
    static std::optional<SpawnPointLayout> Parse(std::string_view text, std::string_view fileName,
                                                 std::string* error);
    /// Reads <contentDirectory>/paths/SpawnPoints.json; problems also go to the error log.
    static std::optional<SpawnPointLayout> Load(const std::filesystem::path& contentDirectory,
                                                std::string* error = nullptr);

    /// The layout is drawn around its own hero position; a scene whose hero stands elsewhere
    /// moves every point and path of every group by the difference, so the paths still end at
    /// the hero. Paths are copied, not changed in place: another layout may share them.
    void MoveTo(platform::Vec3 hero);

    /// The scene objects of one group, each with its SpawnPoint, under `parent`.
    static std::vector<SpawnPoint*> CreateSpawnPoints(const std::vector<Point>& group,
                                                      platform::SceneObject& parent);
};

}  // namespace sg
