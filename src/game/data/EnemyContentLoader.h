// Reads and checks the mob and location content files (content/mobs, content/locations).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/BossEnemyData.h"
#include "data/LocationData.h"
#include "data/OrdinaryEnemyData.h"

namespace sg {

/// Mob files: one per kind, content/mobs/<MobType name>.json. Members are the mob asset's fields
/// without the underscore:
///
///     dataKind ("Ordinary" or "Boss"), mobType, mobName, localTranslationName, mainSprite,
///     animatorController, moveTrail, defaultMoveSpeed, killReward, isRangeAttack,
///     isHeroAttackResistance, xColliderDivider, yColliderDivider,
///     audioClips { moveSound, hitSound, deadSound },
///     stats { maxLevel, maxHealth },
///     spawnPointPosition { IsSpawnToEdge, IsSpawnToDown, IsSpawnToTop, IsStaticGround },
///     bounceBackDuration, isDontExplode, isUseful, damage, levelUpgrades [...], currentLevel,
///     actionAfterDeads [ { ActionType, ActionTarget, InfluenceEffect, Value } ],
///     actionAttacks [ same ],
///     rebornTime, repeatCount (bosses only)
///
/// moveTrail, audioClips, levelUpgrades, currentLevel and the two action lists may be left out;
/// the rest is required. Besides wrong or missing members a file is refused when mobType is not
/// the kind it is named after, a divider is not above 0, maxHealth is not above 0, the speed is
/// not above 0, the reward, knock-back, reborn time or repeat count is negative, no spawn-point
/// group is allowed, or an action cannot do anything: an effect action (Explosion, GetDamage,
/// PoisonMobExplosion, GetPoisonDamage) without an effect name, an Explosion aimed at None, a
/// GetHeal whose Value is not above 0, or an attack action other than GetPoisonDamage (the only
/// one that acts on attack).
///
/// Location files: content/locations/<LocationType name>.json with locationType,
/// translationName, locationTarget, animatorController, bossEnemyDatas (boss kind names, in the
/// order they are fought), enemySpawnParameters [ { mobsAsset (an ordinary kind's name),
/// firstEnter, spawnChance } ], anchoredPosition { x, y }, sizeDelta { x, y }. Refused as well
/// when a name is not a loaded kind of the right sort, a number is negative, or no entry can be
/// drawn at a run score of 0 (firstEnter 0 with a weight of at least 1): the spawner would have
/// nothing to send and stop for the whole run.
///
/// Every problem is one line "<file>: <field>: <problem>", written to the platform error log;
/// a refused file is left out and the others load all the same. Nothing throws.
struct EnemyContentLoadResult {
    std::vector<std::shared_ptr<OrdinaryEnemyData>> ordinary;  // in MobType order
    std::vector<std::shared_ptr<BossEnemyData>> bosses;        // in MobType order
    std::vector<std::shared_ptr<LocationData>> locations;      // in LocationType order
    std::vector<std::string> errors;
};

class EnemyContentLoader {
public:
    /// Loads <contentDirectory>/mobs/*.json, then <contentDirectory>/locations/*.json.
    static EnemyContentLoadResult LoadAll(const std::filesystem::path& contentDirectory);

    /// Parses one mob file's text; `fileName` ("GraySpider.json") names it in the error line and
    /// says which kind it must hold. Returns nullptr and fills `error` when refused.
    static std::shared_ptr<EnemyData> ParseMob(std::string_view text, std::string_view fileName,
                                               std::string* error);
    /// Parses one location file against the kinds already loaded.
    static std::shared_ptr<LocationData> ParseLocation(
        std::string_view text, std::string_view fileName,
        const std::vector<std::shared_ptr<OrdinaryEnemyData>>& ordinary,
        const std::vector<std::shared_ptr<BossEnemyData>>& bosses, std::string* error);
};

}  // namespace sg
