// The ability files: the shipped ones load clean and reach the templates, and a bad file is
// refused in one line naming the file, the field and the problem.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/TempDir.h"
#include "authoring/AbilityTemplates.h"
#include "core/ObjectTemplateCatalog.h"
#include "platform/engine/World.h"
#include "platform/render/Material.h"
#include "units/abilities/PoisonAbility.h"

namespace sg::authoring {
namespace {

const std::filesystem::path kContent = SG_CONTENT_DIR;

TEST(AbilityContentTest, EveryTemplateHasItsFileAndTheFileDecidesTheNumbers) {
    const AbilityContentLoadResult loaded = LoadAbilityContent(kContent);
    EXPECT_TRUE(loaded.errors.empty()) << loaded.errors.front();
    EXPECT_EQ(loaded.abilities.size(), AbilityTemplateNames().size());

    // A file's numbers reach the ability the template builds.
    app::test::TempDir dir;
    std::filesystem::copy(kContent / "abilities", dir.Path() / "abilities");
    const auto file = dir.Path() / "abilities" / "MushripleAbility.json";
    nlohmann::json json = nlohmann::json::parse(std::ifstream(file));
    json["duration"] = 3.5;
    json["cooldownRemaining"] = 7;
    json["poisonAreaScale"] = 2.5;
    json["look"]["screenTint"] = "#102030";
    std::ofstream(file) << json.dump();

    const AbilityContentLoadResult changed = LoadAbilityContent(dir.Path());
    ASSERT_TRUE(changed.errors.empty()) << changed.errors.front();
    ObjectTemplateCatalog catalog;
    RegisterAbilityTemplates(catalog, AbilityContentCatalog(changed.abilities));
    platform::World world;
    auto* ability = world.Instantiate(*catalog.Find("abilities/MushripleAbility"))
                        .GetComponent<PoisonAbility>();
    ASSERT_NE(ability, nullptr);
    world.Step(1.f / 60);
    EXPECT_EQ(ability->Duration(), 3.5f);
    EXPECT_EQ(ability->CooldownBasicCount(), 7);
    EXPECT_EQ(ability->PoisonAreaScale(), 2.5f);
    ASSERT_NE(ability->OverlayFilterMaterial(), nullptr);
    EXPECT_EQ(ability->OverlayFilterMaterial()->tint, platform::Color::Hex(0x102030));
}

TEST(AbilityContentTest, ABadFileIsRefusedInOneLineAndTheOthersStillLoad) {
    struct Case {
        const char* file;
        const char* member;  // set to `value`, or removed when `value` is null
        nlohmann::json value;
        const char* line;
    };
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
        std::filesystem::copy(kContent / "abilities", dir.Path() / "abilities");
        const auto file = dir.Path() / "abilities" / c.file;
        nlohmann::json json = nlohmann::json::parse(std::ifstream(file));
        if (c.value.is_null())
            json.erase(c.member);
        else
            json[c.member] = c.value;
        std::ofstream(file) << json.dump();

        const AbilityContentLoadResult loaded = LoadAbilityContent(dir.Path());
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
    ASSERT_EQ(loaded.errors.size(), 3u);
    const std::string at = folder.string() + "/";
    EXPECT_TRUE(loaded.errors[0].starts_with(at + "BigGuyAbility.json: (file): not valid JSON"))
        << loaded.errors[0];
    EXPECT_EQ(loaded.errors[1],
              at + "SneezeAbility.json: (file): no ability template of this name");
    EXPECT_EQ(loaded.errors[2], at + "RageAbility.json: (file): missing");

    // A refused ability has no template; the rest are registered.
    ObjectTemplateCatalog catalog;
    RegisterAbilityTemplates(catalog, AbilityContentCatalog(loaded.abilities));
    EXPECT_FALSE(catalog.Has("abilities/RageAbility"));
    EXPECT_FALSE(catalog.Has("abilities/BigGuyAbility"));
    EXPECT_TRUE(catalog.Has("abilities/AshmoAbility"));

    const AbilityContentLoadResult none = LoadAbilityContent(dir.Path() / "nowhere");
    EXPECT_TRUE(none.abilities.empty());
    EXPECT_TRUE(none.errors.front().ends_with("abilities: (folder): missing"));
}

}  // namespace
}  // namespace sg::authoring
