// What the content authors set for one hero: the fields of its content file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "units/AttackParametersStruct.h"
#include "units/AudioClipsType.h"
#include "units/LevelUpgrades.h"
#include "units/PlayerType.h"
#include "units/StatsValues.h"

namespace sg {

/// Read from content/heroes/<Name>.json by HeroContentLoader; the names here are the file's
/// member names. Pictures and templates are named: a sprite by its path under content/sprites
/// without extension ("heroes/Ashmo/idle"), an object template by the name the authoring code
/// registers it under, a clip by its sound name.
struct HeroAssetContent {
    sg::PlayerType playerType = sg::PlayerType::Template;
    std::string playerName;
    std::string playerNameTranslationName;
    std::string biographTranslationName;
    std::string heroTemplate;
    /// The hero's own ability template (given to its combat component); empty: none yet.
    std::string abilityTemplate;
    std::string mainSprite;
    std::string portraitSprite;
    sg::StatsValues statsValues;
    AttackParametersStruct rightDownAttackParameters;
    AttackParametersStruct rightUpAttackParameters;
    AttackParametersStruct leftDownAttackParameters;
    AttackParametersStruct leftUpAttackParameters;
    std::vector<sg::LevelUpgrades> levelUpgrades;
    std::int32_t storePrice = 0;
    AudioClipsType audioClips;
};

}  // namespace sg
