// A playable location: its mobs with their weights, its score target and its bosses.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/BossEnemyData.h"
#include "data/EnemySpawnParameters.h"
#include "data/LocationType.h"
#include "platform/engine/Math.h"

namespace sg::platform {
class LocalizationPackage;
}

namespace sg {

struct LocationDataContent {
    sg::LocationType locationType = sg::LocationType::Location01_Forest;
    std::string translationName;
    std::int32_t locationTarget = 0;
    /// Name of the background's animation controller (a file under content/animations).
    std::string animatorController;
    std::vector<std::shared_ptr<BossEnemyData>> bossEnemyDatas;
    std::vector<sg::EnemySpawnParameters> enemySpawnParameters;
    platform::Vec2 anchoredPosition{};
    platform::Vec2 sizeDelta{1920, 1080};
};

/// Read-only at run time.
class LocationData {
public:
    explicit LocationData(LocationDataContent content) : _content(std::move(content)) {}

    sg::LocationType LocationType() const { return _content.locationType; }
    const std::string& TranslationName() const { return _content.translationName; }
    const std::string& AnimatorController() const { return _content.animatorController; }
    /// The display name in the package's current language.
    std::string LocalizedName(platform::LocalizationPackage& localization) const;
    platform::Vec2 SizeDelta() const { return _content.sizeDelta; }
    platform::Vec2 AnchoredPosition() const { return _content.anchoredPosition; }
    /// The run score that must be reached here before the boss can come.
    std::int32_t LocationTarget() const { return _content.locationTarget; }
    const std::vector<sg::EnemySpawnParameters>& EnemySpawnParameters() const {
        return _content.enemySpawnParameters;
    }
    /// In the order they are fought.
    const std::vector<std::shared_ptr<BossEnemyData>>& BossEnemyDatas() const {
        return _content.bossEnemyDatas;
    }

private:
    LocationDataContent _content;
};

}  // namespace sg
