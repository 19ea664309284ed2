// What the game scene's designer sets on the enemy spawner: the pace of a run.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sg {

/// The pace of a run, read from content/run/EnemySpawner.json (member names as below). The
/// first wait between two mobs is spawnDelay; every cycle takes kills / spawnDelayModifierValue
/// seconds more off it, down to the 1 s floor; every mobSpeedModifierFrequency-th kill makes new
/// mobs mobSpeedModifierValue units/s faster (two steps per spawn while the count stays there,
/// as the speed is asked twice per mob); a storm comes every minTimeExtraSpawnActiveValue to
/// maxTimeExtraSpawnActiveValue seconds. The defaults here are only for scenes built without
/// content (tests); the numbers the game plays with, and why, are in the file and
/// content/README.md.
struct EnemySpawnerSettings {
    float spawnDelay = 3.0f;
    float spawnDelayModifierValue = 50.0f;
    float mobSpeedModifier = 0.0f;
    float mobSpeedModifierFrequency = 10.0f;
    float mobSpeedModifierValue = 0.1f;
    float minTimeExtraSpawnActiveValue = 25.0f;
    float maxTimeExtraSpawnActiveValue = 45.0f;

    /// The settings in `text`; nothing, with one "<file>: <field>: <problem>" line in `error`,
    /// when a member is missing, of the wrong type or out of its range.
    static std::optional<EnemySpawnerSettings> Parse(std::string_view text,
                                                     std::string_view fileName,
                                                     std::string* error = nullptr);
    /// run/EnemySpawner.json under `contentDirectory`; a problem is logged and gives nothing.
    static std::optional<EnemySpawnerSettings> Load(const std::filesystem::path& contentDirectory,
                                                    std::string* error = nullptr);
};

}  // namespace sg
