// Keeps the spawn points that lie off the 16:9 screen off every screen.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "units/movement/SpawnPoint.h"

namespace sg {

/// The layout is drawn for the 16:9 stage (19.2 x 10.8 units around the origin): mobs at the
/// edges and the top enter from just outside it, and walk in. A wider screen shows more of the
/// world, and would show them pop into being on the meadow. So every point that lies outside the
/// stage on a side stays outside the main camera's view on that side by as much as it lay
/// outside the stage: its object and the first vertex of each of its paths (where a mob appears)
/// move out, the rest of each path stays. The framing follows the view whenever it changes (a
/// window being resized); mobs already walking keep the path they were given. On the stage's own
/// shape, and wherever the view is narrower than the stage, nothing moves.
class SpawnPointFraming : public platform::Component {
public:
    static constexpr platform::Rect STAGE{-9.6f, -5.4f, 19.2f, 10.8f};

    /// The points to keep off screen, as they were laid out.
    void SetSpawnPoints(const std::vector<SpawnPoint*>& points);
    /// Moves the points for a view rect (world units) now.
    void Frame(const platform::Rect& view);

protected:
    void Update() override;

private:
    struct Original {
        platform::Ref<SpawnPoint> point;
        platform::Vec3 position;
        std::vector<MobPathShape> spawnMobPaths;
        MobPathShape targetPath;
        std::vector<MobPathShape> educationMobPaths;
    };
    std::vector<Original> _points;
    platform::Rect _framed{};
    bool _hasFramed = false;
};

}  // namespace sg
