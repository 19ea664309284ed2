// The hero ability templates and the projectiles and bombs they use.
#include "authoring/AbilityTemplates.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <map>

#include "authoring/HeroTemplates.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/ContentReader.h"
#include "units/abilities/AbilityAura.h"
#include "units/abilities/AbilityContentLoader.h"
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

// Goes in front of the plain keys of Templates(), so "RageAbility" is catalogued as
// "abilities/RageAbility". Registration, AbilityTemplateNames and HeroAbilityTemplateName build
// their names from it, so they have to change together or a lookup misses. The pictures of the
// ability projectiles use it too.
constexpr const char* kPrefix = "abilities/";
/// The hero's middle above its feet: areas and glows are centred there.
constexpr float kHeroMiddle = 1.1f;
/// Areas lie under the hero and the mobs; glows and shields over the hero's picture.
constexpr int kAreaOrder = -5;
// The glow motes and the Mushmando bomb share this order with the glow pictures.
constexpr int kGlowOrder = 2;

// The two projectile names are complete catalogue names and get no kPrefix. Content files must
// spell them exactly like this, as Projectile() compares the whole text.
constexpr const char* kGrenade = "attacks/MushemboGrenade";
// This picture is optional: AuraMotes and MobMark ask the sprite library for it first and go on
// without it when it is not there.
constexpr const char* kMarkMote = "effects/mark_mote";
constexpr const char* kGoldenBullet = "attacks/GoldenBullet";

// --- reading the members of each kind ---------------------------------------------------------
// The reader stops at the first problem, so each helper returns only a value that passed.

using platform::ContentReader;

/// The sub-object `member`, refusing members other than `known`.
ContentReader Strict(const ContentReader& r, std::string_view member,
                     std::initializer_list<std::string_view> known) {
    // Dereferenced without a test: this relies on the reader leaving the function when the member
    // is missing or is no object.
    ContentReader object = *r.Object(member);
    object.Known(known);
    return object;
}

// The default range accepts any number, negative ones included. The wrappers below narrow it, and
// a new member should use the tightest one that fits, because the setters are handed the value as
// it stands.
float Number(const ContentReader& r, std::string_view member,
             platform::Range range = platform::AnyNumber()) {
    // The 0 is only a starting value for the out-parameter, not a default for a missing member.
    float value = 0;
    r.Number(member, value, range);
    return value;
}
float NotNegative(const ContentReader& r, std::string_view member) {
    return Number(r, member, platform::AtLeast(0));
}
float Positive(const ContentReader& r, std::string_view member) {
    return Number(r, member, platform::Above(0));
}
/// A share in percent: above 100 a slow-down would turn a mob round and an absorption heal.
float Percent(const ContentReader& r, std::string_view member) {
    // Both ends are allowed: 0 switches the share off and 100 is the full share.
    return Number(r, member, platform::Between(0, 100));
}
std::string Text(const ContentReader& r, std::string_view member) {
    std::string value;
    r.NonEmptyText(member, value);
    return value;
}
/// The name of one of the projectile templates the abilities swap in.
std::string Projectile(const ContentReader& r, std::string_view member) {
    std::string value = Text(r, member);
    // Checked while the file is read, so a misspelt name is reported with its member at loading
    // and not first noticed when the ability swaps its shot. A new projectile has to be added to
    // this list and to RegisterAbilityTemplates.
    const auto known = AbilityProjectileTemplateNames();
    if (std::find(known.begin(), known.end(), value) == known.end())
        r.Problem(member, fmt::format("\"{}\" is no ability projectile", value));
    return value;
}

/// A picture round the hero's middle: `sprite` drawn `size` world units wide and tall (an area
/// gives its trigger's `radius` instead, the picture being as wide as the circle).
struct Picture {
    std::string sprite;
    // Means the full width after ReadPicture but the radius after ReadArea. The struct does not
    // record which, so an area must go to AddArea, which doubles it for the picture; passed
    // straight to AddPicture it would be drawn at half its width.
    float size = 0;
};
Picture ReadPicture(const ContentReader& file, std::string_view member) {
    const ContentReader r = Strict(file, member, {"sprite", "size"});
    return {Text(r, "sprite"), Positive(r, "size")};
}
Picture ReadArea(const ContentReader& file, std::string_view member) {
    // The file says "radius" where a plain picture says "size", and each form refuses the other's
    // member, so the two cannot be mixed up unnoticed in the content.
    const ContentReader r = Strict(file, member, {"sprite", "radius"});
    return {Text(r, "sprite"), Positive(r, "radius")};
}
/// A list of one or more names.
std::vector<std::string> ReadTexts(const ContentReader& r, std::string_view member) {
    std::vector<std::string> out;
    // The minimum of one entry matters to callers: the T1000 skin choice calls back() on the
    // result, which is undefined for an empty vector.
    r.List(member, platform::Required, platform::Count{1})
        ->ForEach([&](const ContentReader& entry, std::size_t) {
            std::string name;
            entry.AsNonEmptyText(name);
            out.push_back(std::move(name));
        });
    return out;
}

