// The abilities as the program builds them: every hero's own ability template, and the ability
// button of a new player's run on the real content.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <typeinfo>

#include "app/TempDir.h"
#include "authoring/AbilityTemplates.h"
#include "authoring/SceneTestWorld.h"
#include "core/ObjectTemplateCatalog.h"
#include "data/HeroContentLoader.h"
#include "game_scene/EnemySpawner.h"
#include "game_scene/OverlayFilterHandler.h"
#include "platform/engine/World.h"
#include "platform/log/MemoryLogSink.h"
#include "platform/log/PlatformLog.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderBackends.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/SceneType.h"
#include "units/abilities/AbilityActivator.h"
#include "units/abilities/AbilityMobMark.h"
#include "units/abilities/AbilityTimeRemaining.h"
#include "units/abilities/AshmoAbility.h"
#include "units/abilities/DocMushbrownAbility.h"
#include "units/abilities/FedyaKrykovAbility.h"
#include "units/abilities/MushemboAbility.h"
#include "units/abilities/MushemboAbilityCollider.h"
#include "units/abilities/MushlilooAbility.h"
#include "units/abilities/MushmandoAbililty.h"
#include "units/abilities/MushmaskAbility.h"
#include "units/abilities/MushmenatorT1000Ability.h"
#include "units/abilities/MushnibalAbility.h"
#include "units/abilities/MushpredatorAbility.h"
#include "units/abilities/PoisonAbility.h"
#include "units/abilities/ShaderEffect.h"
#include "units/abilities/StoneSkinShaderEffect.h"
#include "units/abilities/TonyMushmanoAbility.h"
#include "units/enemy/Enemy.h"
#include "units/hero/Hero.h"
#include "units/hero/HeroCombat.h"
#include "units/hero/HeroRangeAttackColliderHandler.h"
#include "units/hero/HeroState.h"

