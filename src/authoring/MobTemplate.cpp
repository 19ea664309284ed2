// The mob template family: the mob, its projectile and the spiders' trail.
#include "authoring/MobTemplate.h"

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteTarget.h"
#include "units/enemy/EnemyBehaviour.h"
#include "units/enemy/EnemyColliderHandler.h"
#include "units/enemy/EnemyRangeAttackColliderHandler.h"
#include "units/enemy/EnemyState.h"
#include "units/enemy/MobAnimation.h"
#include "units/enemy/MobCombat.h"
#include "units/enemy/MobPoseSprites.h"
#include "units/movement/MobMover.h"

namespace sg::authoring {

using platform::SceneObject;

namespace {
// Holds the recipes for a mob, its shot and a spider's silk thread, and puts them into a
// catalogue. Each Make function wraps a lambda that is handed a root object and hangs components
// and children on it. The settings are copied into the lambdas, but the catalogue inside them is
// only a pointer, so it must outlive every template made here. A mob looks its shot up in that
// catalogue while it is being built, which is why all three recipes need registering before the
// first mob appears.
constexpr float kProjectileSpeed = 6.f;
constexpr float kProjectileRadius = 0.15f;

}  // namespace

platform::ObjectTemplate MakeMobTemplate(const MobTemplateSettings& settings) {
    // Captured by value because the caller's settings may be a local that is gone when a mob is
    // built, as they are in ProjectServices::RegisterTemplates.
    return platform::ObjectTemplate(MOB_TEMPLATE_NAME, [settings](SceneObject& root) {
        platform::World& world = root.GetWorld();
        auto& enemy = root.AddComponent<Enemy>();
        auto& state = root.AddComponent<EnemyState>();
        auto& combat = root.AddComponent<MobCombat>();
        auto& animation = root.AddComponent<MobAnimation>();
        auto& audio = root.AddComponent<MobAudio>();
        root.AddComponent<EnemyBehaviour>();
        root.AddComponent<MobMover>();

        // The layer belongs on this child rather than the root, since the body trigger sits here
        // beside the picture.
        SceneObject& picture = world.CreateObject("Sprite", &root);
        picture.SetLayer(MOB_PHYSICS_LAYER);
        auto& poses = picture.AddComponent<MobPoseSprites>();
        auto& renderer = picture.AddComponent<platform::SpriteRenderer>();
        poses.SetRenderer(&renderer);
        renderer.SetSortingLayer(MOB_SORTING_LAYER);
        auto& animator = picture.AddComponent<platform::Animator>();
        auto& body = picture.AddComponent<EnemyColliderHandler>();
        // The root's components get their partners on the child by pointer here; a part added to
        // the picture has to be wired in the same way.
        enemy.SetMobSpriteRenderer(&renderer);
        enemy.SetEnemyColliderHandler(&body);
        enemy.SetControllerLookup(settings.controllers);
        enemy.SetTemplateCatalog(settings.catalog);
        animation.SetAnimator(&animator);

        SceneObject& shootFrom = world.CreateObject("RangeAttackPoint", &root);
        // Local to the root, so the muzzle travels with the mob: 0.3 to the side of its origin and
        // 0.1 above it.
        shootFrom.GetTransform().SetLocalPosition({0.3f, 0.1f, 0});
        combat.SetRangeAttackTransform(&shootFrom);
        // With no catalogue, or none holding the projectile, the mob is still built but gets no
        // range-attack template.
        if (settings.catalog)
            if (const auto* projectile = settings.catalog->Find(MOB_PROJECTILE_TEMPLATE_NAME))
                combat.SetRangeAttackTemplate(*projectile);

        auto& move = world.CreateObject("MoveAudio", &root).AddComponent<platform::AudioSource>();
        auto& fx = world.CreateObject("EffectsAudio", &root).AddComponent<platform::AudioSource>();
        // Neither source may sound on creation; MobAudio receives both and the clip look-up below.
        move.SetPlayOnAwake(false);
        fx.SetPlayOnAwake(false);
        audio.SetSources(&move, &fx);
        audio.SetClipLookup(settings.clips);

        state.SetUnderInfluenceEffectsContentTransform(&world.CreateObject("Effects", &root));
        state.SetActivePoisons(&world.CreateObject("Poisons", &root));
    });
}

platform::ObjectTemplate MakeMobProjectileTemplate(const MobTemplateSettings& settings) {
    return platform::ObjectTemplate(MOB_PROJECTILE_TEMPLATE_NAME, [settings](SceneObject& root) {
        root.AddComponent<platform::CircleCollider2D>(kProjectileRadius);
        root.AddComponent<EnemyRangeAttackColliderHandler>().SetSpeed(kProjectileSpeed);
        auto& renderer = root.AddComponent<platform::SpriteRenderer>();
        renderer.SetSortingLayer(MOB_SORTING_LAYER);
        renderer.SetSpriteName(MOB_PROJECTILE_SPRITE);
        auto& animator = root.AddComponent<platform::Animator>();
        // A missing look-up or a null controller leaves the Animator without one, and the shot is
        // still built.
        if (settings.controllers)
            if (auto controller = settings.controllers("mob_projectile"))
                animator.SetController(std::move(controller));
    });
}

platform::ObjectTemplate MakeSpiderSilkTemplate() {
    return platform::ObjectTemplate(SPIDER_SILK_TEMPLATE_NAME, [](SceneObject& root) {
        // The thread hangs from the spider up to the top of the screen.
        root.GetTransform().SetLocalPosition({0, 2.f, 0});
        auto& renderer = root.AddComponent<platform::SpriteRenderer>();
        renderer.SetSortingLayer(MOB_SORTING_LAYER);
        // Same layer as the mob's picture, so the order decides: -1 draws the thread behind
        // pictures at order 0.
        renderer.SetSortingOrder(-1);
        renderer.SetSpriteName(SPIDER_SILK_SPRITE);
    });
}

void RegisterMobTemplates(ObjectTemplateCatalog& catalog, const MobTemplateSettings& settings) {
    catalog.Register(MakeMobProjectileTemplate(settings));
    catalog.Register(MakeSpiderSilkTemplate());
    catalog.Register(MakeMobTemplate(settings));
}

}  // namespace sg::authoring