// --- building -----------------------------------------------------------------------------------

const platform::Sprite* Icon(platform::World& world, const std::string& sprite) {
    // A world without a render system, or a picture that is not in the library, gives null instead
    // of stopping the build.
    auto* render = world.FindSystem<platform::RenderSystem>();
    return render && render->Sprites().Has(sprite) ? render->Sprites().Get(sprite) : nullptr;
}

/// A picture child of the ability, centred on the hero, `size` world units wide and tall.
SceneObject& AddPicture(SceneObject& root, const char* name, const std::string& sprite, float size,
                        int order) {
    // The picture is a child of the ability's object, so its position is relative to it:
    // kHeroMiddle lands on the hero's middle provided the ability's object stands at his feet.
    auto& object = root.GetWorld().CreateObject(name, &root);
    object.GetTransform().SetLocalPosition({0, kHeroMiddle, 0});
    auto& picture = object.AddComponent<platform::SpriteRenderer>();
    picture.SetSpriteName(sprite);
    // Forces a square, whatever the proportions of the source picture.
    picture.SetSizeOverride(Vec2{size, size});
    picture.SetSortingOrder(order);
    return object;
}

/// A trigger area: a picture with a circle of the area's radius, switched off until the
/// ability starts.
template <class C>
C& AddArea(SceneObject& root, const Picture& area) {
    // The radius becomes a width here: an area of radius 3 is drawn 6 units wide, so the edge of
    // the picture matches the edge of the circle added below.
    SceneObject& object = AddPicture(root, "Area", area.sprite, area.size * 2, kAreaOrder);
    object.AddComponent<platform::CircleCollider2D>(area.size);
    auto& collider = object.AddComponent<C>();
    object.SetActive(false);
    // The collider belongs to the child object, which is a child of the ability's root. Callers
    // pass its address to the ability, so the pointer is good only as long as that child exists.
    return collider;
}

/// The material of this name, added to the world's library the first time it is asked for.
const platform::Material* SharedMaterial(platform::World& world, platform::Material material) {
    // The lookup goes by name alone. A second material with a known name but other values is
    // dropped and the first one is returned, so whatever varies between materials has to show in
    // the name, as in "AbilityTint." plus the ability. Without a render system the result is null.
    auto* render = world.FindSystem<platform::RenderSystem>();
    if (!render) return nullptr;
    if (const platform::Material* known = render->Materials().Find(material.name)) return known;
    return &render->Materials().Add(std::move(material));
}

/// The motes round the hero of a glowing ability: rising from his whole body, in its colour.
platform::ParticleSettings AuraMotes(platform::World& world, const AbilityLook& look) {
    // At 16 motes a second and at most 1.2 seconds of life, about 19 are alive at once, which
    // stays under the cap of 24. Raising the rate or the lifetime calls for a higher maxParticles,
    // or the stream would be cut short.
    platform::ParticleSettings s;
    s.looping = true;
    // Nothing is emitted when the object is built; the system is handed to the AbilityAura in
    // OverlayTemplate together with the overlay picture.
    s.playOnAwake = false;
    s.emissionRate = 16;
    s.lifetime = {0.8f, 1.2f};
    s.speed = {0.5f, 1.0f};
    s.direction = 90;
    s.spread = 40;
    s.emitterSize = {1.4f, 1.6f};
    // Takes the overlay's red, green and blue but sets its own alpha, so the motes start opaque
    // even when the overlay colour is translucent.
    s.startColor = {look.overlay.r, look.overlay.g, look.overlay.b, 1};
    // Same colour with alpha 0, so a mote fades out without shifting its hue.
    s.endColor = {look.overlay.r, look.overlay.g, look.overlay.b, 0};
    s.startSize = 0.3f;
    s.endSize = 0.1f;
    // In local space the motes move along with the hero; in world space they would trail behind
    // him when he walks.
    s.space = platform::ParticleSpace::Local;
    s.maxParticles = 24;
    s.sortingOrder = kGlowOrder;
    auto* render = world.FindSystem<platform::RenderSystem>();
    if (render && render->Sprites().Has(kMarkMote)) s.sprite = render->Sprites().Get(kMarkMote);
    return s;
}

