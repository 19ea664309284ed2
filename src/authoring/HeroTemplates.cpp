// The hero templates and the hero's swing and projectile templates.
#include "authoring/HeroTemplates.h"

#include <string>

#include "data/HeroContentLoader.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "services/Audio.h"
#include "units/hero/AnimationSpritesStruct.h"
#include "units/hero/Hero.h"
#include "units/hero/HeroAnimation.h"
#include "units/hero/HeroAttackHandler.h"
#include "units/hero/HeroCombat.h"
#include "units/hero/HeroMeleeAttackColliderHandler.h"
#include "units/hero/HeroRangeAttackColliderHandler.h"
#include "units/hero/HeroState.h"
#include "units/hero/PlayerAnimationHandler.h"
#include "units/hero/PlayerColliderHandler.h"
#include "units/hero/PlayerCombatTriggers.h"
#include "units/hero/PlayerInput.h"
#include "units/hero/PlayerMover.h"

namespace sg::authoring {

namespace {

using platform::SceneObject;

// Draw order inside the scene: backdrop and ground are far below, swings and shots above.
constexpr int kGroundSpotOrder = -10;
constexpr int kBodyOrder = 0;
constexpr int kAttackOrder = 5;

/// The hero everybody owns; its pictures stand in for heroes still waiting for their own.
constexpr const char* kSharedBodyFolder = "heroes/Ashmo";

// Having the idle picture is the test for the whole folder: a hero with `idle` but no other
// pictures still gets its own folder. Without a render system there is no library to ask, so the
// shared folder is used.
std::string PictureFolder(platform::World& world, PlayerType type) {
    const std::string own = "heroes/" + std::string(ToString(type));
    auto* render = world.FindSystem<platform::RenderSystem>();
    if (render && render->Sprites().Has(own + "/idle")) return own;
    return kSharedBodyFolder;
}

// Each source gets its own child object, so it can be found by name and set up separately. It
// stays silent until something plays it.
platform::AudioSource& AddSource(SceneObject& root, const char* name,
                                 platform::AudioMixerGroup* group) {
    auto& source = root.GetWorld().CreateObject(name, &root).AddComponent<platform::AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetOutputAudioMixerGroup(group);
    return source;
}

// Fills an empty root with one complete hero. The logic components go on the root first, because
// the child objects made afterwards (pictures, collider, sounds, attack triggers) are handed to
// them by pointer. Those children belong to the same root as the components that point to them.
void BuildHero(SceneObject& root, PlayerType type, const HeroTemplateSettings& settings) {
    auto& world = root.GetWorld();
    auto& hero = root.AddComponent<Hero>();
    hero.SetPlayerType(type);
    root.AddComponent<HeroState>();
    auto& combat = root.AddComponent<HeroCombat>();
    auto& animation = root.AddComponent<HeroAnimation>();
    root.AddComponent<PlayerMover>();
    auto& audio = root.AddComponent<HeroAudio>();
    root.AddComponent<PlayerInput>();

    auto& spot = world.CreateObject("GroundSpot", &root);
    spot.GetTransform().SetLocalPosition({0, 0.05f, 0});
    auto& spotRenderer = spot.AddComponent<platform::SpriteRenderer>();
    spotRenderer.SetSpriteName("heroes/ground_spot");
    spotRenderer.SetSortingOrder(kGroundSpotOrder);
    hero.SetPlayerPlaceSpriteRenderer(&spotRenderer);

    // One set of sprites serves both the first picture of the body and the animation defaults
    // below, so the two come from the same folder.
    const AnimationSpritesStruct sprites =
        AnimationSpritesStruct::FromFolder(PictureFolder(world, type));
    auto& body = world.CreateObject("Body", &root);
    auto& bodyRenderer = body.AddComponent<platform::SpriteRenderer>();
    bodyRenderer.SetSpriteName(sprites.IdleStartAnimationSprite);
    bodyRenderer.SetSortingOrder(kBodyOrder);
    hero.SetPlayerSpriteRenderer(&bodyRenderer);
    // The controller is optional: without one, the body gets no Animator and HeroAnimation is left
    // with the default sprites set below.
    if (settings.animatorController) {
        auto& animator = body.AddComponent<platform::Animator>(settings.animatorController);
        animation.SetAnimator(&animator);
    }
    body.AddComponent<PlayerAnimationHandler>();
    animation.SetDefaultAnimationSprites(sprites);

    auto& bodyCollider = world.CreateObject("BodyCollider", &root);
    // With a radius of 0.9 around a point 1.1 above the root, the circle covers heights from 0.2
    // to 2.0.
    bodyCollider.GetTransform().SetLocalPosition({0, 1.1f, 0});
    bodyCollider.AddComponent<platform::CircleCollider2D>(0.9f);
    hero.SetPlayerColliderHandler(&bodyCollider.AddComponent<PlayerColliderHandler>());

    // Every sound of the hero goes through HeroesFX (under Sounds), attack one-shots included:
    // they take the FX source's group.
    platform::AudioMixerGroup* heroesFX = Audio::SetupMixer(world).heroesFX;
    // Four separate sources let a voice line, an effect, the looping background and an ability
    // sound each have their own settings. The background is the one that loops.
    auto& voice = AddSource(root, "Voice", heroesFX);
    auto& fx = AddSource(root, "FX", heroesFX);
    auto& background = AddSource(root, "BackgroundFX", heroesFX);
    background.SetLoop(true);
    // The hum is part of the run's world: it holds while the game is paused.
    background.SetPauseWithTimeScale(true);
    audio.SetSources(&voice, &fx, &background, &AddSource(root, "AbilityAudio", heroesFX));
    if (settings.clips) audio.SetClipLookup(settings.clips);

    auto& triggersObject = world.CreateObject("Triggers", &root);
    auto& triggers = triggersObject.AddComponent<PlayerCombatTriggers>();
    static constexpr const char* kNames[4] = {"RightDownAttack", "RightUpAttack", "LeftDownAttack",
                                              "LeftUpAttack"};
    HeroAttackHandler* handlers[4] = {};
    // The index ties together the names, `kAttackPlaces`, `kAttackPlaceAngles` and the arguments
    // of SetTriggers below: right-down, right-up, left-down, left-up. Reordering one without the
    // others would send an attack to the wrong quadrant.
    for (int i = 0; i < 4; ++i) {
        auto& handlerObject = world.CreateObject(kNames[i], &triggersObject);
        auto& place = world.CreateObject("AttackPlace", &handlerObject);
        place.GetTransform().SetLocalPosition({kAttackPlaces[i].x, kAttackPlaces[i].y, 0});
        place.GetTransform().SetLocalEulerAngles({0, 0, kAttackPlaceAngles[i]});
        auto& effectPlace = world.CreateObject("AttackEffectPlace", &handlerObject);
        // The effect place shares the position of the attack place but not its angle, so it stays
        // unrotated. Copying the local position is enough because both have the same parent.
        effectPlace.GetTransform().SetLocalPosition(place.GetTransform().LocalPosition());
        handlers[i] = &handlerObject.AddComponent<HeroAttackHandler>();
        handlers[i]->SetHeroObject(&root);
        handlers[i]->SetAttackPlace(&place);
        handlers[i]->SetAttackEffectPlace(&effectPlace);
    }
    // Done after the loop, when all four handlers exist and know their hero and places.
    triggers.SetTriggers(handlers[0], handlers[1], handlers[2], handlers[3]);
    combat.SetTriggers(&triggers);
}

}  // namespace

// Nothing is built here: the builder runs later, once for each object made from the template. It
// holds its own copy of `settings`, so the caller's struct may go away after this call.
platform::ObjectTemplate MakeHeroTemplate(PlayerType playerType,
                                          const HeroTemplateSettings& settings) {
    return platform::ObjectTemplate(
        "heroes/" + std::string(ToString(playerType)),
        [playerType, settings](SceneObject& root) { BuildHero(root, playerType, settings); });
}

// Each name is used twice, as the template's name in the catalog and as its sprite's name, so a
// new entry needs a picture under the same path. RegisterHeroTemplates makes one template for
// each.
std::vector<std::string> MeleeAttackTemplateNames() {
    return {"attacks/Swing",       "attacks/HeavySwing",  "attacks/KnifeSlash",
            "attacks/BladeArm",    "attacks/WristBlades", "attacks/WrenchSwing",
            "attacks/MalletSwing", "attacks/Bite",        "attacks/TailSwipe"};
}

std::vector<std::string> RangeAttackTemplateNames() {
    return {"attacks/Bullet",   "attacks/Arrow",  "attacks/Pellets",    "attacks/PlasmaBolt",
            "attacks/FluxBolt", "attacks/Rocket", "attacks/CartoonBomb"};
}

// The name is captured by value because the builder outlives the reference passed in.
platform::ObjectTemplate MakeMeleeAttackTemplate(const std::string& name) {
    return platform::ObjectTemplate(name, [name](SceneObject& root) {
        // The reach of a swing: a circle around the attack place, a little ahead of it.
        auto& collider = root.AddComponent<platform::CircleCollider2D>(1.0f);
        // The offset is in the object's own space, so the reach turns with it. With radius 1.0 it
        // runs from 0.5 behind the object's origin to 1.5 ahead along its x axis.
        collider.SetOffset({0.5f, 0});
        root.AddComponent<HeroMeleeAttackColliderHandler>();
        auto& renderer = root.AddComponent<platform::SpriteRenderer>();
        renderer.SetSpriteName(name);
        renderer.SetSortingOrder(kAttackOrder);
    });
}

platform::ObjectTemplate MakeRangeAttackTemplate(const std::string& name) {
    // A shot has the same parts as a swing, except for its handler and a much smaller circle, 0.25
    // against 1.0 and with no offset, so it has to come close to touch.
    return platform::ObjectTemplate(name, [name](SceneObject& root) {
        root.AddComponent<platform::CircleCollider2D>(0.25f);
        root.AddComponent<HeroRangeAttackColliderHandler>();
        auto& renderer = root.AddComponent<platform::SpriteRenderer>();
        renderer.SetSpriteName(name);
        renderer.SetSortingOrder(kAttackOrder);
    });
}

// Adds a template for each playable hero, then the nine swings and seven shots. A hero missing
// from PlayableHeroes gets no template here, and the same `settings` go to every hero.
void RegisterHeroTemplates(ObjectTemplateCatalog& catalog, const HeroTemplateSettings& settings) {
    for (PlayerType type : HeroContentLoader::PlayableHeroes())
        catalog.Register(MakeHeroTemplate(type, settings));
    for (const auto& name : MeleeAttackTemplateNames())
        catalog.Register(MakeMeleeAttackTemplate(name));
    for (const auto& name : RangeAttackTemplateNames())
        catalog.Register(MakeRangeAttackTemplate(name));
}

}  // namespace sg::authoring
