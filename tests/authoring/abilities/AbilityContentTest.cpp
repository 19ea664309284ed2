// The ability files: the shipped ones load clean and reach the templates, and a bad file is
// refused in one line naming the file, the field and the problem.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/TempDir.h"
#include "authoring/AbilityTemplates.h"
#include "core/ObjectTemplateCatalog.h"
#include "platform/engine/World.h"
#include "platform/render/Material.h"
#include "platform/services/LocalizationPackage.h"
#include "units/abilities/PoisonAbility.h"

namespace sg::authoring {
namespace {

// Runs the ability loader over the shipped content folder, or over an edited copy of it, and
// checks what loads and what is refused. Each load returns the abilities that passed together with
// the error lines. The abilities then go through an AbilityContentCatalog into
// RegisterAbilityTemplates, which lets a world build them, or hand their descriptionValues to the
// localization package, which puts the numbers into the translated texts. Edits are made in a
// temporary folder, so the shipped files stay as they are and no test sees the changes of another.
const std::filesystem::path kContent = SG_CONTENT_DIR;

// Loads the shipped files, then a copy with one file changed, and follows the changed values up to
// the component a world builds. The front() in the message is evaluated only when the check before
// it fails, so it is not called on an empty list.
TEST(AbilityContentTest, EveryTemplateHasItsFileAndTheFileDecidesTheNumbers) {
    const AbilityContentLoadResult loaded = LoadAbilityContent(kContent);
    EXPECT_TRUE(loaded.errors.empty()) << loaded.errors.front();
    EXPECT_EQ(loaded.abilities.size(), AbilityTemplateNames().size());

    // A file's numbers reach the ability the template builds.
    app::test::TempDir dir;
    // With default options the copy creates the target and takes the files of the folder itself,
    // without the contents of subfolders.
    std::filesystem::copy(kContent / "abilities", dir.Path() / "abilities");
    const auto file = dir.Path() / "abilities" / "MushripleAbility.json";
    // The reading stream is a temporary that closes at the end of this statement, before the same
    // path is opened for writing, which truncates it.
    nlohmann::json json = nlohmann::json::parse(std::ifstream(file));
    // 3.5 and 2.5 have exact binary forms, so the way from JSON to float loses nothing and the
    // plain EXPECT_EQ below can hold.
    json["duration"] = 3.5;
    json["cooldownRemaining"] = 7;
    json["poisonAreaScale"] = 2.5;
    json["look"]["screenTint"] = "#102030";
    // The temporary stream is flushed and closed at the semicolon. A named stream still open here
    // could leave the loader with a partly written file.
    std::ofstream(file) << json.dump();

    const AbilityContentLoadResult changed = LoadAbilityContent(dir.Path());
    ASSERT_TRUE(changed.errors.empty()) << changed.errors.front();
    ObjectTemplateCatalog catalog;
    RegisterAbilityTemplates(catalog, AbilityContentCatalog(changed.abilities));
    platform::World world;
    auto* ability = world.Instantiate(*catalog.Find("abilities/MushripleAbility"))
                        .GetComponent<PoisonAbility>();
    ASSERT_NE(ability, nullptr);
    // The getters are read after a frame has run, so the check covers the ability in a running
    // world and not just its values at construction.
    world.Step(1.f / 60);
    EXPECT_EQ(ability->Duration(), 3.5f);
    EXPECT_EQ(ability->CooldownBasicCount(), 7);
    EXPECT_EQ(ability->PoisonAreaScale(), 2.5f);
    ASSERT_NE(ability->OverlayFilterMaterial(), nullptr);
    EXPECT_EQ(ability->OverlayFilterMaterial()->tint, platform::Color::Hex(0x102030));
}

// The descriptions take their numbers from the ability files: every placeholder of every
// description is filled in every language, the shop shows today's wording, and a changed number
// changes the text with the right word forms.
TEST(AbilityContentTest, DescriptionsShowTheNumbersOfTheirFilesInEveryLanguage) {
    const std::vector<std::string> languages = {"English", "Russian", "Chinese", "Spanish"};
    platform::LocalizationPackage package;
    ASSERT_TRUE(package.LoadDirectory(kContent / "translations", languages).empty());
    const AbilityContentLoadResult loaded = LoadAbilityContent(kContent);
    ASSERT_TRUE(loaded.errors.empty());
    // Each call switches the package's current language and leaves it switched, so calls may come
    // in any order, but a GetText outside this helper would use the language of the last call.
    auto describe = [&](const AbilityContent& a, const std::string& language) {
        EXPECT_TRUE(package.SetCurrentLanguage(language));
        return package.GetText(a.settings.abilityInfoTranslationName, a.descriptionValues);
    };
    // The reference points into loaded.abilities and is good as long as that list is unchanged. An
    // unknown name throws, since there is no element to refer to.
    auto find = [&](std::string_view name) -> const AbilityContent& {
        for (const auto& a : loaded.abilities)
            if (a.name == name) return a;
        throw std::runtime_error("no ability " + std::string(name));
    };
    for (const auto& ability : loaded.abilities)
        for (const auto& language : languages) {
            const std::string text = describe(ability, language);
            // A placeholder that got no value would leave its opening brace in the text.
            EXPECT_EQ(text.find('{'), std::string::npos)
                << ability.name << " " << language << ": " << text;
            // The brace search says nothing about whether the text exists in this very language,
            // so the key is looked up there separately.
            EXPECT_TRUE(package.HasText(language, ability.settings.abilityInfoTranslationName));
        }

    const std::pair<const char*, const char*> today[] = {
        {"English", "For 8 seconds every mob you slay heals you by half a heart."},
        {"Russian", "8 секунд каждый сражённый враг восстанавливает тебе половину сердца."},
        {"Chinese", "8秒内，每消灭一个敌人恢复半颗心。"},
        {"Spanish", "Durante 8 segundos, cada enemigo que abatas te cura medio corazón."},
    };
    for (const auto& [language, text] : today)
        EXPECT_EQ(describe(find("AshmoAbility"), language), text);
    // The three texts below cover other forms: a second number in one sentence, the decimal comma
    // of Spanish (1,25 and 5,2), and a heal at once with no duration.
    EXPECT_EQ(describe(find("MushripleAbility"), "Russian"),
              "Вокруг тебя 8 секунд пульсирует кислотная лужа; каждый задетый враг получает 4 "
              "урона каждые полсекунды.");
    EXPECT_EQ(describe(find("MushmandoAbility"), "Spanish"),
              "Lanza una granada al instante y otra cada 1,25 segundos durante 5,2 segundos; cada "
              "explosión golpea a todos los enemigos con 30 de daño.");
    EXPECT_EQ(describe(find("MushmaskAbility"), "English"), "Heals two hearts at once.");

    // A designer's change of the file reaches the text.
    AbilityContent ashmo = find("AshmoAbility");
    // Only the values of this copy change; the loader does not run again. Going from 8 to 1 must
    // turn "seconds" into "second" and "секунд" into "секунду", and going to 3 must turn "half a
    // heart" into "3 hearts" and "половину сердца" into "3 сердца".
    ashmo.descriptionValues["duration"] = 1;
    ashmo.descriptionValues["healValue"] = 3;
    EXPECT_EQ(describe(ashmo, "English"), "For 1 second every mob you slay heals you by 3 hearts.");
    EXPECT_EQ(describe(ashmo, "Russian"),
              "1 секунду каждый сражённый враг восстанавливает тебе 3 сердца.");
    EXPECT_EQ(describe(ashmo, "Spanish"),
              "Durante 1 segundo, cada enemigo que abatas te cura 3 corazones.");
    EXPECT_EQ(describe(ashmo, "Chinese"), "1秒内，每消灭一个敌人恢复3颗心。");
}

// Spoils one member of one file per case and expects exactly one error line, with every other
// ability still loaded.
TEST(AbilityContentTest, ABadFileIsRefusedInOneLineAndTheOthersStillLoad) {
    struct Case {
        const char* file;
        const char* member;  // set to `value`, or removed when `value` is null
        nlohmann::json value;
        const char* line;
    };
    // A value replaces the whole member, so a nested object has to be complete except for its one
    // fault. The "gold" case, for example, still lists stoneSkin, screenTint and tintsMobs,
    // because a field left out could add a line of its own.
    const std::vector<Case> cases = {
        {"AshmoAbility.json", "healVaule", 1, "AshmoAbility.json: healVaule: unknown field"},
        {"AshmoAbility.json", "healValue", nullptr, "AshmoAbility.json: healValue: missing"},
        {"AshmoAbility.json", "healValue", -1, "AshmoAbility.json: healValue: must be at least 0"},
        {"AshmoAbility.json", "duration", "long",
         "AshmoAbility.json: duration: wrong type: expected a number, found string"},
        {"AshmoAbility.json", "cooldownRemaining", 0,
         "AshmoAbility.json: cooldownRemaining: must be at least 1"},
        {"AshmoAbility.json", "abilityType", "Sneeze",
         "AshmoAbility.json: abilityType: unknown name \"Sneeze\""},
        {"AshmoAbility.json",
         "look",
         {{"overlay", "gold"},
          {"stoneSkin", false},
          {"screenTint", "#000000"},
          {"tintsMobs", false}},
         "AshmoAbility.json: look.overlay: \"gold\" is not a #rrggbb colour"},
        {"AshmoAbility.json",
         "abilityEffects",
         {{"sprites", nlohmann::json::array()}, {"size", 1}},
         "AshmoAbility.json: abilityEffects.sprites: needs at least 1 entry"},
        {"MagicShieldAbility.json",
         "look",
         {{"overlay", "#9aa0a8"},
          {"stoneSkin", true},
          {"screenTint", "#8ab0e0"},
          {"tintsMobs", false},
          {"overlayAlpha", 0.5},
          {"fadeSeconds", 0.4},
          {"glowPulse", {{"low", 1}, {"high", 2}, {"period", 1}}}},
         "MagicShieldAbility.json: look.glowPulse: a stone skin does not pulse"},
        {"MushmandoAbility.json", "explosionDelay", 0,
         "MushmandoAbility.json: explosionDelay: must be above 0"},
        {"FedyaKrukovAbility.json", "moveSpeedSlowValue", 120,
         "FedyaKrukovAbility.json: moveSpeedSlowValue: must be between 0 and 100"},
        {"FedyaKrukovAbility.json",
         "abilityCollider",
         {{"sprite", "abilities/area_thorns"}},
         "FedyaKrukovAbility.json: abilityCollider.radius: missing"},
        {"TonyMushmanoAbility.json", "abilityShootTemplate", "attacks/Banana",
         "TonyMushmanoAbility.json: abilityShootTemplate: \"attacks/Banana\" is no ability "
         "projectile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        app::test::TempDir dir;
        // A fresh copy for each case keeps the fault of one case out of the next.
        std::filesystem::copy(kContent / "abilities", dir.Path() / "abilities");
        const auto file = dir.Path() / "abilities" / c.file;
        nlohmann::json json = nlohmann::json::parse(std::ifstream(file));
        // Null is the sign for removal, so this table cannot express a member that is present with
        // the value null.
        if (c.value.is_null())
            json.erase(c.member);
        else
            json[c.member] = c.value;
        std::ofstream(file) << json.dump();

        const AbilityContentLoadResult loaded = LoadAbilityContent(dir.Path());
        // The whole list is compared, so a second complaint about the same fault fails the case as
        // much as a wrong text does.
        EXPECT_EQ(loaded.errors,
                  std::vector<std::string>{(dir.Path() / "abilities").string() + "/" + c.line});
        EXPECT_EQ(loaded.abilities.size(), AbilityTemplateNames().size() - 1);
    }
}

TEST(AbilityContentTest, MissingFilesStrayFilesAndBrokenJsonAreEachOneLine) {
    app::test::TempDir dir;
    std::filesystem::copy(kContent / "abilities", dir.Path() / "abilities");
    const auto folder = dir.Path() / "abilities";
    std::filesystem::remove(folder / "RageAbility.json");
    std::ofstream(folder / "SneezeAbility.json") << "{}";
    std::ofstream(folder / "BigGuyAbility.json") << "{\"abilityType\": ";
    const AbilityContentLoadResult loaded = LoadAbilityContent(dir.Path());
    // The order is part of the check: the files present come first, by name, and the absent one
    // last, although "Rage" sorts between "BigGuy" and "Sneeze". The fatal size check protects the
    // indexing below.
    ASSERT_EQ(loaded.errors.size(), 3u);
    const std::string at = folder.string() + "/";
    // Only the start is compared, which leaves the detail after "not valid JSON" free to change.
    EXPECT_TRUE(loaded.errors[0].starts_with(at + "BigGuyAbility.json: (file): not valid JSON"))
        << loaded.errors[0];
    // The stray file holds valid JSON with no fields, yet it gives this one line and none about
    // missing fields.
    EXPECT_EQ(loaded.errors[1],
              at + "SneezeAbility.json: (file): no ability template of this name");
    EXPECT_EQ(loaded.errors[2], at + "RageAbility.json: (file): missing");

    // A refused ability has no template; the rest are registered.
    ObjectTemplateCatalog catalog;
    RegisterAbilityTemplates(catalog, AbilityContentCatalog(loaded.abilities));
    EXPECT_FALSE(catalog.Has("abilities/RageAbility"));
    EXPECT_FALSE(catalog.Has("abilities/BigGuyAbility"));
    EXPECT_TRUE(catalog.Has("abilities/AshmoAbility"));

    // The loader adds "abilities" to the root it is given, so the line names that subfolder and
    // not "nowhere" itself.
    const AbilityContentLoadResult none = LoadAbilityContent(dir.Path() / "nowhere");
    EXPECT_TRUE(none.abilities.empty());
    EXPECT_TRUE(none.errors.front().ends_with("abilities: (folder): missing"));
}

}  // namespace
}  // namespace sg::authoring
