// Reading and checking the spawn-point layout, and placing its points in the scene.
#include "game_scene/SpawnPointLayout.h"

#include <memory>

#include "platform/engine/World.h"
#include "platform/log/PlatformLog.h"
#include "platform/storage/ContentReader.h"

namespace sg {
namespace {

using platform::ContentReader;
using platform::Count;
using platform::Required;

/// A vertex is a list of two numbers, [x, y].
platform::Vec3 ReadVertex(const ContentReader& value) {
    // Only x and y come from the file; z keeps its default, as does the whole vertex when the
    // value is not a list of two.
    platform::Vec3 out;
    if (value.IsList(Count{2, 2})) {
        value.Entry(0).AsNumber(out.x);
        value.Entry(1).AsNumber(out.y);
    }
    return out;
}

// Reads one path and checks that it begins at `start`. A bad value is noted as a problem and does
// not stop the reading, and the returned shape is never null, so callers may use it without a
// test.
MobPathShape ReadPath(const ContentReader& value, platform::Vec3 start) {
    std::vector<platform::Vec3> vertices;
    if (value.IsList(Count{2}))
        value.ForEach(
            [&](const ContentReader& v, std::size_t) { vertices.push_back(ReadVertex(v)); });
    // Allows a difference of 0.001: with the point at (-10.6, 2), a first vertex at (-10.6,
    // 2.0005) passes and one at (-10.6, 2.01) is a problem. An empty path is left out, having no
    // front to compare.
    if (!vertices.empty() && platform::Vec3::Distance(vertices.front(), start) > 1e-3f)
        value.Problem("the path must start at its spawn point");
    return std::make_shared<platform::VertexPath>(std::move(vertices));
}

// An end exactly on the arrival radius still passes. The problem is noted on `at`, the value the
// path was read from.
void ExpectEndsAtHero(const MobPathShape& path, platform::Vec3 hero, const ContentReader& at) {
    if (platform::Vec3::Distance(path->LastPoint(), hero) > SpawnPointLayout::ARRIVAL_RADIUS)
        at.Problem("the path must end at the hero");
}

/// A spawn point serves one direction, so `All` is not among them.
constexpr std::pair<std::string_view, AttackDirection> kSingleDirections[] = {
    {"RightDown", AttackDirection::RightDown},
    {"RightUp", AttackDirection::RightUp},
    {"LeftDown", AttackDirection::LeftDown},
    {"LeftUp", AttackDirection::LeftUp},
};

// Reads one named list of points. `endsAtHero` governs the spawn paths only: the target path must
// end at the hero in every group, and education paths are held only to their start.
std::vector<SpawnPointLayout::Point> ReadGroup(const ContentReader& root, std::string_view group,
                                               platform::Vec3 hero, bool endsAtHero) {
    std::vector<SpawnPointLayout::Point> points;
    root.List(group, Required)->ForEachObject([&](const ContentReader& p, std::size_t) {
        p.Known({"name", "position", "attackDirection", "spawnMobPaths", "targetPath",
                 "educationMobPaths"});
        SpawnPointLayout::Point point;
        p.Text("name", point.name);
        // Read before the paths, because each of them is checked against this position.
        point.position = ReadVertex(*p.Member("position"));
        p.Enum("attackDirection", point.attackDirection, kSingleDirections);
        p.List("spawnMobPaths", Required, Count{1})
            ->ForEach([&](const ContentReader& path, std::size_t) {
                point.spawnMobPaths.push_back(ReadPath(path, point.position));
                if (endsAtHero) ExpectEndsAtHero(point.spawnMobPaths.back(), hero, path);
            });
        const auto target = p.Member("targetPath");
        point.targetPath = ReadPath(*target, point.position);
        ExpectEndsAtHero(point.targetPath, hero, *target);
        // Optional: without this member the point simply has no education paths.
        if (const auto education = p.List("educationMobPaths"))
            education->ForEach([&](const ContentReader& path, std::size_t) {
                point.educationMobPaths.push_back(ReadPath(path, point.position));
            });
        points.push_back(std::move(point));
    });
    // Only the two edge groups must have a point; the other four may be empty.
    if (points.empty() && (group == "leftEdgeSpawnPoint" || group == "rightEdgeSpawnPoint"))
        root.Problem(group, "needs a spawn point");
    return points;
}

// Builds a new shape instead of changing the given one, which others may share. A null path stays
// null.
MobPathShape Shifted(const MobPathShape& path, platform::Vec3 by) {
    if (!path) return path;
    std::vector<platform::Vec3> vertices = path->Vertices();
    for (platform::Vec3& v : vertices) v = v + by;
    return std::make_shared<const platform::VertexPath>(std::move(vertices));
}

}  // namespace

// Moves the whole layout so that it keeps its arrangement around a new hero position. From (0, -1)
// to (2, 0) the offset is (2, 1), and a point at (-10.6, 3) goes to (-8.6, 4).
void SpawnPointLayout::MoveTo(platform::Vec3 hero) {
    // Must be taken before heroPosition is overwritten on the next line, or the offset would be
    // zero.
    const platform::Vec3 by = hero - heroPosition;
    heroPosition = hero;
    // All six groups are listed by hand here, and again in Parse; a new group has to be added in
    // both places or it stays behind when the hero moves.
    for (auto* group : {&leftEdgeSpawnPoint, &rightEdgeSpawnPoint, &groundSpawnPoints,
                        &staticGroundSpawnPoints, &topSpawnPoints, &bottomSpawnPoints}) {
        for (Point& point : *group) {
            // The point and all its paths shift by one offset, so paths that began at the point
            // and ended at the hero still do.
            point.position = point.position + by;
            for (auto& path : point.spawnMobPaths) path = Shifted(path, by);
            for (auto& path : point.educationMobPaths) path = Shifted(path, by);
            point.targetPath = Shifted(point.targetPath, by);
        }
    }
}

std::optional<SpawnPointLayout> SpawnPointLayout::Parse(std::string_view text,
                                                        std::string_view fileName,
                                                        std::string* error) {
    return platform::ReadContentDocument(
        text, std::string(fileName), error,
        [](const ContentReader& root) -> std::optional<SpawnPointLayout> {
            root.Known({"heroPosition", "leftEdgeSpawnPoint", "rightEdgeSpawnPoint",
                        "groundSpawnPoints", "staticGroundSpawnPoints", "topSpawnPoints",
                        "bottomSpawnPoints"});
            SpawnPointLayout layout;
            // The hero comes first, as the groups below measure the ends of their paths against
            // it.
            layout.heroPosition = ReadVertex(*root.Member("heroPosition"));
            const auto hero = layout.heroPosition;
            layout.leftEdgeSpawnPoint = ReadGroup(root, "leftEdgeSpawnPoint", hero, true);
            layout.rightEdgeSpawnPoint = ReadGroup(root, "rightEdgeSpawnPoint", hero, true);
            layout.groundSpawnPoints = ReadGroup(root, "groundSpawnPoints", hero, true);
            // These spawn paths may end away from the hero; the target paths of the group must
            // still reach the hero.
            layout.staticGroundSpawnPoints =
                ReadGroup(root, "staticGroundSpawnPoints", hero, false);
            layout.topSpawnPoints = ReadGroup(root, "topSpawnPoints", hero, true);
            layout.bottomSpawnPoints = ReadGroup(root, "bottomSpawnPoints", hero, true);
            return layout;
        });
}

// Reads and parses the layout file, giving an empty result when either step fails. `error` may be
// null and is written only on failure; the same message goes to the log in both cases.
std::optional<SpawnPointLayout> SpawnPointLayout::Load(
    const std::filesystem::path& contentDirectory, std::string* error) {
    const auto file = contentDirectory / "paths" / "SpawnPoints.json";
    std::string problem;
    std::optional<SpawnPointLayout> layout;
    platform::ContentProblems problems(file.string());
    if (const auto text = platform::ReadContentFile(file, platform::FileKind::Content, problems))
        layout = Parse(*text, file.string(), &problem);
    else
        problem = problems.Lines().front();
    if (!layout) {
        platform::PlatformLog::Error(problem);
        if (error) *error = problem;
    }
    return layout;
}

// Makes one child object of `parent` for each point and returns the components in the group's
// order. Positions are taken as they stand now, so MoveTo has to come first: it changes the
// layout, not the objects already created.
std::vector<SpawnPoint*> SpawnPointLayout::CreateSpawnPoints(const std::vector<Point>& group,
                                                             platform::SceneObject& parent) {
    std::vector<SpawnPoint*> created;
    for (const Point& p : group) {
        auto& object = parent.GetWorld().CreateObject(p.name, &parent);
        // Sets the position itself, not the local one, so that it agrees with the path vertices
        // wherever the parent stands.
        object.GetTransform().SetPosition(p.position);
        auto& point = object.AddComponent<SpawnPoint>();
        point.SetAttackDirection(p.attackDirection);
        point.SetSpawnMobPaths(p.spawnMobPaths);
        point.SetTargetPath(p.targetPath);
        point.SetEducationMobPaths(p.educationMobPaths);
        created.push_back(&point);
    }
    return created;
}

}  // namespace sg
