// Reads and checks the influence-effect content files.
#include "units/abilities/InfluenceEffectLoader.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/ObjectTemplateCatalog.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/PlatformLog.h"
#include "platform/storage/ContentReader.h"
#include "units/abilities/MultiplierInfluenceEffect.h"
#include "units/abilities/PeriodicInfluenceEffect.h"
#include "units/abilities/SimpleInfluenceEffect.h"

namespace sg {

namespace {

using platform::ContentReader;
using platform::Optional;
using platform::Required;

// Turns effect files into object templates, keeping the reason for each file it refuses. LoadInto
// runs LoadAll, which reads the files one by one and passes their text to Parse; Parse has the
// content reader call Build, which picks the settings struct by `kind` and hands it to
// EffectTemplate. The result is the only state carried from file to file, so a refused file costs
// just its own template. No effect component is created here: that waits until a template's setup
// function runs on an object.
InfluenceEffectPresentation ReadPresentation(const ContentReader& r) {
    InfluenceEffectPresentation p;
    r.Text("sprite", p.sprite, Optional);
    r.Text("audioClip", p.audioClip, Optional);
    r.Text("outputMixerGroup", p.outputMixerGroup, Optional);
    r.Text("shaderEffect", p.shaderEffect, Optional);
    r.Text("abilityTemplate", p.abilityTemplate, Optional);
    return p;
}

/// isHaveDuration and effectDuration, checked together.
void ReadDuration(const ContentReader& r, bool& isHaveDuration, float& effectDuration) {
    // The flag has to be read first, because it decides whether a missing effectDuration is a
    // problem.
    r.Flag("isHaveDuration", isHaveDuration);
    r.Number("effectDuration", effectDuration, isHaveDuration ? Required : Optional,
             platform::AtLeast(0));
    // The range above lets 0 through, which suits an effect without duration. With isHaveDuration
    // true, a duration of 0 passes that range and is caught here.
    if (isHaveDuration && !(effectDuration > 0))
        r.Problem("effectDuration", "must be above 0 when isHaveDuration is true");
}

/// The template of one effect file: an object named after the file carrying the effect of
/// family `Effect` set up with `settings`.
template <class Effect>
platform::ObjectTemplate EffectTemplate(const std::string& templateName, const std::string& name,
                                        const typename Effect::Settings& settings,
                                        const InfluenceEffectPresentation& presentation) {
    // The captures are copies because the template keeps this function and runs it after Build has
    // returned, when the locals behind these references are gone.
    return platform::ObjectTemplate(templateName,
                                    [name, settings, presentation](platform::SceneObject& root) {
                                        root.SetName(name);
                                        auto& effect = root.AddComponent<Effect>();
                                        effect.Setup(settings);
                                        effect.SetPresentation(presentation);
                                    });
}

// Problem records a complaint and does not leave the function, so a branch can report a bad value
// and still return a template. The file is then refused by the reader that called Build, not by
// the return value; a new check only needs to call Problem.
std::optional<platform::ObjectTemplate> Build(const ContentReader& r, const std::string& name) {
    // The three families share one list: a field of another family is read by none of them,
    // which the family checks below do not need to tell apart from a typo.
    r.Known({"kind", "sprite", "audioClip", "outputMixerGroup", "shaderEffect", "abilityTemplate",
             "effectType", "effectTitleTranslationName", "effectDescriptionTranslationName",
             "effectValue", "isHaveDuration", "effectDuration", "frequencyValue", "multiplierType",
             "multiplierTitleTranslationName", "multiplierDescriptionTranslationName",
             "multiplierValue"});
    std::string kind;
    r.Text("kind", kind);
    const InfluenceEffectPresentation presentation = ReadPresentation(r);
    const std::string templateName = std::string(InfluenceEffectLoader::TEMPLATE_PREFIX) + name;

    // The comparison is case-sensitive: "simple" matches no branch and ends at the problem on the
    // last lines.
    if (kind == "Simple") {
        SimpleInfluenceEffect::Settings s;
        r.Enum("effectType", s.effectType, ParseSimpleInfluenceEffectType);
        r.Text("effectTitleTranslationName", s.effectTitleTranslationName);
        r.Text("effectDescriptionTranslationName", s.effectDescriptionTranslationName);
        r.Number("effectValue", s.effectValue);
        ReadDuration(r, s.isHaveDuration, s.effectDuration);
        using T = SimpleInfluenceEffectType;
        // Only these two types are held to a value of 0 or more; a negative value of another
        // Simple type passes this check.
        if ((s.effectType == T::TakeDamage || s.effectType == T::Explosion) && s.effectValue < 0)
            r.Problem("effectValue", "a negative hit would heal");
        // Exactly 100 is accepted, 101 is refused. The limit is for this type alone, so a
        // TakeDamage of 250 is fine.
        if (s.effectType == T::EnemyMovementChange && s.effectValue > 100)
            r.Problem("effectValue", "a slow-down above 100 % would turn the mob round");
        if (s.effectType == T::Explosion && !s.isHaveDuration)
            r.Problem("isHaveDuration", "an explosion without duration never leaves the mob");
        return EffectTemplate<SimpleInfluenceEffect>(templateName, name, s, presentation);
    }
    if (kind == "Periodic") {
        PeriodicInfluenceEffect::Settings s;
        r.Enum("effectType", s.effectType, ParsePeriodicInfluenceEffectType);
        r.Text("effectTitleTranslationName", s.effectTitleTranslationName);
        r.Text("effectDescriptionTranslationName", s.effectDescriptionTranslationName);
        r.Number("effectValue", s.effectValue);
        ReadDuration(r, s.isHaveDuration, s.effectDuration);
        // Unlike a duration, the period may not be 0, whether or not the effect has a duration.
        r.Number("frequencyValue", s.frequencyValue, platform::Above(0));
        // Applies whatever the effectType, where the Simple family checks its sign by type.
        if (s.effectValue < 0) r.Problem("effectValue", "a negative poison would heal");
        return EffectTemplate<PeriodicInfluenceEffect>(templateName, name, s, presentation);
    }
    if (kind == "Multiplier") {
        MultiplierInfluenceEffect::Settings s;
        r.Enum("multiplierType", s.multiplierType, ParseMultiplierType);
        r.Text("multiplierTitleTranslationName", s.multiplierTitleTranslationName);
        r.Text("multiplierDescriptionTranslationName", s.multiplierDescriptionTranslationName);
        // Stored as the authored percent and not range-checked, so a debuff may be negative. The
        // effect divides by 100 itself: 50 stays 50 here and becomes 0.5 in MultiplierValue();
        // scaling it here as well would shrink it twice.
        r.Number("multiplierValue", s.multiplierValue);
        ReadDuration(r, s.isHaveDuration, s.effectDuration);
        return EffectTemplate<MultiplierInfluenceEffect>(templateName, name, s, presentation);
    }
    r.Problem("kind", fmt::format("\"{}\" is neither Simple, Periodic nor Multiplier", kind));
    return {};
}

}  // namespace

std::optional<platform::ObjectTemplate> InfluenceEffectLoader::Parse(std::string_view text,
                                                                     std::string_view fileName,
                                                                     std::string* error) {
    // Directory and extension are dropped for the name, while error lines keep `fileName` as
    // given: "content/effects/SpiderVenom.json" gives the object "SpiderVenom" and the template
    // "effects/SpiderVenom".
    const std::string name = std::filesystem::path(fileName).stem().string();
    return platform::ReadContentDocument(text, std::string(fileName), error,
                                         [&](const ContentReader& r) { return Build(r, name); });
}

InfluenceEffectLoadResult InfluenceEffectLoader::LoadAll(
    const std::filesystem::path& contentDirectory) {
    InfluenceEffectLoadResult result;
    const std::filesystem::path folder = contentDirectory / "effects";
    if (!std::filesystem::is_directory(folder))
        result.errors.push_back(fmt::format("{}: (folder): missing", folder.string()));
    for (const auto& file : platform::ContentJsonFiles(folder)) {
        platform::ContentProblems problems(file.string());
        const auto text = platform::ReadContentFile(file, platform::FileKind::Content, problems);
        if (!text) {
            // Takes the first recorded line only, and relies on a failed read having left at least
            // one in `problems`.
            result.errors.push_back(problems.Lines().front());
            continue;
        }
        std::string error;
        if (auto tmpl = Parse(*text, file.string(), &error))
            result.templates.push_back(std::move(*tmpl));
        else
            result.errors.push_back(std::move(error));
    }
    // Logged once, after the loop, so folder, read and parse errors all pass through here and
    // LoadInto need not log them again.
    for (const auto& error : result.errors) platform::PlatformLog::Error(error);
    return result;
}

InfluenceEffectLoadResult InfluenceEffectLoader::LoadInto(
    const std::filesystem::path& contentDirectory, ObjectTemplateCatalog& catalog) {
    InfluenceEffectLoadResult result = LoadAll(contentDirectory);
    // Registers from a const reference, so the returned result still holds the templates.
    for (const auto& tmpl : result.templates) catalog.Register(tmpl);
    return result;
}

}  // namespace sg
