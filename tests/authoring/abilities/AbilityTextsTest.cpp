// Every ability and influence effect the game ships can be read in every language it speaks.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "authoring/AbilityTemplates.h"
#include "core/ObjectTemplateCatalog.h"
#include "platform/engine/World.h"
#include "platform/services/LocalizationPackage.h"
#include "units/abilities/Ability.h"
#include "units/abilities/InfluenceEffect.h"
#include "units/abilities/InfluenceEffectLoader.h"

namespace sg::authoring {
namespace {

// Gathers the translation names that ability and influence effect templates ask for, then looks
// each one up in each of these languages. The names are read from components, so every template is
// first instantiated in a world. Abilities add one name each, effects a title and a description.
// Each name is kept beside its asker, so a failed lookup says who wanted the text and in which
// language.
const std::vector<std::string> kLanguages = {"English", "Russian", "Chinese", "Spanish"};

TEST(AbilityTextsTest, EveryAbilityAndEffectHasItsTextsInAllFourLanguages) {
    const std::filesystem::path content = SG_CONTENT_DIR;
    platform::LocalizationPackage texts;
    EXPECT_TRUE(texts.LoadDirectory(content / "translations", kLanguages).empty());

    // The translation names the ability buttons, the shop and the effect viewer ask for.
    std::vector<std::pair<std::string, std::string>> wanted;  // (asker, translation name)
    platform::World world;
    ObjectTemplateCatalog catalog;
    const AbilityContentLoadResult abilities =
        LoadAbilityContent(std::filesystem::path(SG_CONTENT_DIR));
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(abilities.errors.empty()) << abilities.errors.front();
    // Has to come before the loop, which dereferences what Find returns for each template name.
    RegisterAbilityTemplates(catalog, AbilityContentCatalog(abilities.abilities));
    for (const std::string& name : AbilityTemplateNames()) {
        auto* ability = world.Instantiate(*catalog.Find(name)).GetComponent<Ability>();
        ASSERT_NE(ability, nullptr) << name;
        wanted.emplace_back(name, ability->AbilityInfoTranslationName());
    }
    const InfluenceEffectLoadResult effects = InfluenceEffectLoader::LoadAll(content);
    EXPECT_TRUE(effects.errors.empty());
    // With no templates the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(effects.templates.empty());
    for (const platform::ObjectTemplate& tmpl : effects.templates) {
        auto* effect = world.Instantiate(tmpl).GetComponent<InfluenceEffect>();
        ASSERT_NE(effect, nullptr) << tmpl.Name();
        wanted.emplace_back(tmpl.Name(), effect->TitleTranslationName());
        wanted.emplace_back(tmpl.Name(), effect->DescriptionTranslationName());
    }

    for (const auto& [asker, key] : wanted) {
        // Reported apart from the lookups, because an empty name is a fault of the asker and not
        // of the translations.
        EXPECT_FALSE(key.empty()) << asker << " names no text";
        for (const std::string& language : kLanguages)
            EXPECT_TRUE(texts.HasText(language, key)) << asker << ": " << key << " in " << language;
    }
}

}  // namespace
}  // namespace sg::authoring