namespace sg::authoring {
namespace {

// Builds abilities from the real content and checks them at two levels: as bare templates in an
// empty world, and inside the whole program run headless by SceneTestWorld. The program tests set
// their options, call Start, which reads them, and step some frames before they look up the hero,
// its abilities or the buttons. From there they fire an ability through its button or through
// HeroCombat and step frames by its own Duration, so most waits follow the content's numbers. Hero
// and EnemySpawner are reached through static instances, so what they return belongs to the run in
// progress.
TEST(AbilityTemplatesTest, EveryHeroCarriesItsOwnAbilityWithSaneNumbers) {
    // Maps a hero's TypeName to the exact class its ability must have. A new hero needs an entry:
    // the size check below stops the test without one, and at() throws on a name it does not hold.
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
    const AbilityContentLoadResult abilities =
        LoadAbilityContent(std::filesystem::path(SG_CONTENT_DIR));
    EXPECT_TRUE(abilities.errors.empty()) << abilities.errors.front();
    RegisterAbilityTemplates(catalog, AbilityContentCatalog(abilities.abilities));
    for (const auto& name : AbilityTemplateNames()) EXPECT_TRUE(catalog.Has(name)) << name;
    // The projectiles abilities shoot are registered by the same call as the abilities themselves.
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
        // typeid of the dereferenced pointer gives the dynamic class, so a subclass of the
        // expected ability fails too, which a dynamic_cast would let through.
        EXPECT_EQ(typeid(*ability), *classes.at(name));
        EXPECT_GE(ability->Duration(), 4.f) << "long enough to feel";
        EXPECT_LE(ability->Duration(), 12.f) << "not endless";
        EXPECT_GE(ability->CooldownBasicCount(), 10);
        EXPECT_LE(ability->CooldownBasicCount(), 30);
        EXPECT_NE(ability->AbilityType(), AbilityType::None);
        // Areas, glows and shields wait switched off (or, Mushnibal's glow, unseen) until the
        // ability starts.
        for (auto* child : object.GetTransform().Children()) {
            // Only direct children are looked at. An active child passes only with a sprite
            // renderer at alpha 0, so an active child without a picture fails.
            auto* picture = child->GetComponent<platform::SpriteRenderer>();
            EXPECT_TRUE(!child->ActiveSelf() || (picture && picture->GetColor().a == 0))
                << child->Name();
        }
    }
}

class AbilityRunTest : public test::SceneTestWorld {};

// Spoils one effect file so that reading it leaves a line in the log, then counts those lines over
// several runs of the scene.
TEST_F(AbilityRunTest, TheEffectFilesAreReadOnceWhateverTheNumberOfRuns) {
    app::test::TempDir content;
    std::filesystem::copy(SG_CONTENT_DIR, content.Path(), std::filesystem::copy_options::recursive);
    const auto calm = content.Path() / "effects" / "Calm.json";
    std::ifstream in(calm);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string kind = R"("kind": "Simple")";
    // Fatal, because replace() with npos as its position would throw.
    ASSERT_NE(text.find(kind), std::string::npos);
    text.replace(text.find(kind), kind.size(), R"("kind": "Sometimes")");
    std::ofstream(calm) << text;

    platform::MemoryLogSink log;
    // The sink has to be in place before Start, since the one expected report comes during
    // start-up.
    platform::ScopedLogSink scoped(log);
    options.contentDir = content.Path().string();
    Start();
    Frames(3);
    // With the scene Start opened, this makes three runs in all. A read for each run would give
    // more than the single report expected below.
    for (int run = 0; run < 2; ++run) {
        game->GetWorld().LoadScene(static_cast<int>(SceneType::Game));
        Frames(3);
    }
    int reports = 0;
    for (const std::string& line : log.Texts())
        reports += line.find("Calm.json") != std::string::npos;
    EXPECT_EQ(reports, 1) << "read at start-up, not again for each run";
    EXPECT_FALSE(game->Project().Templates().Has("effects/Calm"));
    EXPECT_TRUE(game->Project().Templates().Has("effects/Poison"))
        << "the good files are all there";
}

TEST_F(AbilityRunTest, ANewPlayerFiresAshmosAbilityFromItsButtonAndWatchesItRecharge) {
    // The data folder is new and no hero is set, so this is the run a first-time player gets,
    // minus the tutorial.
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

    // Submitting the button takes the player's path through the activator, where other tests call
    // HeroCombat directly.
    button->Object().GetComponent<platform::Button>()->OnSubmit();
    EXPECT_TRUE(ability->IsActive());
    ASSERT_NE(button->CooldownObject(), nullptr);
    EXPECT_TRUE(button->CooldownObject()->ActiveSelf()) << "the overlay fills while active";
    EXPECT_TRUE(panels.front()->Object().Find("Panel")->ActiveSelf());

    // Steps the full duration plus ten frames of margin; an ability of 8 seconds gives 8 * 60 + 10
    // = 490 frames.
    Frames(static_cast<int>(ability->Duration() * 60) + 10);
    EXPECT_FALSE(ability->IsActive());
    EXPECT_FALSE(panels.front()->Object().Find("Panel")->ActiveSelf());
    auto* count = button->Object().GetComponentInChildren<platform::Text>(true);
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->GetText(), std::to_string(ability->CooldownBasicCount()));
    // The second press comes while the count still shows the full cooldown, so it must change
    // nothing.
    button->Object().GetComponent<platform::Button>()->OnSubmit();
    EXPECT_FALSE(ability->IsActive()) << "a recharging ability does not fire";
}

/// The screen tint and the hero overlay of the run's ability, found in the running scene.
struct AbilityLook {
    // Both pointers are borrowed from the running scene and end with it. Either can stay null
    // after StartWith, and the alpha helpers below do not check, so a test asserts them first.
    OverlayFilterHandler* tint = nullptr;
    ShaderEffect* overlay = nullptr;
    float TintAlpha() const { return tint->Image()->GetColor().a; }
    // Reads the first renderer only; at() throws if the overlay has none.
    float OverlayAlpha() const { return overlay->SpriteRenderers().at(0)->GetColor().a; }
};

class AbilityLookTest : public AbilityRunTest {
protected:
    // Starts the program with the given hero and fills in the look. Returns null, with the look
    // untouched, when there is no hero or it holds no ability. The tint is set only if the scene
    // has exactly one handler, and the overlay stays null if the ability's effect is absent or is
    // no ShaderEffect.
    Ability* StartWith(const char* heroName, AbilityLook& look) {
        options.hero = heroName;
        Start();
        // The hero and its abilities are looked up only after a few frames of the scene have run.
        Frames(6);
        Hero* hero = Hero::Instance();
        if (!hero || hero->HeroCombat()->Abilities().empty()) return nullptr;
        Ability* ability = hero->HeroCombat()->Abilities().front();
        auto tints = game->GetWorld().FindComponents<OverlayFilterHandler>();
        look.tint = tints.size() == 1 ? tints.front() : nullptr;
        look.overlay = dynamic_cast<ShaderEffect*>(ability->InstantiatedShaderEffect());
        return ability;
    }
};

