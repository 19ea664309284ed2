// Reads and checks the influence-effect content files (content/effects) and turns each into an
// object template.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ObjectTemplate.h"

namespace sg {

class ObjectTemplateCatalog;

/// One file per effect template, content/effects/<Name>.json; the template is named
/// "effects/<Name>" (the name mob actions and abilities use) and its object "<Name>" (the name in
/// log lines). Members are the effect's fields without the underscore:
///
///     kind: "Simple", "Periodic" or "Multiplier"
///     Simple:     effectType (SimpleInfluenceEffectType), effectTitleTranslationName,
///                 effectDescriptionTranslationName, effectValue, isHaveDuration, effectDuration
///     Periodic:   the same with a PeriodicInfluenceEffectType, and frequencyValue (seconds)
///     Multiplier: multiplierType, multiplierTitleTranslationName,
///                 multiplierDescriptionTranslationName, multiplierValue (percent),
///                 isHaveDuration, effectDuration
///     optional:   sprite, audioClip, outputMixerGroup, shaderEffect, abilityTemplate (names)
///
/// effectDuration may be left out when isHaveDuration is false. Besides wrong or missing
/// members a file is refused when its duration is not above 0 while isHaveDuration is true, a
/// duration is negative, a period is not above 0, a hit, explosion or poison is negative (it
/// would heal), a slow-down is above 100 % (the mob would turn round), or an explosion has no
/// duration (its copy would never leave the mob).
///
/// Every problem is one line "<file>: <field>: <problem>"; a refused file is left out and the
/// others load all the same. Nothing throws.
struct InfluenceEffectLoadResult {
    std::vector<platform::ObjectTemplate> templates;  // in file-name order
    std::vector<std::string> errors;
};

class InfluenceEffectLoader {
public:
    static constexpr std::string_view TEMPLATE_PREFIX = "effects/";

    /// Loads <contentDirectory>/effects/*.json; the errors also go to the platform error log.
    static InfluenceEffectLoadResult LoadAll(const std::filesystem::path& contentDirectory);
    /// LoadAll, with every template registered in `catalog`.
    static InfluenceEffectLoadResult LoadInto(const std::filesystem::path& contentDirectory,
                                              ObjectTemplateCatalog& catalog);
    /// Parses one file's text; `fileName` ("SpiderVenom.json") names the error line and the
    /// template. Fills `error` and returns nothing when refused.
    static std::optional<platform::ObjectTemplate> Parse(std::string_view text,
                                                         std::string_view fileName,
                                                         std::string* error);
};

}  // namespace sg
