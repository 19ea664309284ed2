// The hero ability templates and the projectiles and bombs they use.
#include "authoring/AbilityTemplates.h"

#include <functional>
#include <map>
#include <set>

#include "authoring/HeroTemplates.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "units/abilities/AshmoAbility.h"
#include "units/abilities/BigGuyAbility.h"
#include "units/abilities/DocMushbrownAbility.h"
#include "units/abilities/DocMushbrownAbilityCollider.h"
#include "units/abilities/FartAbility.h"
#include "units/abilities/FartAreaCollider.h"
#include "units/abilities/FedyaKrykovAbility.h"
#include "units/abilities/FedyaKrykovAbilityCollider.h"
#include "units/abilities/MagicShieldAbility.h"
#include "units/abilities/MagicShieldCollider.h"
#include "units/abilities/MushemboAbility.h"
#include "units/abilities/MushemboAbilityCollider.h"
#include "units/abilities/MushlilooAbility.h"
#include "units/abilities/MushmandoAbililty.h"
#include "units/abilities/MushmaskAbility.h"
#include "units/abilities/MushmenatorT1000Ability.h"
#include "units/abilities/MushnibalAbility.h"
#include "units/abilities/MushpredatorAbility.h"
#include "units/abilities/MushpredatorAbilityCollider.h"
#include "units/abilities/PoisonAbility.h"
#include "units/abilities/PoisonAreaCollider.h"
#include "units/abilities/PoisonousSporesAbility.h"
#include "units/abilities/PulseMaterialEffect.h"
#include "units/abilities/RageAbility.h"
#include "units/abilities/ShootToKill.h"
#include "units/abilities/StoneSkinShaderEffect.h"
#include "units/abilities/TonyMushmanoAbility.h"