TEST_F(AbilityLookTest, WhileTheAbilityRunsTheScreenTakesItsColourAndTheHeroItsOverlay) {
    AbilityLook look;
    Ability* ability = StartWith("MushmenatorT800", look);
    ASSERT_NE(ability, nullptr);
    ASSERT_NE(look.tint, nullptr);
    ASSERT_NE(look.overlay, nullptr);
    EXPECT_NE(dynamic_cast<StoneSkinShaderEffect*>(look.overlay), nullptr)
        << "the absorbing hero turns to stone";
    platform::SpriteRenderer* body = Hero::Instance()->HeroSpriteRenderer();
    // Being a child of the body's object is what makes the overlay move with the hero.
    EXPECT_EQ(look.overlay->Object().GetTransform().Parent(), &body->Object());
    EXPECT_EQ(look.TintAlpha(), 0.f);
    EXPECT_EQ(look.OverlayAlpha(), 0.f) << "hidden until the ability starts";

    Hero::Instance()->HeroCombat()->ActiveAbility(AbilityOrder::Main);
    ASSERT_TRUE(ability->IsActive());
    // 45 frames are 0.75 seconds, by which time the fade-in must have reached its full tint of
    // 0.5.
    Frames(45);
    EXPECT_NEAR(look.TintAlpha(), 0.5f, 1e-3);
    const platform::Color screen = ability->OverlayFilterMaterial()->tint;
    EXPECT_NEAR(look.tint->Image()->GetColor().r, screen.r, 1e-3) << "the ability's own colour";
    EXPECT_NEAR(look.tint->Image()->GetColor().b, screen.b, 1e-3);
    EXPECT_GT(look.OverlayAlpha(), 0.4f) << "the stone skin shows";

    // The overlay follows the hero's frames: a strike changes the picture under it.
    Hero::Instance()->HeroCombat()->AttackToLeftUp();
    Frames(10);
    platform::SpriteRenderer* skin = look.overlay->SpriteRenderers().at(0);
    ASSERT_NE(body->GetSprite(), nullptr);
    ASSERT_NE(skin->GetSprite(), nullptr);
    // Compares the sprites by name, together with the flip, so the overlay need not share the
    // body's sprite object.
    EXPECT_EQ(skin->GetSprite()->Name(), body->GetSprite()->Name());
    EXPECT_EQ(skin->FlipX(), body->FlipX());

    // 55 frames have already passed since the start, so this ends about 95 frames, or 1.6 seconds,
    // after the duration is over. That leaves room for the fade-out, which must land on exactly 0.
    Frames(static_cast<int>(ability->Duration() * 60) + 40);
    EXPECT_FALSE(ability->IsActive());
    EXPECT_EQ(look.TintAlpha(), 0.f);
    EXPECT_EQ(look.OverlayAlpha(), 0.f);
}