/// The hero overlay of `ability`: one picture that copies the hero's frame, hidden until the
/// active phase fades it in. A stone skin is a flat stone colour over the hero; a glow is an
/// additive rim of colour that breathes round the hero.
platform::ObjectTemplate OverlayTemplate(const std::string& ability, const AbilityLook& look) {
    // The name and look are captured by value because the function runs later, when the overlay is
    // built, and the arguments given here may be gone by then.
    return platform::ObjectTemplate(kPrefix + ability + "Overlay", [ability,
                                                                    look](SceneObject& root) {
        auto& world = root.GetWorld();
        root.SetName(ability + " Overlay");
        auto& picture = root.AddComponent<platform::SpriteRenderer>();
        platform::Material skin;
        // One name per look is enough, since flat and blend depend on stoneSkin alone. The
        // ability's own colour goes on the picture and not on the material; put on this shared
        // material, the first ability's colour would apply to the others too.
        skin.name = look.stoneSkin ? "StoneSkin" : "AbilityGlow";
        skin.flat = true;
        skin.blend = look.stoneSkin ? platform::BlendMode::Alpha : platform::BlendMode::Additive;
        picture.SetMaterial(SharedMaterial(world, skin));
        Color colour = look.overlay;
        // Alpha 0 is what keeps the overlay hidden after the build; the "Start" clip then brings
        // it up to overlayAlpha.
        colour.a = 0;
        picture.SetColor(colour);
        // Held as the base type so that the clips and the screen tint are set the same way for
        // both looks.
        ShaderEffect& overlay = look.stoneSkin ? root.AddComponent<StoneSkinShaderEffect>()
                                               : root.AddComponent<ShaderEffect>();
        overlay.SetSpriteRenderers({&picture});
        // Both clips last fadeSeconds: with an overlayAlpha of 0.6 and a fade of 0.5, the overlay
        // rises to 0.6 in half a second and goes back to 0 in the same time.
        overlay.SetClips(OverlayClip{"Start", look.overlayAlpha, look.fadeSeconds},
                         OverlayClip{"End", 0, look.fadeSeconds});
        platform::Material tint;
        // The screen tint differs from ability to ability, so the ability's name is part of the
        // material's name. Under a common name SharedMaterial would return the first ability's
        // tint for the rest.
        tint.name = "AbilityTint." + ability;
        tint.tint = look.screenTint;
        overlay.SetOverlayFilterMaterial(SharedMaterial(world, tint));
        // A stone skin is complete here: it gets neither the pulse nor the motes.
        if (look.stoneSkin) return;
        root.AddComponent<PulseMaterialEffect>().SetPulse(look.pulseLow, look.pulseHigh,
                                                          look.pulsePeriod);
        // A glow also sends motes of its colour up round the hero while it shows.
        auto& aura = world.CreateObject("AbilityAura", &root);
        aura.GetTransform().SetLocalPosition({0, kHeroMiddle, 0});
        auto& motes = aura.AddComponent<platform::ParticleSystem>(AuraMotes(world, look));
        // Links the motes to the picture of the same overlay. Both pointers stay inside one object
        // tree, so they belong to this build of the overlay and not to another.
        root.AddComponent<AbilityAura>().Set(&picture, &motes);
    });
}

/// Abilities that work on the mobs (slowing, frightening, poisoning) wash them in a paler shade
/// of their colour while active, so the player sees who is under the spell.
const platform::Material* MobTint(platform::World& world, const std::string& ability,
                                  const AbilityLook& look) {
    // Null stands for an ability that leaves the mobs' colours alone; AbilityObjectTemplate passes
    // it on to the ability unchanged.
    if (!look.tintsMobs) return nullptr;
    platform::Material tint;
    tint.name = "AbilityMobTint." + ability;
    const Color c = look.overlay;
    // Moves each channel halfway to white: 0.2 becomes 0.6 and 1 stays 1. With channels from 0 to
    // 1 no result falls below 0.5. The alpha is fixed at 1, so the overlay's own transparency does
    // not reach the mobs.
    tint.tint = Color{0.5f + 0.5f * c.r, 0.5f + 0.5f * c.g, 0.5f + 0.5f * c.b, 1};
    return SharedMaterial(world, std::move(tint));
}

