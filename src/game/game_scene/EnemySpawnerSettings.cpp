// Reading the run's pace from content.
#include "game_scene/EnemySpawnerSettings.h"

#include <memory>

#include "platform/log/PlatformLog.h"
#include "platform/storage/ContentReader.h"

namespace sg {

// Turns the text of the spawner's content file into checked settings. Load finds and reads the
// file, then hands its text to Parse, which gives ReadContentDocument a callback that fills a
// fresh settings object member by member. Failures come back as an empty optional plus a message,
// so callers must test the result before using it.
std::optional<EnemySpawnerSettings> EnemySpawnerSettings::Parse(std::string_view text,
                                                                std::string_view fileName,
                                                                std::string* error) {
    auto read = [](const platform::ContentReader& r) {
        r.Known({"spawnDelay", "spawnDelayModifierValue", "mobSpeedModifier",
                 "mobSpeedModifierFrequency", "mobSpeedModifierValue",
                 "minTimeExtraSpawnActiveValue", "maxTimeExtraSpawnActiveValue"});
        auto s = std::make_unique<EnemySpawnerSettings>();
        // Takes only values above zero. spawnDelayModifierValue, for one, divides the kill count,
        // so zero could not work there. The two speed members read without this helper may be zero
        // or negative.
        auto positive = [&r](std::string_view member, float& out) {
            r.Number(member, out, platform::Above(0));
        };
        positive("spawnDelay", s->spawnDelay);
        positive("spawnDelayModifierValue", s->spawnDelayModifierValue);
        r.Number("mobSpeedModifier", s->mobSpeedModifier);
        positive("mobSpeedModifierFrequency", s->mobSpeedModifierFrequency);
        r.Number("mobSpeedModifierValue", s->mobSpeedModifierValue);
        positive("minTimeExtraSpawnActiveValue", s->minTimeExtraSpawnActiveValue);
        positive("maxTimeExtraSpawnActiveValue", s->maxTimeExtraSpawnActiveValue);
        // Each bound has passed its own check by now, and this compares the pair. Equal bounds
        // pass, while a minimum of 25 with a maximum of 20 is reported.
        if (s->maxTimeExtraSpawnActiveValue < s->minTimeExtraSpawnActiveValue)
            r.Problem("maxTimeExtraSpawnActiveValue", "below minTimeExtraSpawnActiveValue");
        return s;
    };
    auto parsed = platform::ReadContentDocument(text, std::string(fileName), error, read);
    if (!parsed) return std::nullopt;
    return *parsed;
}

std::optional<EnemySpawnerSettings> EnemySpawnerSettings::Load(
    const std::filesystem::path& contentDirectory, std::string* error) {
    const auto file = contentDirectory / "run" / "EnemySpawner.json";
    std::string problem;
    std::optional<EnemySpawnerSettings> settings;
    platform::ContentProblems problems(file.string());
    if (const auto text = platform::ReadContentFile(file, platform::FileKind::Content, problems))
        settings = Parse(*text, file.string(), &problem);
    else
        problem = problems.Lines().front();
    // Both kinds of failure, unreadable file and rejected text, meet here with their message in
    // problem. The log gets it even when the caller passed no error string, and on success error
    // is left untouched.
    if (!settings) {
        platform::PlatformLog::Error(problem);
        if (error) *error = problem;
    }
    return settings;
}

}  // namespace sg