TEST_F(AbilityLookTest, EveryMobTheAbilityTouchesCarriesItsMarkForAsLongAsItHoldsIt) {
    struct Case {
        const char* hero;
        bool forLife;  // a slow-down is for good; a push back and a poison end
    };
    for (const Case& c :
         {Case{"FedyaKrukov", true}, Case{"Mushpredator", false}, Case{"Mushriple", false}}) {
        SCOPED_TRACE(c.hero);
        // Start creates the new program before its assignment would drop the old one, so without
        // this reset two programs would exist at once.
        game.reset();  // a fresh run for each hero (on the same saved player)
        AbilityLook look;
        Ability* ability = StartWith(c.hero, look);
        ASSERT_NE(ability, nullptr);
        ASSERT_TRUE(ability->MobMark().has_value()) << "the ability marks the mobs it touches";
        Hero* hero = Hero::Instance();
        hero->HeroState()->SetDamageAbsorption(100);
        // The first insects come; the ability's area is taken to one of them on the screen.
        platform::SceneObject* touched = nullptr;
        platform::SceneObject* untouched = nullptr;
        // Waits up to 720 frames, or 12 seconds, and picks both insects anew on each frame, so no
        // pointer is kept from a frame before.
        for (int frame = 0; frame < 60 * 12 && !untouched; ++frame) {
            Frames(1);
            touched = untouched = nullptr;
            for (platform::SceneObject* mob : EnemySpawner::Instance()->SpawnedMobs()) {
                // The first mob within 8 units of the centre becomes the touched one, and a mob
                // later in the list the untouched one. With x of 3 and then 12 both are found.
                // With 12 and then 3 only the second is taken, and the wait goes on.
                const bool inView = std::abs(mob->GetTransform().Position().x) < 8;
                if (!touched && inView)
                    touched = mob;
                else if (touched && mob != touched)
                    untouched = mob;
            }
        }
        ASSERT_NE(untouched, nullptr) << "two insects, one of them in view";
        hero->HeroCombat()->ActiveAbility(AbilityOrder::Main);
        ASSERT_TRUE(ability->IsActive());
        platform::SceneObject* area = ability->Object().Find("Area");
        ASSERT_NE(area, nullptr);
        AbilityMobMark* mark = nullptr;
        // Refs: the poison and the thorns may kill the insect meanwhile.
        const platform::Ref<platform::SceneObject> touchedRef(touched);
        // The untouched insect needs a Ref as well, since it may be gone by the time it is
        // checked.
        const platform::Ref<platform::SceneObject> untouchedRef(untouched);
        // Allows 90 frames, or 1.5 seconds, for the mark to appear, and stops early if the insect
        // is gone.
        for (int frame = 0; frame < 90 && !mark && touchedRef; ++frame) {
            // The insect keeps moving, so the area is put on it again before every frame.
            area->GetTransform().SetPosition(touched->GetTransform().Position());
            Frames(1);
            // The raw pointer is used only after the Ref has confirmed, past the step, that the
            // insect still exists.
            mark = touchedRef ? touched->GetComponent<AbilityMobMark>() : nullptr;
        }
        ASSERT_NE(mark, nullptr) << "the mob in the ability's reach is marked";
        EXPECT_TRUE(mark->IsShowing());
        EXPECT_EQ(mark->ForLife(), c.forLife);
        ASSERT_NE(mark->Motes(), nullptr);
        EXPECT_TRUE(mark->Motes()->IsEmitting());
        EXPECT_NE(mark->Motes()->Settings().sprite, nullptr) << "drawn with the mote picture";
        const platform::Color colour = mark->Motes()->Settings().startColor;
        EXPECT_NEAR(colour.r, ability->MobMark()->colour.r, 1e-3) << "in the ability's colour";
        EXPECT_NEAR(colour.g, ability->MobMark()->colour.g, 1e-3);
        if (untouchedRef) {
            EXPECT_EQ(untouched->GetComponent<AbilityMobMark>(), nullptr)
                << "a mob out of reach is not marked";
        }

        // Taken before the long step below, because the mark may be gone with its insect
        // afterwards.
        const float held = mark->SecondsLeft();
        // Waits for whichever ends later, the ability or the hold, plus half a second: a duration
        // of 8 with 2 seconds held gives 8.5 * 60 = 510 frames.
        Frames(static_cast<int>((std::max(ability->Duration(), held) + 0.5f) * 60));
        EXPECT_FALSE(ability->IsActive());
        // The mark is a component of the insect, so without the insect the pointer must not be
        // read.
        if (!touchedRef) continue;  // killed meanwhile
        EXPECT_EQ(mark->IsShowing(), c.forLife)
            << (c.forLife ? "a slowed mob keeps its mark" : "the mark goes with the hold");
        EXPECT_EQ(mark->Motes()->IsEmitting(), c.forLife);
    }
}

// Kills the hero in the middle of a running ability; the ability must stop at once and its visuals
// must fade.
TEST_F(AbilityLookTest, TheHerosDeathEndsTheAbilityAndClearsTheTint) {
    AbilityLook look;
    Ability* ability = StartWith("Mushnibal", look);
    ASSERT_NE(ability, nullptr);
    ASSERT_NE(look.tint, nullptr);
    ASSERT_NE(look.overlay, nullptr);
    platform::SceneObject* aura = look.overlay->Object().Find("AbilityAura");
    ASSERT_NE(aura, nullptr) << "a glowing ability sends motes up round the hero";
    auto* motes = aura->GetComponent<platform::ParticleSystem>();
    ASSERT_NE(motes, nullptr);
    EXPECT_FALSE(motes->IsEmitting()) << "none before the ability runs";
    Hero::Instance()->HeroCombat()->ActiveAbility(AbilityOrder::Main);
    // The fade-in needs some frames; 40 of them must bring the tint above 0.4 before the death is
    // tried.
    Frames(40);
    ASSERT_GT(look.TintAlpha(), 0.4f);
    EXPECT_TRUE(motes->IsEmitting());
    EXPECT_GT(motes->ParticleCount(), 0);

    Hero::Instance()->HeroState()->TakeDamage(999, {}, std::nullopt, false);
    // No frame is stepped between the blow and this check, so the ability has to end within
    // TakeDamage itself, while the tint and overlay get 40 frames to fade.
    EXPECT_FALSE(ability->IsActive());
    Frames(40);
    EXPECT_EQ(look.TintAlpha(), 0.f);
    EXPECT_EQ(look.OverlayAlpha(), 0.f);
    EXPECT_FALSE(motes->IsEmitting()) << "the motes die out with the glow";
}

