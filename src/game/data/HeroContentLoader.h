// Reads and checks the hero content files (content/heroes/<Name>.json) at start-up.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/HeroAsset.h"
#include "data/HeroAssetContent.h"

namespace sg {

/// One file per playable hero (every PlayerType but Template), named after the hero. The members
/// are the hero asset's fields without the underscore:
///
///     playerType, playerName, playerNameTranslationName, biographTranslationName, heroTemplate,
///     abilityTemplate, mainSprite, portraitSprite,
///     statsValues { maxLevel, maxHealth },
///     rightDownAttackParameters, rightUpAttackParameters, leftDownAttackParameters,
///     leftUpAttackParameters { Damage, Cooldown, AttackType, AttackDirection, AttackAudioClip,
///                              MeleeAttackTemplate, RangeAttackTemplate, RangeAttackSpeedType },
///     levelUpgrades [ { level, isChangeMaxHealth, maxHealth, isChangeDamage, damage,
///                       isChangeAbilityDuration, abilityDuration } ],
///     storePrice,
///     audioClips { replicaAudioClip, takeDamageAudioClip, deathAudioClip,
///                  backgroundFXAudioClip, abilityAudioClip }
///
/// Enumerations are written as their value's names. levelUpgrades, abilityTemplate (empty: the
/// hero has no ability of its own yet), the clips, the sprites and the attack's clip, templates
/// and projectile speed may be left out; every other member must be there.
///
/// A file is refused, with one line "<file>: <field>: <problem>" for its first problem, when it
/// is missing or not JSON, a member is missing or of the wrong type, a name is not a value of its
/// enumeration, playerType is not the hero the file is named after, a stat is out of range
/// (maxLevel < 1, maxHealth <= 0, a negative damage, cooldown or price, an upgrade that sets a
/// maximum health <= 0), an attack set names another direction than its own, or an attack lacks
/// the template its type needs. The other heroes load all the same; nothing throws.
///
/// How the shipped heroes differ and how their prices were chosen: content/heroes/README.md.
struct HeroContentLoadResult {
    /// The heroes that loaded, in PlayerType order.
    std::vector<std::shared_ptr<HeroAsset>> heroes;
    /// One line per refused or unexpected file.
    std::vector<std::string> errors;
};

class HeroContentLoader {
public:
    /// Loads every playable hero from `heroDirectory` (normally <content>/heroes) and writes each
    /// problem to the platform's error log. Files of unknown heroes are reported and skipped.
    static HeroContentLoadResult LoadAll(const std::filesystem::path& heroDirectory);

    /// Parses one hero file's text; `fileName` names it in the error line and decides which hero
    /// the file must describe ("Ashmo.json" must hold Ashmo).
    static std::optional<HeroAssetContent> Parse(std::string_view text, std::string_view fileName,
                                                 std::string* error);
    /// Reads and parses one file.
    static std::optional<HeroAssetContent> LoadFile(const std::filesystem::path& file,
                                                    std::string* error);

    /// Every playable hero, in PlayerType order.
    static std::vector<sg::PlayerType> PlayableHeroes();
};

}  // namespace sg
