// The abilities as the program builds them: every hero's own ability template, and the ability
// button of a new player's run on the real content.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <typeinfo>

#include "app/Options.h"
#include "app/Platform.h"
#include "app/TempDir.h"
#include "authoring/AbilityTemplates.h"
#include "core/ObjectTemplateCatalog.h"
#include "data/HeroContentLoader.h"
#include "platform/engine/World.h"
#include "platform/render/RenderBackends.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "units/abilities/AbilityActivator.h"
#include "units/abilities/AbilityTimeRemaining.h"
#include "units/abilities/AshmoAbility.h"
#include "units/abilities/DocMushbrownAbility.h"
#include "units/abilities/FedyaKrykovAbility.h"
#include "units/abilities/MushemboAbility.h"
#include "units/abilities/MushlilooAbility.h"
#include "units/abilities/MushmandoAbililty.h"
#include "units/abilities/MushmaskAbility.h"
#include "units/abilities/MushmenatorT1000Ability.h"
#include "units/abilities/MushnibalAbility.h"
#include "units/abilities/MushpredatorAbility.h"
#include "units/abilities/PoisonAbility.h"
#include "units/abilities/TonyMushmanoAbility.h"
#include "units/hero/Hero.h"
#include "units/hero/HeroCombat.h"

namespace sg::authoring {
namespace {

TEST(AbilityTemplatesTest, EveryHeroCarriesItsOwnAbilityWithSaneNumbers) {
    const std::map<std::string, const std::type_info*> classes = {
        {"Ashmo", &typeid(AshmoAbility)},
        {"Mushembo", &typeid(MushemboAbility)},
        {"Mushmando", &typeid(MushmandoAbililty)},
        {"MushmenatorT800", &typeid(MushmenatorT800Ability)},
        {"MushmenatorT1000", &typeid(MushmenatorT1000Ability)},
        {"FedyaKrukov", &typeid(FedyaKrykovAbility)},
        {"Mushpredator", &typeid(MushpredatorAbility)},
        {"DocMushbrown", &typeid(DocMushbrownAbility)},
        {"TonyMushmano", &typeid(TonyMushmanoAbility)},
        {"Mushmask", &typeid(MushmaskAbility)},
        {"Mushnibal", &typeid(MushnibalAbility)},
        {"Mushliloo", &typeid(MushlilooAbility)},
        {"Mushriple", &typeid(PoisonAbility)},
    };
    ObjectTemplateCatalog catalog;
    RegisterAbilityTemplates(catalog);
    for (const auto& name : AbilityTemplateNames()) EXPECT_TRUE(catalog.Has(name)) << name;
    for (const auto& name : AbilityProjectileTemplateNames())
        EXPECT_TRUE(catalog.Has(name)) << name;

    const HeroContentLoadResult heroes =
        HeroContentLoader::LoadAll(std::filesystem::path(SG_CONTENT_DIR) / "heroes");
    ASSERT_EQ(heroes.heroes.size(), classes.size());
    platform::World world;
    for (const auto& hero : heroes.heroes) {
        const std::string name(hero->TypeName());
        SCOPED_TRACE(name);
        const platform::ObjectTemplate* tmpl = catalog.Find(hero->AbilityTemplate());
        ASSERT_NE(tmpl, nullptr) << hero->AbilityTemplate();
        auto& object = world.Instantiate(*tmpl);
        auto* ability = object.GetComponent<Ability>();
        ASSERT_NE(ability, nullptr);
        EXPECT_EQ(typeid(*ability), *classes.at(name));
        EXPECT_GE(ability->Duration(), 4.f) << "long enough to feel";
        EXPECT_LE(ability->Duration(), 12.f) << "not endless";
        EXPECT_GE(ability->CooldownBasicCount(), 10);
        EXPECT_LE(ability->CooldownBasicCount(), 30);
        EXPECT_NE(ability->AbilityType(), AbilityType::None);
        // Areas, glows and shields wait switched off (or, Mushnibal's glow, unseen) until the
        // ability starts.
        for (auto* child : object.GetTransform().Children()) {
            auto* picture = child->GetComponent<platform::SpriteRenderer>();
            EXPECT_TRUE(!child->ActiveSelf() || (picture && picture->GetColor().a == 0))
                << child->Name();
        }
    }
}

class AbilityRunTest : public ::testing::Test {
protected:
    void Start() {
        options.headless = true;
        options.dataDir = data.Path().string();
        options.scene = "game";
        app::PlatformDevices devices;
        devices.render = device.get();
        std::string error;
        game = app::Platform::Create(options, std::move(devices), error);
        ASSERT_NE(game, nullptr) << error;
        game->Start();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) game->GetWorld().Step(1.f / 60.f);
    }

    app::test::TempDir data;
    app::Options options;
    std::unique_ptr<platform::IRenderDevice> device = platform::CreateNullRenderDevice(1920, 1080);
    std::unique_ptr<app::Platform> game;
};

TEST_F(AbilityRunTest, ANewPlayerFiresAshmosAbilityFromItsButtonAndWatchesItRecharge) {
    Start();
    Frames(3);
    auto buttons = game->GetWorld().FindComponents<AbilityActivator>();
    ASSERT_EQ(buttons.size(), 1u) << "the main slot only: no talent yet";
    AbilityActivator* button = buttons.front();
    EXPECT_EQ(button->Object().Name(), "Ability Activator Button - AshmoAbility");
    Ability* ability = button->CurrentAbility();
    ASSERT_NE(ability, nullptr);
    EXPECT_TRUE(ability->IsReady());
    EXPECT_NE(ability->AbilitySprite(), nullptr) << "the icon is drawn";
    auto panels = game->GetWorld().FindComponents<AbilityTimeRemaining>();
    ASSERT_EQ(panels.size(), 1u);

    button->Object().GetComponent<platform::Button>()->OnSubmit();
    EXPECT_TRUE(ability->IsActive());
    ASSERT_NE(button->CooldownObject(), nullptr);
    EXPECT_TRUE(button->CooldownObject()->ActiveSelf()) << "the overlay fills while active";
    EXPECT_TRUE(panels.front()->Object().Find("Panel")->ActiveSelf());

    Frames(static_cast<int>(ability->Duration() * 60) + 10);
    EXPECT_FALSE(ability->IsActive());
    EXPECT_FALSE(panels.front()->Object().Find("Panel")->ActiveSelf());
    auto* count = button->Object().GetComponentInChildren<platform::Text>(true);
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->GetText(), std::to_string(ability->CooldownBasicCount()));
    button->Object().GetComponent<platform::Button>()->OnSubmit();
    EXPECT_FALSE(ability->IsActive()) << "a recharging ability does not fire";
}

}  // namespace
}  // namespace sg::authoring