// Fires one shot before, one during and one after the ability, and tells grenades from pellets by
// the MushemboAbilityCollider component on the shot.
TEST_F(AbilityRunTest, MushembosAbilityLoadsGrenadesIntoHisScattergunForItsDuration) {
    options.hero = "Mushembo";
    Start();
    Frames(6);
    Hero* hero = Hero::Instance();
    ASSERT_EQ(hero->HeroType(), PlayerType::Mushembo);
    ASSERT_FALSE(hero->HeroCombat()->Abilities().empty());
    Ability* ability = hero->HeroCombat()->Abilities().front();
    auto& world = game->GetWorld();
    // One shot up to the right; returns whether the shot in the air is a grenade.
    auto shoot = [&]() -> std::optional<bool> {
        // Shots left from before would spoil the count below, so they are destroyed and a frame is
        // run before the new attack.
        for (auto* old : world.FindComponents<HeroRangeAttackColliderHandler>())
            world.Destroy(&old->Object());
        Frames(1);
        hero->HeroCombat()->AttackToRightUp();
        Frames(20);
        auto shots = world.FindComponents<HeroRangeAttackColliderHandler>();
        // Anything but exactly one shot gives nullopt, which equals neither optional(true) nor
        // optional(false). A shot that was not fired therefore fails the checks instead of passing
        // as pellets.
        if (shots.size() != 1) return std::nullopt;
        return shots.front()->Object().GetComponent<MushemboAbilityCollider>() != nullptr;
    };
    EXPECT_EQ(shoot(), std::optional<bool>(false)) << "pellets before the ability";
    hero->HeroCombat()->ActiveAbility(AbilityOrder::Main);
    ASSERT_TRUE(ability->IsActive());
    // With the 21 frames inside shoot(), the second shot is judged 81 frames, or 1.35 seconds,
    // after the start, so the ability has to last longer than that.
    Frames(60);  // the ability's own start animation plays out first
    EXPECT_EQ(shoot(), std::optional<bool>(true)) << "grenades while it runs";
    // Counts the whole duration again from here, which puts the third shot well after the end.
    Frames(static_cast<int>(ability->Duration() * 60) + 10);
    ASSERT_FALSE(ability->IsActive());
    EXPECT_EQ(shoot(), std::optional<bool>(false)) << "pellets again afterwards";
}

TEST_F(AbilityRunTest, TheHerosDefaultFirstAbilityDescribesItsOwnAbilityWithoutJoiningTheFight) {
    options.hero = "DocMushbrown";
    Start();
    Frames(6);
    HeroCombat* combat = Hero::Instance()->HeroCombat();
    ASSERT_EQ(combat->Abilities().size(), 1u);
    // Two separate objects are compared: the ability the hero fights with and the one built only
    // to be described.
    Ability* held = combat->Abilities().front();
    Ability* shown = combat->DefaultFirstAbility();
    ASSERT_NE(shown, nullptr);
    // Asking again must return the same object, not build another.
    EXPECT_EQ(combat->DefaultFirstAbility(), shown) << "built once";
    EXPECT_NE(shown, held);
    EXPECT_EQ(typeid(*shown), typeid(*held));
    EXPECT_EQ(shown->AbilityInfoTranslationName(), "ABILITY.DocMushbrown.INFO");
    EXPECT_EQ(shown->AbilitySprite(), held->AbilitySprite());
    // The shown ability stays inactive in the scene, and asking for it must not add it to the
    // hero's list.
    EXPECT_FALSE(shown->Object().ActiveInHierarchy());
    EXPECT_EQ(combat->Abilities().size(), 1u);

    // Firing the held ability leaves the shown one alone.
    combat->ActiveAbility(AbilityOrder::Main);
    EXPECT_TRUE(held->IsActive());
    EXPECT_FALSE(shown->IsActive());
    // Still one button: the shown ability has not been given one of its own.
    EXPECT_EQ(game->GetWorld().FindComponents<AbilityActivator>().size(), 1u);
}

}  // namespace
}  // namespace sg::authoring
