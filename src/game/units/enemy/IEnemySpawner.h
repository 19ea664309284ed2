// The scene's source of mobs, as mobs that call for help and effects aimed at every mob see it.
#pragma once

#include <memory>
#include <vector>

namespace sg::platform {
class SceneObject;
}

namespace sg {

class Enemy;
class EnemyData;

/// Implemented by the game scene's enemy spawner, which registers itself with SetInstance when
/// it is created and calls ResetInstance when it goes. Without one, calls for help are logged
/// and nothing comes, and effects aimed at the mobs find none.
class IEnemySpawner {
public:
    virtual ~IEnemySpawner() = default;
    /// Spawns a mob of this kind at once, at a spawn point chosen as for any mob (a random kind
    /// when `enemyData` is null); returns its Enemy, or nullptr when nothing could be spawned.
    virtual Enemy* SpawnEnemy(std::shared_ptr<EnemyData> enemyData) = 0;
    /// The living mobs, in spawn order.
    [[nodiscard]] virtual std::vector<platform::SceneObject*> SpawnedMobs() const = 0;

    static IEnemySpawner* Instance() { return s_instance; }
    static void SetInstance(IEnemySpawner* spawner) { s_instance = spawner; }
    static void ResetInstance(IEnemySpawner* spawner) {
        if (s_instance == spawner) s_instance = nullptr;
    }

private:
    static inline IEnemySpawner* s_instance = nullptr;
};

}  // namespace sg
