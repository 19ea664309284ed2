// Reading and checking the spawn-point layout, and placing its points in the scene.
#include "game_scene/SpawnPointLayout.h"

#include <cmath>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "platform/engine/World.h"
#include "platform/log/PlatformLog.h"
#include "platform/storage/FileReader.h"

namespace sg {
namespace {

using nlohmann::json;

struct LayoutError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& field, const std::string& problem) {
    throw LayoutError(field + ": " + problem);
}

platform::Vec3 ReadVertex(const json& value, const std::string& field) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        Fail(field, "expected [x, y]");
    const float x = value[0].get<float>();
    const float y = value[1].get<float>();
    if (!std::isfinite(x) || !std::isfinite(y)) Fail(field, "coordinates must be finite");
    return {x, y, 0};
}

MobPathShape ReadPath(const json& value, const std::string& field, platform::Vec3 start) {
    if (!value.is_array() || value.size() < 2) Fail(field, "a path needs at least two vertices");
    std::vector<platform::Vec3> vertices;
    for (size_t i = 0; i < value.size(); ++i)
        vertices.push_back(ReadVertex(value[i], field + "[" + std::to_string(i) + "]"));
    if (platform::Vec3::Distance(vertices.front(), start) > 1e-3f)
        Fail(field, "the path must start at its spawn point");
    return std::make_shared<platform::VertexPath>(std::move(vertices));
}

void ExpectEndsAtHero(const MobPathShape& path, platform::Vec3 hero, const std::string& field) {
    if (platform::Vec3::Distance(path->LastPoint(), hero) > SpawnPointLayout::ARRIVAL_RADIUS)
        Fail(field, "the path must end at the hero");
}

AttackDirection ReadDirection(const json& value, const std::string& field) {
    if (!value.is_string()) Fail(field, "expected a name");
    const std::string name = value.get<std::string>();
    for (auto d : {AttackDirection::RightDown, AttackDirection::RightUp, AttackDirection::LeftDown,
                   AttackDirection::LeftUp})
        if (ToString(d) == name) return d;
    Fail(field, "\"" + name + "\" is not a single AttackDirection");
}

std::vector<SpawnPointLayout::Point> ReadGroup(const json& root, const char* group,
                                               platform::Vec3 hero, bool endsAtHero) {
    if (!root.contains(group)) Fail(group, "missing");
    const json& list = root[group];
    if (!list.is_array()) Fail(group, "expected a list of spawn points");
    std::vector<SpawnPointLayout::Point> points;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = std::string(group) + "[" + std::to_string(i) + "]";
        const json& p = list[i];
        if (!p.is_object()) Fail(at, "expected a spawn point");
        SpawnPointLayout::Point point;
        if (!p.contains("name") || !p["name"].is_string()) Fail(at + ".name", "expected a text");
        point.name = p["name"].get<std::string>();
        if (!p.contains("position")) Fail(at + ".position", "missing");
        point.position = ReadVertex(p["position"], at + ".position");
        if (!p.contains("attackDirection")) Fail(at + ".attackDirection", "missing");
        point.attackDirection = ReadDirection(p["attackDirection"], at + ".attackDirection");
        if (!p.contains("spawnMobPaths") || !p["spawnMobPaths"].is_array() ||
            p["spawnMobPaths"].empty())
            Fail(at + ".spawnMobPaths", "expected at least one path");
        for (size_t k = 0; k < p["spawnMobPaths"].size(); ++k) {
            const std::string f = at + ".spawnMobPaths[" + std::to_string(k) + "]";
            point.spawnMobPaths.push_back(ReadPath(p["spawnMobPaths"][k], f, point.position));
            if (endsAtHero) ExpectEndsAtHero(point.spawnMobPaths.back(), hero, f);
        }
        if (!p.contains("targetPath")) Fail(at + ".targetPath", "missing");
        point.targetPath = ReadPath(p["targetPath"], at + ".targetPath", point.position);
        ExpectEndsAtHero(point.targetPath, hero, at + ".targetPath");
        if (p.contains("educationMobPaths")) {
            if (!p["educationMobPaths"].is_array())
                Fail(at + ".educationMobPaths", "expected a list of paths");
            for (size_t k = 0; k < p["educationMobPaths"].size(); ++k)
                point.educationMobPaths.push_back(
                    ReadPath(p["educationMobPaths"][k],
                             at + ".educationMobPaths[" + std::to_string(k) + "]", point.position));
        }
        points.push_back(std::move(point));
    }
    return points;
}

}  // namespace

std::optional<SpawnPointLayout> SpawnPointLayout::Parse(std::string_view text,
                                                        std::string_view fileName,
                                                        std::string* error) {
    try {
        const json root = json::parse(text);
        if (!root.is_object()) Fail("(root)", "expected an object");
        SpawnPointLayout layout;
        if (!root.contains("heroPosition")) Fail("heroPosition", "missing");
        layout.heroPosition = ReadVertex(root["heroPosition"], "heroPosition");
        const auto hero = layout.heroPosition;
        layout.leftEdgeSpawnPoint = ReadGroup(root, "leftEdgeSpawnPoint", hero, true);
        layout.rightEdgeSpawnPoint = ReadGroup(root, "rightEdgeSpawnPoint", hero, true);
        layout.groundSpawnPoints = ReadGroup(root, "groundSpawnPoints", hero, true);
        layout.staticGroundSpawnPoints = ReadGroup(root, "staticGroundSpawnPoints", hero, false);
        layout.topSpawnPoints = ReadGroup(root, "topSpawnPoints", hero, true);
        layout.bottomSpawnPoints = ReadGroup(root, "bottomSpawnPoints", hero, true);
        if (layout.leftEdgeSpawnPoint.empty()) Fail("leftEdgeSpawnPoint", "needs a spawn point");
        if (layout.rightEdgeSpawnPoint.empty()) Fail("rightEdgeSpawnPoint", "needs a spawn point");
        return layout;
    } catch (const json::exception& e) {
        if (error) *error = std::string(fileName) + ": (root): not valid JSON: " + e.what();
    } catch (const LayoutError& e) {
        if (error) *error = std::string(fileName) + ": " + e.what();
    }
    return std::nullopt;
}

std::optional<SpawnPointLayout> SpawnPointLayout::Load(
    const std::filesystem::path& contentDirectory, std::string* error) {
    const auto file = contentDirectory / "paths" / "SpawnPoints.json";
    std::string problem;
    std::optional<SpawnPointLayout> layout;
    const platform::FileRead text = platform::ReadWholeFile(file, platform::FileKind::Content);
    if (!text.Ok()) {
        problem = file.string() + ": (file): " + text.problem;
    } else {
        layout = Parse(text.text, file.string(), &problem);
    }
    if (!layout) {
        platform::PlatformLog::Error(problem);
        if (error) *error = problem;
    }
    return layout;
}

std::vector<SpawnPoint*> SpawnPointLayout::CreateSpawnPoints(const std::vector<Point>& group,
                                                             platform::SceneObject& parent) {
    std::vector<SpawnPoint*> created;
    for (const Point& p : group) {
        auto& object = parent.GetWorld().CreateObject(p.name, &parent);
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