/// The same abilities mark each mob they touch with motes of their colour (AbilityMobMark).
std::optional<MobMarkLook> MobMark(platform::World& world, const AbilityLook& look) {
    // No look at all is different from a look without a picture: an ability that tints mobs still
    // gets a MobMarkLook with its colour when the mote picture is absent, only with a null sprite.
    if (!look.tintsMobs) return std::nullopt;
    auto* render = world.FindSystem<platform::RenderSystem>();
    const platform::Sprite* mote =
        render && render->Sprites().Has(kMarkMote) ? render->Sprites().Get(kMarkMote) : nullptr;
    return MobMarkLook{look.overlay, mote};
}

// This template is not put in the catalogue but handed straight to the ability. It builds a
// picture and nothing else; damage and delay are set on the ability. The size comes from
// ReadPicture and is already the full width, so it is not doubled.
platform::ObjectTemplate MushmandoBomb(const Picture& bomb) {
    return platform::ObjectTemplate("abilities/MushmandoBomb", [bomb](SceneObject& root) {
        root.SetName("Grenade");
        root.GetTransform().SetLocalPosition({0, kHeroMiddle, 0});
        auto& picture = root.AddComponent<platform::SpriteRenderer>();
        picture.SetSpriteName(bomb.sprite);
        picture.SetSizeOverride(Vec2{bomb.size, bomb.size});
        picture.SetSortingOrder(kGlowOrder);
    });
}

// --- the templates ------------------------------------------------------------------------------

/// One ability template: the component of its class, and what it reads of its file.
struct AbilityTemplate {
    // Adds the component and returns it as a plain Ability, so AbilityObjectTemplate can set the
    // common parts without knowing the class.
    std::function<Ability&(SceneObject&)> add;
    // The reading half. LoadAbilityContent copies it into the kinds it gives the loader, while
    // `add` stays behind for building.
    AbilityKind kind;
};

// The second of two stages: reading a file yields one of these, and it is run for each ability
// object built. It carries the values it needs as copies and must not hold on to the reader.
template <class A>
using Setup = std::function<void(SceneObject&, A&)>;

// Ties the three parts of a template to one class A, so that the component added and the setup run
// on it agree. `members` names the entries of the file that `read` asks for; a member added to one
// has to be added to the other.
template <class A>
AbilityTemplate Kind(std::vector<std::string> members,
                     std::function<Setup<A>(const ContentReader&)> read) {
    AbilityTemplate out;
    out.add = [](SceneObject& root) -> Ability& { return root.AddComponent<A>(); };
    out.kind.members = std::move(members);
    out.kind.read = [read = std::move(read)](const ContentReader& r) -> AbilitySetup {
        // The file's values are read and checked here, outside the returned function. A bad number
        // is therefore reported at loading, and building the ability later reads nothing.
        Setup<A> setup = read(r);
        // The cast is unchecked. It holds because AbilityObjectTemplate takes `add` and the
        // content's setup by the same ability name; a setup paired with another class would be
        // undefined behaviour.
        return
            [setup](SceneObject& root, Ability& ability) { setup(root, static_cast<A&>(ability)); };
    };
    return out;
}

/// The poison pool round the hero, pulsing while the ability runs (the talent's poison and
/// Mushriple's acid).
AbilityTemplate PoisonKind() {
    return Kind<PoisonAbility>({"poisonAreaCollider", "poisonAreaScale", "poisonDamage",
                                "poisonDamageFrequency", "poisonAreaFrequency"},
                               [](const ContentReader& r) -> Setup<PoisonAbility> {
                                   // The settings below are filled by position from plain floats,
                                   // so two swapped entries would still compile. Keep them in the
                                   // order of PoisonSettings: scale, damage, damage frequency,
                                   // area frequency. Damage may be 0, but both frequencies must be
                                   // above 0.
                                   const Picture area = ReadArea(r, "poisonAreaCollider");
                                   // A scale of 0 or less pulses to the ability's default scale.
                                   const PoisonAbility::PoisonSettings settings{
                                       Number(r, "poisonAreaScale"), NotNegative(r, "poisonDamage"),
                                       Positive(r, "poisonDamageFrequency"),
                                       Positive(r, "poisonAreaFrequency")};
                                   return [=](SceneObject& root, PoisonAbility& a) {
                                       auto& collider = AddArea<PoisonAreaCollider>(root, area);
                                       // The ability gets both the switched-off area object and
                                       // the collider on it.
                                       a.SetPoisonArea(&collider.Object(), &collider);
                                       a.SetPoisonSettings(settings);
                                   };
                               });
}

