// Moving the off-screen spawn points out with the view.
#include "game_scene/SpawnPointFraming.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"

namespace sg {

namespace {

/// `path` with its first vertex at `start` (the same path when it already starts there).
MobPathShape StartingAt(const MobPathShape& path, platform::Vec3 start) {
    // A path without a first vertex has nothing to move and is handed back as it is.
    if (!path || path->Vertices().empty()) return path;
    std::vector<platform::Vec3> vertices = path->Vertices();
    if (vertices.front() == start) return path;
    // Works on a copy of the vertices and returns a new shape: the stored original must stay as
    // drawn for the next framing.
    vertices.front() = start;
    return std::make_shared<const platform::VertexPath>(std::move(vertices));
}

}  // namespace

// Records positions and paths as they are at this moment, so call it while the points still stand
// where they were laid out. Points already moved by Frame would have their moved places taken for
// the layout. Null entries are skipped.
void SpawnPointFraming::SetSpawnPoints(const std::vector<SpawnPoint*>& points) {
    _points.clear();
    for (SpawnPoint* point : points)
        if (point)
            _points.push_back({platform::Ref<SpawnPoint>(point), point->GetTransform().Position(),
                               point->SpawnMobPaths(), point->TargetPath(),
                               point->EducationMobPaths()});
    // Makes the next Update frame the new points even if the view has not changed.
    _hasFramed = false;
}

void SpawnPointFraming::Update() {
    const platform::Camera* camera = platform::Camera::Main(GetWorld());
    if (!camera) return;
    const platform::Rect view = camera->VisibleRect();
    // An unchanged view ends here, which spares rebuilding every path each frame.
    if (_hasFramed && view.x == _framed.x && view.y == _framed.y && view.w == _framed.w &&
        view.h == _framed.h)
        return;
    Frame(view);
}

// Starts from the recorded layout each time and never from the current positions, so repeated
// resizing does not add up, and a view back at the stage's shape returns the points to their
// places.
void SpawnPointFraming::Frame(const platform::Rect& view) {
    _framed = view;
    _hasFramed = true;
    const float stageLeft = STAGE.x, stageRight = STAGE.x + STAGE.w;
    const float stageBottom = STAGE.y, stageTop = STAGE.y + STAGE.h;
    for (const Original& original : _points) {
        SpawnPoint* point = original.point.Get();
        if (!point) continue;
        platform::Vec3 at = original.position;
        // Only a view reaching past the stage moves anything: on the stage's own shape the
        // points stay exactly where they were drawn.
        constexpr float kSlack = 1e-3f;
        // A point at x = -10.6 lies 1 unit outside the left edge at -9.6. With the view's left
        // edge at -12 it goes to -12 - 1 = -13.
        if (at.x < stageLeft && view.x < stageLeft - kSlack) at.x = view.x - (stageLeft - at.x);
        if (at.x > stageRight && view.x + view.w > stageRight + kSlack)
            at.x = view.x + view.w + (at.x - stageRight);
        // Height is handled apart from width, so a point beyond a corner can move on both axes.
        if (at.y < stageBottom && view.y < stageBottom - kSlack)
            at.y = view.y - (stageBottom - at.y);
        if (at.y > stageTop && view.y + view.h > stageTop + kSlack)
            at.y = view.y + view.h + (at.y - stageTop);
        point->GetTransform().SetPosition(at);
        std::vector<MobPathShape> spawnPaths;
        for (const MobPathShape& path : original.spawnMobPaths)
            spawnPaths.push_back(StartingAt(path, at));
        // Object and paths must move together, since a mob appears at its path's first vertex and
        // not at the object.
        point->SetSpawnMobPaths(std::move(spawnPaths));
        point->SetTargetPath(StartingAt(original.targetPath, at));
        std::vector<MobPathShape> educationPaths;
        for (const MobPathShape& path : original.educationMobPaths)
            educationPaths.push_back(StartingAt(path, at));
        point->SetEducationMobPaths(std::move(educationPaths));
    }
}

}  // namespace sg