namespace sg::authoring {

namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vec2;

constexpr const char* kPrefix = "abilities/";
/// The hero's middle above its feet: areas and glows are centred there.
constexpr float kHeroMiddle = 1.1f;
/// Areas lie under the hero and the mobs; glows and shields over the hero's picture.
constexpr int kAreaOrder = -5;
constexpr int kGlowOrder = 2;

constexpr const char* kGrenade = "attacks/MushemboGrenade";
constexpr const char* kGoldenBullet = "attacks/GoldenBullet";

const platform::Sprite* Icon(platform::World& world, const std::string& name) {
    auto* render = world.FindSystem<platform::RenderSystem>();
    const std::string sprite = std::string(kPrefix) + "icon_" + name;
    return render && render->Sprites().Has(sprite) ? render->Sprites().Get(sprite) : nullptr;
}

/// A picture child of the ability, centred on the hero, `size` world units wide and tall.
SceneObject& AddPicture(SceneObject& root, const char* name, const std::string& sprite, float size,
                        int order) {
    auto& object = root.GetWorld().CreateObject(name, &root);
    object.GetTransform().localPosition = {0, kHeroMiddle, 0};
    auto& picture = object.AddComponent<platform::SpriteRenderer>();
    picture.SetSpriteName(std::string(kPrefix) + sprite);
    picture.SetSizeOverride(Vec2{size, size});
    picture.SetSortingOrder(order);
    return object;
}

/// A trigger area: a picture with a circle of `radius`, switched off until the ability starts.
template <class C>
C& AddArea(SceneObject& root, const std::string& sprite, float radius) {
    SceneObject& area = AddPicture(root, "Area", sprite, radius * 2, kAreaOrder);
    area.AddComponent<platform::CircleCollider2D>(radius);
    auto& collider = area.AddComponent<C>();
    area.SetActive(false);
    return collider;
}

struct Common {
    AbilityType type;
    float duration;
    std::int32_t cooldown;
};

/// How an active ability looks: the colour laid over the hero (a stone skin for the abilities
/// that make the hero hard to hurt, else a glow) and the colour the screen is tinted with.
struct Look {
    Color overlay;
    bool stone;
    Color screen;
};

Look LookOf(const std::string& ability) {
    static const std::map<std::string, Look> looks = {
        {"AshmoAbility", {Color::Hex(0xffd45a), false, Color::Hex(0xffc93c)}},
        {"MushemboAbility", {Color::Hex(0xff7a2a), false, Color::Hex(0xff5a1e)}},
        {"MushmandoAbility", {Color::Hex(0xc8d46a), false, Color::Hex(0x9aa84a)}},
        {"MushmenatorT800Ability", {Color::Hex(0x8a8f96), true, Color::Hex(0x7a8ea8)}},
        {"MushmenatorT1000Ability", {Color::Hex(0xb8c6d4), true, Color::Hex(0x9fc6e8)}},
        {"FedyaKrukovAbility", {Color::Hex(0x7fe07a), false, Color::Hex(0x4aa84a)}},
        {"MushpredatorAbility", {Color::Hex(0x9a6ad8), false, Color::Hex(0x3a2a5a)}},
        {"DocMushbrownAbility", {Color::Hex(0x6ad0ff), false, Color::Hex(0x3a8aff)}},
        {"TonyMushmanoAbility", {Color::Hex(0xffe08a), false, Color::Hex(0xe0b040)}},
        {"MushmaskAbility", {Color::Hex(0x9aff8a), false, Color::Hex(0x6ae07a)}},
        {"MushnibalAbility", {Color::Hex(0xff4a4a), false, Color::Hex(0xd02020)}},
        {"MushlilooAbility", {Color::Hex(0xd08aff), false, Color::Hex(0xa040ff)}},
        {"MushripleAbility", {Color::Hex(0xb8ff3a), false, Color::Hex(0x8ad020)}},
        {"RageAbility", {Color::Hex(0xff3a2a), false, Color::Hex(0xe02a1a)}},
        {"FartAbility", {Color::Hex(0xc8c85a), false, Color::Hex(0x8a9a3a)}},
        {"MagicShieldAbility", {Color::Hex(0x9aa0a8), true, Color::Hex(0x8ab0e0)}},
        {"ShootToKill", {Color::Hex(0xffe08a), false, Color::Hex(0xe0b040)}},
        {"PoisonAbility", {Color::Hex(0x8aff5a), false, Color::Hex(0x5ac02a)}},
        {"PoisonousSporesAbility", {Color::Hex(0xc89aff), false, Color::Hex(0x8a5ac8)}},
        {"BigGuyAbility", {Color::Hex(0xffa04a), false, Color::Hex(0xe07a2a)}},
    };
    const auto it = looks.find(ability);
    return it != looks.end() ? it->second : Look{Color::White(), false, Color::Hex(0xfff0b0)};
}

/// The material of this name, added to the world's library the first time it is asked for.
const platform::Material* SharedMaterial(platform::World& world, platform::Material material) {
    auto* render = world.FindSystem<platform::RenderSystem>();
    if (!render) return nullptr;
    if (const platform::Material* known = render->Materials().Find(material.name)) return known;
    return &render->Materials().Add(std::move(material));
}

/// The hero overlay of `ability`: one picture that copies the hero's frame, hidden until the
/// active phase fades it in. A stone skin is a flat stone colour over the hero; a glow is an
/// additive rim of colour that breathes round the hero.
platform::ObjectTemplate OverlayTemplate(const std::string& ability, const Look& look) {
    return platform::ObjectTemplate(
        kPrefix + ability + "Overlay", [ability, look](SceneObject& root) {
            auto& world = root.GetWorld();
            root.SetName(ability + " Overlay");
            auto& picture = root.AddComponent<platform::SpriteRenderer>();
            platform::Material skin;
            skin.name = look.stone ? "StoneSkin" : "AbilityGlow";
            skin.flat = true;
            skin.blend = look.stone ? platform::BlendMode::Alpha : platform::BlendMode::Additive;
            picture.SetMaterial(SharedMaterial(world, skin));
            Color colour = look.overlay;
            colour.a = 0;
            picture.SetColor(colour);
            ShaderEffect& overlay = look.stone ? root.AddComponent<StoneSkinShaderEffect>()
                                               : root.AddComponent<ShaderEffect>();
            overlay.SetSpriteRenderers({&picture});
            const float shown = look.stone ? 0.5f : 0.3f;
            overlay.SetClips(OverlayClip{"Start", shown, 0.4f}, OverlayClip{"End", 0, 0.4f});
            platform::Material tint;
            tint.name = "AbilityTint." + ability;
            tint.tint = look.screen;
            overlay.SetOverlayFilterMaterial(SharedMaterial(world, tint));
            if (!look.stone) root.AddComponent<PulseMaterialEffect>().SetPulse(1.04f, 1.1f, 0.9f);
        });
}

/// Abilities that work on the mobs (slowing, frightening, poisoning) wash them in their colour
/// while active, so the player sees who is under the spell; the rest leave the mobs alone.
const platform::Material* MobTint(platform::World& world, const std::string& ability,
                                  const Look& look) {
    static const std::set<std::string> spellsOnMobs = {
        "FedyaKrukovAbility", "MushpredatorAbility",    "DocMushbrownAbility", "MushripleAbility",
        "PoisonAbility",      "PoisonousSporesAbility", "FartAbility"};
    if (!spellsOnMobs.contains(ability)) return nullptr;
    platform::Material tint;
    tint.name = "AbilityMobTint." + ability;
    const Color c = look.overlay;
    tint.tint = Color{0.5f + 0.5f * c.r, 0.5f + 0.5f * c.g, 0.5f + 0.5f * c.b, 1};
    return SharedMaterial(world, std::move(tint));
}

template <class A>
platform::ObjectTemplate Make(const std::string& name, const std::string& icon, Common c,
                              std::function<void(SceneObject&, A&)> setup) {
    return platform::ObjectTemplate(kPrefix + name, [=](SceneObject& root) {
        root.SetName(name);
        auto& ability = root.AddComponent<A>();
        ability.Setup({c.type, "ABILITY." + icon + ".INFO", c.duration, c.cooldown});
        ability.SetSprite(Icon(root.GetWorld(), icon));
        ability.SetShaderEffect(OverlayTemplate(name, LookOf(name)));
        ability.SetMobMaterial(MobTint(root.GetWorld(), name, LookOf(name)));
        if (setup) setup(root, ability);
    });
}

platform::ObjectTemplate MushmandoBomb() {
    return platform::ObjectTemplate("abilities/MushmandoBomb", [](SceneObject& root) {
        root.SetName("Grenade");
        root.GetTransform().localPosition = {0, kHeroMiddle, 0};
        auto& picture = root.AddComponent<platform::SpriteRenderer>();
        picture.SetSpriteName("abilities/grenade");
        picture.SetSizeOverride(Vec2{0.7f, 0.7f});
        picture.SetSortingOrder(kGlowOrder);
    });
}

std::vector<platform::ObjectTemplate> HeroAbilities() {
    std::vector<platform::ObjectTemplate> out;
    out.push_back(Make<AshmoAbility>(
        "AshmoAbility", "Ashmo", {AbilityType::ClartaVirtataNiktKhmKhm, 8, 12},
        [](SceneObject& root, AshmoAbility& a) {
            std::vector<SceneObject*> glows;
            for (const char* sprite : {"glow_ashmo_gold", "glow_ashmo_green"}) {
                SceneObject& glow = AddPicture(root, "Glow", sprite, 3.4f, kGlowOrder);
                glow.SetActive(false);
                glows.push_back(&glow);
            }
            a.SetAbilityEffects(glows);
            a.SetHealValue(0.5f);
        }));
    out.push_back(Make<MushemboAbility>("MushemboAbility", "Mushembo",
                                        {AbilityType::BurnEverythingToHell, 8, 14},
                                        [](SceneObject&, MushemboAbility& a) {
                                            a.SetExplosionAbilityDamage(20);
                                            a.SetAbilityShootTemplate(kGrenade);
                                        }));
    out.push_back(Make<MushmandoAbililty>("MushmandoAbility", "Mushmando",
                                          {AbilityType::ILikeYouIKillYouLast, 5.2f, 18},
                                          [](SceneObject&, MushmandoAbililty& a) {
                                              a.SetBombObjectTemplate(MushmandoBomb());
                                              a.SetExplosionDamage(30);
                                              a.SetExplosionDelay(1.25f);
                                          }));
    out.push_back(Make<MushmenatorT800Ability>("MushmenatorT800Ability", "MushmenatorT800",
                                               {AbilityType::HastaLaVistaBaby, 10, 15},
                                               [](SceneObject& root, MushmenatorT800Ability& a) {
                                                   a.SetDamageAbsorption(60);
                                                   a.SetDamageIncrease(8);
                                               }));
    out.push_back(Make<MushmenatorT1000Ability>(
        "MushmenatorT1000Ability", "MushmenatorT1000", {AbilityType::LiquidAs, 10, 15},
        [](SceneObject& root, MushmenatorT1000Ability& a) {
            auto* render = root.GetWorld().FindSystem<platform::RenderSystem>();
            const std::string liquid = "heroes/MushmenatorT1000Liquid";
            const bool drawn = render && render->Sprites().Has(liquid + "/idle");
            a.SetAnimationSprites(
                AnimationSpritesStruct::FromFolder(drawn ? liquid : "heroes/MushmenatorT1000"));
            a.SetDamageAbsorption(50);
            a.SetDamageIncrease(5);
        }));
    out.push_back(Make<FedyaKrykovAbility>(
        "FedyaKrukovAbility", "FedyaKrukov", {AbilityType::SweetDreams, 8, 14},
        [](SceneObject& root, FedyaKrykovAbility& a) {
            a.SetAbilityCollider(&AddArea<FedyaKrykovAbilityCollider>(root, "area_thorns", 3.2f));
            a.SetMoveSpeedSlowValue(30);
            a.SetDamageIncrease(4);
        }));
    out.push_back(Make<MushpredatorAbility>(
        "MushpredatorAbility", "Mushpredator", {AbilityType::Disquise, 6, 15},
        [](SceneObject& root, MushpredatorAbility& a) {
            a.SetMushpredatorAbilityCollider(
                &AddArea<MushpredatorAbilityCollider>(root, "area_shockwave", 2.6f));
        }));
    out.push_back(Make<DocMushbrownAbility>(
        "DocMushbrownAbility", "DocMushbrown", {AbilityType::TimeLoop, 8, 14},
        [](SceneObject& root, DocMushbrownAbility& a) {
            a.SetAbilityCollider(&AddArea<DocMushbrownAbilityCollider>(root, "area_time", 3.5f));
            a.SetMoveSpeedSlowValue(45);
            a.SetHealValue(1);
        }));
    out.push_back(Make<TonyMushmanoAbility>(
        "TonyMushmanoAbility", "TonyMushmano", {AbilityType::SayHelloToMyLittleFriend, 6, 14},
        [](SceneObject&, TonyMushmanoAbility& a) { a.SetAbilityShootTemplate(kGoldenBullet); }));
    out.push_back(
        Make<MushmaskAbility>("MushmaskAbility", "Mushmask", {AbilityType::HealthChanged, 5, 12},
                              [](SceneObject&, MushmaskAbility& a) { a.SetHealingValue(2); }));
    out.push_back(Make<MushnibalAbility>(
        "MushnibalAbility", "Mushnibal", {AbilityType::Tasty, 10, 15},
        [](SceneObject& root, MushnibalAbility& a) {
            SceneObject& glow = AddPicture(root, "Glow", "glow_hunger", 3.4f, kGlowOrder);
            a.SetEffectSpriteRenderer(glow.GetComponent<platform::SpriteRenderer>());
            a.SetHealingValue(0.5f);
            a.SetDamageIncrease(6);
        }));
    out.push_back(Make<MushlilooAbility>(
        "MushlilooAbility", "Mushliloo", {AbilityType::EnergyOverTheEdge, 6, 25},
        [](SceneObject&, MushlilooAbility& a) { a.SetHealingValue(1); }));
    out.push_back(Make<PoisonAbility>("MushripleAbility", "Mushriple", {AbilityType::Poison, 8, 15},
                                      [](SceneObject& root, PoisonAbility& a) {
                                          auto& collider =
                                              AddArea<PoisonAreaCollider>(root, "area_acid", 1.0f);
                                          a.SetPoisonArea(&collider.Object(), &collider);
                                          a.SetPoisonSettings({3.2f, 4, 0.5f, 1.5f});
                                      }));
    return out;
}

std::vector<platform::ObjectTemplate> TalentAbilities() {
    std::vector<platform::ObjectTemplate> out;
    out.push_back(Make<RageAbility>("RageAbility", "Rage", {AbilityType::Rage, 8, 15},
                                    [](SceneObject&, RageAbility& a) { a.SetHealValue(0.25f); }));
    out.push_back(Make<FartAbility>(
        "FartAbility", "Fart", {AbilityType::Fart, 6, 15}, [](SceneObject& root, FartAbility& a) {
            auto& cloud = AddArea<FartAreaCollider>(root, "area_fart", 2.6f);
            a.SetFartArea(&cloud.Object(), &cloud);
            a.SetFartEffectDuration(1.5f);
        }));
    out.push_back(Make<MagicShieldAbility>(
        "MagicShieldAbility", "MagicShield", {AbilityType::MagicShield, 6, 18},
        [](SceneObject& root, MagicShieldAbility& a) {
            a.SetShield(&AddArea<MagicShieldCollider>(root, "shield", 1.8f).Object());
        }));
    out.push_back(
        Make<ShootToKill>("ShootToKill", "ShootToKill", {AbilityType::ShootToKill, 8, 15},
                          [](SceneObject&, ShootToKill& a) { a.SetBulletContent(kGoldenBullet); }));
    out.push_back(Make<PoisonAbility>("PoisonAbility", "Poison", {AbilityType::Poison, 6, 15},
                                      [](SceneObject& root, PoisonAbility& a) {
                                          auto& collider = AddArea<PoisonAreaCollider>(
                                              root, "area_poison", 1.0f);
                                          a.SetPoisonArea(&collider.Object(), &collider);
                                          a.SetPoisonSettings({3, 3, 1, 1.5f});
                                      }));
    out.push_back(Make<PoisonousSporesAbility>(
        "PoisonousSporesAbility", "PoisonousSpores", {AbilityType::PoisonousSpores, 4, 15},
        [](SceneObject&, PoisonousSporesAbility& a) { a.SetSlowValueProcent(35); }));
    out.push_back(
        Make<BigGuyAbility>("BigGuyAbility", "BigGuy", {AbilityType::BigGuy, 8, 15},
                            [](SceneObject&, BigGuyAbility& a) { a.SetAdditionalDamage(10); }));
    return out;
}

platform::ObjectTemplate AbilityProjectile(const std::string& name, const char* sprite,
                                           bool explosive) {
    // Built as a shot drawn with the ability's own picture (the shot's picture is named after
    // its template).
    const platform::ObjectTemplate shot = MakeRangeAttackTemplate(std::string(kPrefix) + sprite);
    return platform::ObjectTemplate(name, [shot, explosive](SceneObject& root) {
        shot.Build(root);
        if (explosive) root.AddComponent<MushemboAbilityCollider>();
    });
}

}  // namespace

std::vector<std::string> AbilityTemplateNames() {
    std::vector<std::string> names;
    for (const auto& t : HeroAbilities()) names.push_back(t.Name());
    for (const auto& t : TalentAbilities()) names.push_back(t.Name());
    return names;
}

std::string HeroAbilityTemplateName(const std::string& heroName) {
    return kPrefix + heroName + "Ability";
}

std::vector<std::string> AbilityProjectileTemplateNames() {
    return {kGrenade, kGoldenBullet};
}

void RegisterAbilityTemplates(ObjectTemplateCatalog& catalog) {
    for (const auto& t : HeroAbilities()) catalog.Register(t);
    for (const auto& t : TalentAbilities()) catalog.Register(t);
    catalog.Register(AbilityProjectile(kGrenade, "grenade", true));
    catalog.Register(AbilityProjectile(kGoldenBullet, "golden_bullet", false));
}

}  // namespace sg::authoring
