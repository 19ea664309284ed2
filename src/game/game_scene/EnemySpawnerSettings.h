// What the game scene's designer sets on the enemy spawner.
#pragma once

namespace sg {

/// The pace of a run. With these values the first wait is 3 s; every cycle takes kills / 50 s
/// more off it, down to the 1 s floor; every tenth kill makes new mobs 0.1 units/s faster (two
/// steps per spawn while the count stays there, as the speed is asked twice per mob); a storm
/// comes every 25 to 45 s.
struct EnemySpawnerSettings {
    float spawnDelay = 3.0f;
    float spawnDelayModifierValue = 50.0f;
    float mobSpeedModifier = 0.0f;
    float mobSpeedModifierFrequency = 10.0f;
    float mobSpeedModifierValue = 0.1f;
    float minTimeExtraSpawnActiveValue = 25.0f;
    float maxTimeExtraSpawnActiveValue = 45.0f;
};

}  // namespace sg
