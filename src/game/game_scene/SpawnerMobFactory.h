// How the enemy spawner makes a mob: the enemy factory's creation and the mob root's loading.
#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Math.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/SceneObject.h"

namespace sg {

class EnemyData;

/// Filled by the game scene's composition from the enemy factory and the mob template's root
/// (Enemy.LoadMob). Kept as two hooks so that the spawner's rules do not depend on how a mob is
/// built, and so they can be tried with light mobs.
struct SpawnerMobFactory {
    /// Instantiates `mobTemplate` at `position`, unrotated, under `parent`; nullptr on failure.
    std::function<platform::SceneObject*(const platform::ObjectTemplate& mobTemplate,
                                         platform::Vec3 position, platform::SceneObject* parent)>
        create;
    /// Loads the kind into the new mob; false when the mob has no root to load it (no Enemy).
    std::function<bool(platform::SceneObject& mob, const std::shared_ptr<EnemyData>& enemyData)>
        load;
};

}  // namespace sg