/// Every ability template by name: the heroes' own (named after the hero; Mushriple's acid pool
/// is built on the poison ability) and the talents'.
const std::map<std::string, AbilityTemplate, std::less<>>& Templates() {
    // Built on the first call and kept until the program ends, which the registered templates
    // need, as they hold references to its entries. The keys must match the content's names and,
    // for the heroes' own, the hero's name plus "Ability". They need not match the class:
    // "FedyaKrukovAbility" uses FedyaKrykovAbility, and renaming the key to suit the class would
    // break the lookup.
    static const std::map<std::string, AbilityTemplate, std::less<>> templates = {
        {"AshmoAbility",
         Kind<AshmoAbility>(
             {"abilityEffects", "healValue"},
             [](const ContentReader& file) -> Setup<AshmoAbility> {
                 // One size serves all the glows; the file cannot size them one by one.
                 const ContentReader r = Strict(file, "abilityEffects", {"sprites", "size"});
                 const auto sprites = ReadTexts(r, "sprites");
                 const float size = Positive(r, "size");
                 const float heal = NotNegative(file, "healValue");
                 return [=](SceneObject& root, AshmoAbility& a) {
                     // Made anew for each build, because the pointers refer to children of this
                     // particular root. The glows keep the order of the file's list, and each
                     // starts switched off.
                     std::vector<SceneObject*> glows;
                     for (const auto& sprite : sprites) {
                         SceneObject& glow = AddPicture(root, "Glow", sprite, size, kGlowOrder);
                         glow.SetActive(false);
                         glows.push_back(&glow);
                     }
                     a.SetAbilityEffects(glows);
                     a.SetHealValue(heal);
                 };
             })},
        {"MushemboAbility",
         Kind<MushemboAbility>({"explosionAbilityDamage", "abilityShootTemplate"},
                               [](const ContentReader& r) -> Setup<MushemboAbility> {
                                   std::int32_t damage = 0;
                                   r.Integer("explosionAbilityDamage", damage,
                                             platform::AtLeast(0));
                                   // Only the name is kept, so the projectile's template need not
                                   // be registered yet when this file is read.
                                   const std::string shot = Projectile(r, "abilityShootTemplate");
                                   return [=](SceneObject&, MushemboAbility& a) {
                                       a.SetExplosionAbilityDamage(damage);
                                       a.SetAbilityShootTemplate(shot);
                                   };
                               })},
        {"MushmandoAbility",
         Kind<MushmandoAbililty>({"bombObjectTemplate", "explosionDamage", "explosionDelay"},
                                 [](const ContentReader& r) -> Setup<MushmandoAbililty> {
                                     const Picture bomb = ReadPicture(r, "bombObjectTemplate");
                                     const float damage = NotNegative(r, "explosionDamage");
                                     const float delay = Positive(r, "explosionDelay");
                                     return [=](SceneObject&, MushmandoAbililty& a) {
                                         // Gives the ability a template, not an object: no bomb
                                         // exists in the scene after this.
                                         a.SetBombObjectTemplate(MushmandoBomb(bomb));
                                         a.SetExplosionDamage(damage);
                                         a.SetExplosionDelay(delay);
                                     };
                                 })},
        {"MushmenatorT800Ability",
         Kind<MushmenatorT800Ability>({"damageAbsorption", "damageIncrease"},
                                      [](const ContentReader& r) -> Setup<MushmenatorT800Ability> {
                                          const float absorption = Percent(r, "damageAbsorption");
                                          // Unlike the absorption, the increase has no upper
                                          // limit, so 150 is accepted here but would be refused
                                          // above.
                                          const float increase = NotNegative(r, "damageIncrease");
                                          return [=](SceneObject&, MushmenatorT800Ability& a) {
                                              a.SetDamageAbsorption(absorption);
                                              a.SetDamageIncrease(increase);
                                          };
                                      })},
        {"MushmenatorT1000Ability",
         Kind<MushmenatorT1000Ability>(
             {"animationSprites", "damageAbsorption", "damageIncrease"},
             [](const ContentReader& r) -> Setup<MushmenatorT1000Ability> {
                 const auto folders = ReadTexts(r, "animationSprites");
                 const float absorption = Percent(r, "damageAbsorption");
                 const float increase = NotNegative(r, "damageIncrease");
                 return [=](SceneObject& root, MushmenatorT1000Ability& a) {
                     // The first skin whose pictures are drawn, else the last (the hero's own).
                     auto* render = root.GetWorld().FindSystem<platform::RenderSystem>();
                     // The choice waits for the build because it needs the world's sprite library.
                     // The list runs from most to least wanted: for "a", "b", "c" with only
                     // "b/idle" and "c/idle" drawn, "b" is taken. With none drawn, or no render
                     // system, it is "c", so the last entry has to be a skin that can be relied
                     // on.
                     std::string skin = folders.back();
                     for (const auto& folder : folders)
                         if (render && render->Sprites().Has(folder + "/idle")) {
                             skin = folder;
                             break;
                         }
                     a.SetAnimationSprites(AnimationSpritesStruct::FromFolder(skin));
                     a.SetDamageAbsorption(absorption);
                     a.SetDamageIncrease(increase);
                 };
             })},
        {"FedyaKrukovAbility",
         Kind<FedyaKrykovAbility>({"abilityCollider", "moveSpeedSlowValue", "damageIncrease"},
                                  [](const ContentReader& r) -> Setup<FedyaKrykovAbility> {
                                      const Picture area = ReadArea(r, "abilityCollider");
                                      const float slow = Percent(r, "moveSpeedSlowValue");
                                      const float increase = NotNegative(r, "damageIncrease");
                                      return [=](SceneObject& root, FedyaKrykovAbility& a) {
                                          // The collider sits on a child that AddArea has just
                                          // built under this root, so each copy of the ability has
                                          // an area of its own.
                                          a.SetAbilityCollider(
                                              &AddArea<FedyaKrykovAbilityCollider>(root, area));
                                          a.SetMoveSpeedSlowValue(slow);
                                          a.SetDamageIncrease(increase);
                                      };
                                  })},
        {"MushpredatorAbility",
         Kind<MushpredatorAbility>({"mushpredatorAbilityCollider"},
                                   [](const ContentReader& r) -> Setup<MushpredatorAbility> {
                                       const Picture area =
                                           ReadArea(r, "mushpredatorAbilityCollider");
                                       return [=](SceneObject& root, MushpredatorAbility& a) {
                                           a.SetMushpredatorAbilityCollider(
                                               &AddArea<MushpredatorAbilityCollider>(root, area));
                                       };
                                   })},
        {"DocMushbrownAbility",
         Kind<DocMushbrownAbility>({"abilityCollider", "moveSpeedSlowValue", "healValue"},
                                   [](const ContentReader& r) -> Setup<DocMushbrownAbility> {
                                       const Picture area = ReadArea(r, "abilityCollider");
                                       // The limit of 100 matters here as well: at 100 a mob
                                       // stands still, and beyond that its speed would change
                                       // sign.
                                       const float slow = Percent(r, "moveSpeedSlowValue");
                                       const float heal = NotNegative(r, "healValue");
                                       return [=](SceneObject& root, DocMushbrownAbility& a) {
                                           a.SetAbilityCollider(
                                               &AddArea<DocMushbrownAbilityCollider>(root, area));
                                           a.SetMoveSpeedSlowValue(slow);
                                           a.SetHealValue(heal);
                                       };
                                   })},
        {"TonyMushmanoAbility",
         Kind<TonyMushmanoAbility>({"abilityShootTemplate"},
                                   [](const ContentReader& r) -> Setup<TonyMushmanoAbility> {
                                       // Goes through the same check as Mushembo's shot, so both
                                       // abilities accept either of the projectile names.
                                       const std::string shot =
                                           Projectile(r, "abilityShootTemplate");
                                       return [=](SceneObject&, TonyMushmanoAbility& a) {
                                           a.SetAbilityShootTemplate(shot);
                                       };
                                   })},
        {"MushmaskAbility",
         Kind<MushmaskAbility>({"healingValue"},
                               [](const ContentReader& r) -> Setup<MushmaskAbility> {
                                   // This member is "healingValue", while Ashmo, Doc Mushbrown and
                                   // Rage read "healValue". The spelling in the content file has
                                   // to follow the kind.
                                   const float heal = NotNegative(r, "healingValue");
                                   return [=](SceneObject&, MushmaskAbility& a) {
                                       a.SetHealingValue(heal);
                                   };
                               })},
        {"MushnibalAbility",
         Kind<MushnibalAbility>({"effectSpriteRenderer", "healingValue", "damageIncrease"},
                                [](const ContentReader& r) -> Setup<MushnibalAbility> {
                                    const Picture glow = ReadPicture(r, "effectSpriteRenderer");
                                    const float heal = NotNegative(r, "healingValue");
                                    const float increase = NotNegative(r, "damageIncrease");
                                    return [=](SceneObject& root, MushnibalAbility& a) {
                                        // The glow's object stays active after the build, in
                                        // contrast to Ashmo's glows: this ability is given the
                                        // renderer and not the object.
                                        SceneObject& object = AddPicture(root, "Glow", glow.sprite,
                                                                         glow.size, kGlowOrder);
                                        // Not null, since AddPicture puts a SpriteRenderer on the
                                        // object it returns.
                                        a.SetEffectSpriteRenderer(
                                            object.GetComponent<platform::SpriteRenderer>());
                                        a.SetHealingValue(heal);
                                        a.SetDamageIncrease(increase);
                                    };
                                })},
        {"MushlilooAbility",
         Kind<MushlilooAbility>({"healingValue"},
                                [](const ContentReader& r) -> Setup<MushlilooAbility> {
                                    const float heal = NotNegative(r, "healingValue");
                                    return [=](SceneObject&, MushlilooAbility& a) {
                                        a.SetHealingValue(heal);
                                    };
                                })},
        {"MushripleAbility", PoisonKind()},
        {"RageAbility", Kind<RageAbility>({"healValue"},
                                          [](const ContentReader& r) -> Setup<RageAbility> {
                                              const float heal = NotNegative(r, "healValue");
                                              return [=](SceneObject&, RageAbility& a) {
                                                  a.SetHealValue(heal);
                                              };
                                          })},
        {"FartAbility", Kind<FartAbility>({"fartAreaCollider", "fartEffectDuration"},
                                          [](const ContentReader& r) -> Setup<FartAbility> {
                                              const Picture area = ReadArea(r, "fartAreaCollider");
                                              // A duration of 0 is accepted, unlike the area's
                                              // radius, which must be above 0.
                                              const float duration =
                                                  NotNegative(r, "fartEffectDuration");
                                              return [=](SceneObject& root, FartAbility& a) {
                                                  auto& cloud =
                                                      AddArea<FartAreaCollider>(root, area);
                                                  a.SetFartArea(&cloud.Object(), &cloud);
                                                  a.SetFartEffectDuration(duration);
                                              };
                                          })},
        {"MagicShieldAbility",
         Kind<MagicShieldAbility>({"shield"},
                                  [](const ContentReader& r) -> Setup<MagicShieldAbility> {
                                      // Read as an area, so the file gives the shield's radius and
                                      // the picture is drawn twice as wide.
                                      const Picture shield = ReadArea(r, "shield");
                                      return [=](SceneObject& root, MagicShieldAbility& a) {
                                          // The ability takes the whole object, so the collider
                                          // AddArea returns is used only to reach it.
                                          a.SetShield(
                                              &AddArea<MagicShieldCollider>(root, shield).Object());
                                      };
                                  })},
        {"ShootToKill", Kind<ShootToKill>({"bulletContent"},
                                          [](const ContentReader& r) -> Setup<ShootToKill> {
                                              const std::string bullet =
                                                  Projectile(r, "bulletContent");
                                              return [=](SceneObject&, ShootToKill& a) {
                                                  a.SetBulletContent(bullet);
                                              };
                                          })},
        {"PoisonAbility", PoisonKind()},
        {"PoisonousSporesAbility",
         Kind<PoisonousSporesAbility>({"slowValueProcent"},
                                      [](const ContentReader& r) -> Setup<PoisonousSporesAbility> {
                                          // A percentage from 0 to 100, not a fraction: a quarter
                                          // is written as 25, and 0.25 would pass the check as a
                                          // quarter of one percent.
                                          const float slow = Percent(r, "slowValueProcent");
                                          return [=](SceneObject&, PoisonousSporesAbility& a) {
                                              a.SetSlowValueProcent(slow);
                                          };
                                      })},
        {"BigGuyAbility", Kind<BigGuyAbility>({"additionalDamage"},
                                              [](const ContentReader& r) -> Setup<BigGuyAbility> {
                                                  const float damage =
                                                      NotNegative(r, "additionalDamage");
                                                  return [=](SceneObject&, BigGuyAbility& a) {
                                                      a.SetAdditionalDamage(damage);
                                                  };
                                              })},
    };
    return templates;
}

