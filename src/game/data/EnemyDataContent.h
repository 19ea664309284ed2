// The authored values of one mob kind, as its content file gives them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/ActionAfterDead.h"
#include "data/ActionAttack.h"
#include "data/SpawnPointPosition.h"
#include "units/LevelUpgrades.h"
#include "units/StatsValues.h"
#include "units/enemy/MobAudioClips.h"
#include "units/enemy/MobType.h"

namespace sg {

/// Pictures, animation controllers and the trail are held by name: a sprite name
/// ("mobs/GraySpider"), an animation controller name ("mobs/Crawler", a file under
/// content/animations) and an object template name ("trails/SpiderSilk"); empty means none.
/// Every field has a default, so a caller names only what it sets.
struct EnemyDataContent {
    std::string localTranslationName{};
    std::string mobName{};
    std::string mainSprite{};
    std::string animatorController{};
    float defaultMoveSpeed = 1;
    std::string moveTrail{};
    std::int32_t killReward = 0;
    sg::MobType mobType = sg::MobType::YellowButterfly;
    bool isRangeAttack = false;
    bool isHeroAttackResistance = false;
    float xColliderDivider = 1;
    float yColliderDivider = 1;
    MobAudioClips audioClips{};
    StatsValues stats{10.f, 1};
    sg::SpawnPointPosition spawnPointPosition{};
    float bounceBackDuration = 0.5f;
    bool isDontExplode = false;
    bool isUseful = false;
    float damage = 1;
    std::vector<sg::LevelUpgrades> levelUpgrades{};
    std::int32_t currentLevel = 1;
    std::vector<ActionAfterDead> actionAfterDeads{};
    std::vector<ActionAttack> actionAttacks{};
};

}  // namespace sg
