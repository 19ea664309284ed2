// Map-wide blows: every living mob, or every mob on one side of the screen, is blown up, with
// a blast picture on each mob hit and a shield picture on each mob that resists.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "units/Side.h"

namespace sg {

enum class GameplayPatternEnum : std::int32_t {
    ExplosionAllEnemy = 0,
    ExplosionAllEnemyOnLeftSide = 1,
    ExplosionAllEnemyOnRightSide = 2,
};

/// The mobs are the enemy spawner's living mobs (EnemySpawner::Instance), in spawn order; with
/// no spawner nothing happens but the log line. Every target is chosen before the first blow
/// lands, so mobs that die from it (and leave the living list) do not disturb the walk.
///
/// A mob's flags come from its kind (Enemy::EnemyData); a mob without a kind uses its state's
/// don't-explode flag and counts as not useful. Pictures are the scene's visual effects
/// (VisualEffect::Instance): BombExplosion on a mob that is hit, ExplosionShield on one that is
/// spared; without them the blows still land.
class GameplayPatterns {
public:
    static constexpr float EXPLOSION_DAMAGE = 999.f;

    GameplayPatterns() = delete;

    /// A mob is spared when it is don't-explode and `isDontExplodeIgnore` is false, or useful
    /// and `isUserfulIgnore` is false.
    static void ExplosionAllEnemy(float explosionDamage,
                                  const platform::Ref<platform::SceneObject>& explosionOwner,
                                  bool isDontExplodeIgnore, bool isUserfulIgnore);
    /// The same blow on the given mobs (a spawner clearing its own list).
    static void ExplosionAllEnemy(const std::vector<platform::SceneObject*>& mobs,
                                  float explosionDamage,
                                  const platform::Ref<platform::SceneObject>& explosionOwner,
                                  bool isDontExplodeIgnore, bool isUserfulIgnore);
    /// The mobs whose mover is on `explosionSide`; only the don't-explode flag can spare one.
    static void ExplosionAllEnemyOnSide(Side explosionSide, float explosionDamage,
                                        const platform::Ref<platform::SceneObject>& explosionOwner,
                                        bool isDontExplodeIgnore);
    /// Scripted patterns, all with EXPLOSION_DAMAGE and respecting the don't-explode flag; the
    /// all-mobs pattern respects the useful flag too, so helpers survive a scripted blast.
    /// A value outside the enumeration throws std::out_of_range naming "gameplayPatternEnum".
    static void ActivateGameplayPattern(GameplayPatternEnum gameplayPatternEnum,
                                        const platform::Ref<platform::SceneObject>& owner);
};

}  // namespace sg