platform::ObjectTemplate AbilityObjectTemplate(const AbilityTemplate& kind,
                                               const AbilityContent& content) {
    // The kind is captured by reference, which holds because RegisterAbilityTemplates passes
    // entries of the static map; a temporary would leave the template with a dangling reference.
    // The content is copied, so the template does not depend on the catalogue it came from.
    return platform::ObjectTemplate(kPrefix + content.name, [&kind, content](SceneObject& root) {
        root.SetName(content.name);
        Ability& ability = kind.add(root);
        // The settings and looks common to all abilities are set first and the class's own setup
        // runs last, on an ability that already has them.
        ability.Setup(content.settings);
        ability.SetDescriptionValues(content.descriptionValues);
        // Looked up at each build because the picture belongs to the world's library. An icon that
        // is not found is passed on as null.
        ability.SetSprite(Icon(root.GetWorld(), content.abilitySprite));
        // Passed as a template, so no overlay object is made at this point.
        ability.SetShaderEffect(OverlayTemplate(content.name, content.look));
        ability.SetMobMaterial(MobTint(root.GetWorld(), content.name, content.look));
        ability.SetMobMark(MobMark(root.GetWorld(), content.look));
        content.setup(root, ability);
    });
}

// `name` is the catalogue name and `sprite` the bare picture name: "attacks/MushemboGrenade" is
// built as a shot named "abilities/grenade", which is where its picture comes from.
platform::ObjectTemplate AbilityProjectile(const std::string& name, const char* sprite,
                                           bool explosive) {
    // Built as a shot drawn with the ability's own picture (the shot's picture is named after
    // its template).
    const platform::ObjectTemplate shot = MakeRangeAttackTemplate(std::string(kPrefix) + sprite);
    return platform::ObjectTemplate(name, [shot, explosive](SceneObject& root) {
        // The shot is built in full first and the explosion's collider is then added to the same
        // object; a projectile that is not explosive stays an ordinary shot.
        shot.Build(root);
        if (explosive) root.AddComponent<MushemboAbilityCollider>();
    });
}

}  // namespace

