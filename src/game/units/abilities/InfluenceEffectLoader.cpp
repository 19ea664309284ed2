// Reads and checks the influence-effect content files.
#include "units/abilities/InfluenceEffectLoader.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/ObjectTemplateCatalog.h"
#include "data/ContentJsonReader.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/PlatformLog.h"
#include "units/abilities/MultiplierInfluenceEffect.h"
#include "units/abilities/PeriodicInfluenceEffect.h"
#include "units/abilities/SimpleInfluenceEffect.h"

namespace sg {

namespace {

InfluenceEffectPresentation ReadPresentation(const ContentJsonReader& r) {
    InfluenceEffectPresentation p;
    r.Text("sprite", p.sprite, false);
    r.Text("audioClip", p.audioClip, false);
    r.Text("outputMixerGroup", p.outputMixerGroup, false);
    r.Text("shaderEffect", p.shaderEffect, false);
    r.Text("abilityTemplate", p.abilityTemplate, false);
    return p;
}

/// isHaveDuration and effectDuration, checked together.
void ReadDuration(const ContentJsonReader& r, bool& isHaveDuration, float& effectDuration) {
    r.Flag("isHaveDuration", isHaveDuration);
    r.Number("effectDuration", effectDuration, isHaveDuration);
    if (effectDuration < 0) throw r.Refuse("effectDuration", "negative");
    if (isHaveDuration && !(effectDuration > 0))
        throw r.Refuse("effectDuration", "must be above 0 when isHaveDuration is true");
}

/// The template of one effect file: an object named after the file carrying the effect of
/// family `Effect` set up with `settings`.
template <class Effect>
platform::ObjectTemplate EffectTemplate(const std::string& templateName, const std::string& name,
                                        const typename Effect::Settings& settings,
                                        const InfluenceEffectPresentation& presentation) {
    return platform::ObjectTemplate(templateName,
                                    [name, settings, presentation](platform::SceneObject& root) {
                                        root.SetName(name);
                                        auto& effect = root.AddComponent<Effect>();
                                        effect.Setup(settings);
                                        effect.SetPresentation(presentation);
                                    });
}

platform::ObjectTemplate Build(const ContentJsonReader& r, const std::string& name) {
    std::string kind;
    r.Text("kind", kind);
    const InfluenceEffectPresentation presentation = ReadPresentation(r);
    const std::string templateName = std::string(InfluenceEffectLoader::TEMPLATE_PREFIX) + name;

    if (kind == "Simple") {
        SimpleInfluenceEffect::Settings s;
        r.Name("effectType", s.effectType, ParseSimpleInfluenceEffectType);
        r.Text("effectTitleTranslationName", s.effectTitleTranslationName);
        r.Text("effectDescriptionTranslationName", s.effectDescriptionTranslationName);
        r.Number("effectValue", s.effectValue);
        ReadDuration(r, s.isHaveDuration, s.effectDuration);
        using T = SimpleInfluenceEffectType;
        if ((s.effectType == T::TakeDamage || s.effectType == T::Explosion) && s.effectValue < 0)
            throw r.Refuse("effectValue", "a negative hit would heal");
        if (s.effectType == T::EnemyMovementChange && s.effectValue > 100)
            throw r.Refuse("effectValue", "a slow-down above 100 % would turn the mob round");
        if (s.effectType == T::Explosion && !s.isHaveDuration)
            throw r.Refuse("isHaveDuration", "an explosion without duration never leaves the mob");
        return EffectTemplate<SimpleInfluenceEffect>(templateName, name, s, presentation);
    }
    if (kind == "Periodic") {
        PeriodicInfluenceEffect::Settings s;
        r.Name("effectType", s.effectType, ParsePeriodicInfluenceEffectType);
        r.Text("effectTitleTranslationName", s.effectTitleTranslationName);
        r.Text("effectDescriptionTranslationName", s.effectDescriptionTranslationName);
        r.Number("effectValue", s.effectValue);
        ReadDuration(r, s.isHaveDuration, s.effectDuration);
        r.Number("frequencyValue", s.frequencyValue);
        if (!(s.frequencyValue > 0)) throw r.Refuse("frequencyValue", "must be above 0");
        if (s.effectValue < 0) throw r.Refuse("effectValue", "a negative poison would heal");
        return EffectTemplate<PeriodicInfluenceEffect>(templateName, name, s, presentation);
    }
    if (kind == "Multiplier") {
        MultiplierInfluenceEffect::Settings s;
        r.Name("multiplierType", s.multiplierType, ParseMultiplierType);
        r.Text("multiplierTitleTranslationName", s.multiplierTitleTranslationName);
        r.Text("multiplierDescriptionTranslationName", s.multiplierDescriptionTranslationName);
        r.Number("multiplierValue", s.multiplierValue);
        ReadDuration(r, s.isHaveDuration, s.effectDuration);
        return EffectTemplate<MultiplierInfluenceEffect>(templateName, name, s, presentation);
    }
    throw r.Refuse("kind", fmt::format("\"{}\" is neither Simple, Periodic nor Multiplier", kind));
}

}  // namespace

std::optional<platform::ObjectTemplate> InfluenceEffectLoader::Parse(std::string_view text,
                                                                     std::string_view fileName,
                                                                     std::string* error) {
    const std::string name = std::filesystem::path(fileName).stem().string();
    try {
        const nlohmann::json json = nlohmann::json::parse(text);
        if (!json.is_object())
            throw ContentRefusal{"(file)", fmt::format("wrong type: expected an object, found {}",
                                                       json.type_name())};
        return Build(ContentJsonReader(json, ""), name);
    } catch (const ContentRefusal& refusal) {
        if (error) *error = fmt::format("{}: {}: {}", fileName, refusal.field, refusal.problem);
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = fmt::format("{}: (file): not valid JSON: {}", fileName, e.what());
    }
    return std::nullopt;
}

InfluenceEffectLoadResult InfluenceEffectLoader::LoadAll(
    const std::filesystem::path& contentDirectory) {
    InfluenceEffectLoadResult result;
    const std::filesystem::path folder = contentDirectory / "effects";
    if (!std::filesystem::is_directory(folder))
        result.errors.push_back(fmt::format("{}: (folder): missing", folder.string()));
    for (const auto& file : ContentJsonFiles(folder)) {
        std::string text, problem;
        if (!ReadContentText(file, text, &problem)) {
            result.errors.push_back(
                fmt::format("{}: (file): {}", file.filename().string(), problem));
            continue;
        }
        std::string error;
        if (auto tmpl = Parse(text, file.filename().string(), &error))
            result.templates.push_back(std::move(*tmpl));
        else
            result.errors.push_back(std::move(error));
    }
    for (const auto& error : result.errors) platform::PlatformLog::Error(error);
    return result;
}

InfluenceEffectLoadResult InfluenceEffectLoader::LoadInto(
    const std::filesystem::path& contentDirectory, ObjectTemplateCatalog& catalog) {
    InfluenceEffectLoadResult result = LoadAll(contentDirectory);
    for (const auto& tmpl : result.templates) catalog.Register(tmpl);
    return result;
}

}  // namespace sg
