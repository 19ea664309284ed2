// Reading the run's pace from content.
#include "game_scene/EnemySpawnerSettings.h"

#include <memory>

#include "data/ContentJsonReader.h"
#include "platform/log/PlatformLog.h"

namespace sg {

std::optional<EnemySpawnerSettings> EnemySpawnerSettings::Parse(std::string_view text,
                                                                std::string_view fileName,
                                                                std::string* error) {
    auto read = [](const nlohmann::json& json) {
        if (!json.is_object()) throw ContentRefusal{"(file)", "expected an object"};
        const ContentJsonReader r(json, "");
        auto s = std::make_unique<EnemySpawnerSettings>();
        auto positive = [&r](std::string_view member, float& out) {
            r.Number(member, out);
            if (!(out > 0)) throw r.Refuse(member, "must be above 0");
        };
        positive("spawnDelay", s->spawnDelay);
        positive("spawnDelayModifierValue", s->spawnDelayModifierValue);
        r.Number("mobSpeedModifier", s->mobSpeedModifier);
        positive("mobSpeedModifierFrequency", s->mobSpeedModifierFrequency);
        r.Number("mobSpeedModifierValue", s->mobSpeedModifierValue);
        positive("minTimeExtraSpawnActiveValue", s->minTimeExtraSpawnActiveValue);
        positive("maxTimeExtraSpawnActiveValue", s->maxTimeExtraSpawnActiveValue);
        if (s->maxTimeExtraSpawnActiveValue < s->minTimeExtraSpawnActiveValue)
            throw r.Refuse("maxTimeExtraSpawnActiveValue", "below minTimeExtraSpawnActiveValue");
        return s;
    };
    auto parsed = ParseContent(text, fileName, error, read);
    if (!parsed) return std::nullopt;
    return *parsed;
}

std::optional<EnemySpawnerSettings> EnemySpawnerSettings::Load(
    const std::filesystem::path& contentDirectory, std::string* error) {
    const auto file = contentDirectory / "run" / "EnemySpawner.json";
    std::string problem;
    std::string text;
    std::optional<EnemySpawnerSettings> settings;
    if (!ReadContentText(file, text))
        problem = file.string() + ": (file): cannot be read";
    else
        settings = Parse(text, file.string(), &problem);
    if (!settings) {
        platform::PlatformLog::Error(problem);
        if (error) *error = problem;
    }
    return settings;
}

}  // namespace sg