std::vector<std::string> AbilityTemplateNames() {
    std::vector<std::string> names;
    // The map is sorted, so the names come out in alphabetical order. They cover every kind in the
    // code, whether or not there is content for it.
    for (const auto& [name, kind] : Templates()) names.push_back(kPrefix + name);
    return names;
}

std::string HeroAbilityTemplateName(const std::string& heroName) {
    // Puts the name together without looking it up: "Ashmo" gives "abilities/AshmoAbility", and a
    // hero without an ability of his own gives a name that no template has.
    return kPrefix + heroName + "Ability";
}

std::vector<std::string> AbilityProjectileTemplateNames() {
    // Has to list the same names that RegisterAbilityTemplates registers: a name found only here
    // would pass the content check and then have no template.
    return {kGrenade, kGoldenBullet};
}

AbilityContentLoadResult LoadAbilityContent(const std::filesystem::path& contentDirectory) {
    AbilityKinds kinds;
    // Keyed by the plain name without kPrefix, the form in which RegisterAbilityTemplates later
    // looks the loaded contents up again.
    for (const auto& [name, tmpl] : Templates()) kinds.emplace(name, tmpl.kind);
    return AbilityContentLoader::LoadAll(contentDirectory, kinds);
}

void RegisterAbilityTemplates(ObjectTemplateCatalog& catalog,
                              const AbilityContentCatalog& abilities) {
    for (const AbilityContent& content : abilities.Abilities()) {
        const auto kind = Templates().find(content.name);
        // Content whose name has no entry in Templates() is passed over without a message, and a
        // kind without content gets no template.
        if (kind != Templates().end())
            catalog.Register(AbilityObjectTemplate(kind->second, content));
    }
    // The projectiles are registered whatever the content holds, as they take nothing from it.
    // Only the grenade is explosive.
    catalog.Register(AbilityProjectile(kGrenade, "grenade", true));
    catalog.Register(AbilityProjectile(kGoldenBullet, "golden_bullet", false));
}

}  // namespace sg::authoring
