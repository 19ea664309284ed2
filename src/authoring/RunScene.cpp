// The run of the game scene: spawners, locations, world, HUD, windows and music.
#include "authoring/RunScene.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "authoring/GameScene.h"
#include "authoring/HudTemplates.h"
#include "authoring/MobTemplate.h"
#include "authoring/RunHud.h"
#include "authoring/RunRewards.h"
#include "authoring/WorldTemplates.h"
#include "core/IEnemyFactory.h"
#include "core/ObjectTemplateCatalog.h"
#include "core/SceneInstallers.h"
#include "data/EnemyContentCatalog.h"
#include "data/EnemyContentLoader.h"
#include "data/LocationData.h"
#include "game_scene/BossSpawner.h"
#include "game_scene/EnemySpawner.h"
#include "game_scene/GameSceneWindows.h"
#include "game_scene/GameState.h"
#include "game_scene/Lighting.h"
#include "game_scene/LocationService.h"
#include "game_scene/RunRecord.h"
#include "game_scene/ScreenEffectService.h"
#include "game_scene/SpawnPointFraming.h"
#include "game_scene/SpawnPointLayout.h"
#include "game_scene/Tombstone.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/di/Container.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/log/PlatformLog.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/services/games/IGamesService.h"
#include "platform/storage/IPreferenceStore.h"
#include "services/Audio.h"
#include "services/GamesServiceReporter.h"
#include "services/ISaveService.h"
#include "services/LocationChoice.h"
#include "services/ui/DialogueWindow.h"
#include "units/enemy/Enemy.h"
#include "units/hero/HeroState.h"
#include "units/hero/IHero.h"

namespace sg::authoring {

namespace {

using platform::SceneObject;

/// Where the level-up and new-location notices rise from: above the hero's cap.
constexpr float kNoticeHeight = 2.6f;

// Makes the parents for mobs and spawn points first, then fills an inactive spawner and wakes it
// last. A null hero is passed on as it is; BuildRun has already logged that case.
EnemySpawner& BuildEnemySpawner(SceneObject& root, const SceneContext& context,
                                platform::di::Container& container, IHero* hero) {
    platform::World& world = root.GetWorld();
    auto& mobContent = world.CreateObject("MobContent", &root);
    auto& points = world.CreateObject("SpawnPoints", &root);

    auto& spawnerObject = world.CreateObject("EnemySpawner", &root);
    // Keeps the component from waking until its services, template, pace and points are set.
    spawnerObject.SetActive(false);
    auto& spawner = spawnerObject.AddComponent<EnemySpawner>();

    spawner.Construct(hero, container.Resolve<IEnemyFactory>(), container.Resolve<ISaveService>(),
                      context.preferences);
    // Both the catalog and the entry in it may be missing; the spawner then simply gets no mob
    // template.
    if (auto* templates = container.Resolve<ObjectTemplateCatalog>())
        if (const auto* mob = templates->Find(MOB_TEMPLATE_NAME)) spawner.SetMobTemplate(*mob);
    spawner.SetMobContent(&mobContent);
    // Without its pace file the run still plays, at the built-in pace (the problem is logged).
    if (auto pace = EnemySpawnerSettings::Load(context.contentDirectory))
        spawner.SetSettings(*pace);

    std::string error;
    if (auto layout = SpawnPointLayout::Load(context.contentDirectory, &error)) {
        // Must come before the points are created, since they are made from the layout's data and
        // a later move would not reach them. It puts the layout around the hero's spawn point.
        layout->MoveTo({HERO_SPAWN_POINT.x, HERO_SPAWN_POINT.y, 0});
        auto make = [&points](const std::vector<SpawnPointLayout::Point>& group) {
            return SpawnPointLayout::CreateSpawnPoints(group, points);
        };
        // Six named groups, because SetSpawnPoints tells them apart by argument position alone.
        // Swapping two of them would compile and send mobs to the wrong edge.
        const auto left = make(layout->leftEdgeSpawnPoint);
        const auto right = make(layout->rightEdgeSpawnPoint);
        const auto ground = make(layout->groundSpawnPoints);
        const auto staticGround = make(layout->staticGroundSpawnPoints);
        const auto top = make(layout->topSpawnPoints);
        const auto bottom = make(layout->bottomSpawnPoints);
        std::vector<SpawnPoint*> all;
        // Loops over pointers to the groups, so no vector is copied; the order is the one
        // SetSpawnPoints takes.
        for (const auto* group : {&left, &right, &ground, &staticGround, &top, &bottom})
            all.insert(all.end(), group->begin(), group->end());
        // The framing gets one flat list of the very points the spawner gets in groups, so
        // whatever it does to a point is seen by the spawner too.
        points.AddComponent<SpawnPointFraming>().SetSpawnPoints(all);
        spawner.SetSpawnPoints(left, right, ground, staticGround, top, bottom);
    }
    // Reached even when the layout did not load: the spawner then wakes without any spawn points,
    // and the scene still gets a valid reference.
    spawnerObject.SetActive(true);
    return spawner;
}

// Same inactive-then-wake order as the enemy spawner, which must exist already because the boss
// spawner is constructed with a pointer to it.
BossSpawner& BuildBossSpawner(SceneObject& root, IHero* hero, EnemySpawner& enemySpawner) {
    auto& object = root.GetWorld().CreateObject("BossSpawner", &root);
    object.SetActive(false);
    auto& boss = object.AddComponent<BossSpawner>();
    boss.Construct(hero, &enemySpawner);
    object.SetActive(true);
    return boss;
}

}  // namespace

// Builds in order of dependency: the record, then the spawners it watches, then the locations that
// drive both spawners, then effects, notices and windows. The parts are joined by plain pointers
// handed over here, so moving a step up usually means that something it needs does not exist yet.
void BuildRun(platform::World& world, const SceneContext& context, SceneObject& root,
              platform::di::Container& container) {
    auto& holderObject = world.CreateObject("Run", &root);
    platform::LocalizationPackage* localization =
        container.Resolve<platform::LocalizationPackage>();

    // The project's mob kinds: the save writes their kill counts, so kills of this run last.
    auto* mobContent = container.Resolve<EnemyContentCatalog>();
    // Null does not stop the build. It is passed on to the spawners, locations and windows, and
    // only the tombstone is left out.
    IHero* hero = container.TryResolve<IHero>();
    if (!hero) platform::PlatformLog::Error("game scene: no hero, the run has nobody to play");

    // Switches off collisions between mobs, so a crowd can overlap instead of pushing itself
    // apart; mobs still collide with other layers as before.
    world.Physics().SetLayerCollision(MOB_PHYSICS_LAYER, MOB_PHYSICS_LAYER, false);

    const Audio::MixerGroups groups = Audio::SetupMixer(world);
    const WorldClipLookup clips = context.clips;

    // The record counts from before the first mob, and its kill handler runs after the hero's.
    auto& record = world.CreateObject("RunRecord", &holderObject).AddComponent<RunRecord>();
    record.Construct(hero);

    EnemySpawner& enemySpawner = BuildEnemySpawner(holderObject, context, container, hero);
    BossSpawner& bossSpawner = BuildBossSpawner(holderObject, hero, enemySpawner);
    // A separate step, because the record has to exist before the spawners and so cannot be given
    // this one when it is constructed.
    record.WatchBossSpawner(bossSpawner);

    // Copies shared pointers, so the location service shares ownership of the data with the
    // catalog. Without a catalog the list stays empty and the service is built with no locations.
    std::vector<std::shared_ptr<const LocationData>> locations;
    if (mobContent)
        locations.assign(mobContent->Locations().begin(), mobContent->Locations().end());
    // The times of day are given this same light, so it has to be built first.
    Lighting& lighting = BuildLighting(world, &holderObject);
    BuildTimesOfDay(world, &holderObject, lighting, clips);
    BuildLocationBackground(world, &holderObject);
    BuildWeather(world, &holderObject, clips, &enemySpawner);
    // The list is moved in and must not be used below this call. The service also takes both
    // spawners by address, which is why they are built above.
    LocationService& locationService = BuildLocationService(
        world, &holderObject, std::move(locations), hero, &enemySpawner, &bossSpawner);
    // Binds the instance that was just built, so it can come only after BuildLocationService; from
    // here on the container can hand it out.
    LocationServiceInstaller(locationService).InstallBindings(container);
    locationService.SetDefaultLocationType(LocationChoice::Chosen(context.preferences));
    Tombstone* tombstone = nullptr;
    // The one builder here that is given a mixer group, the sound group from SetupMixer.
    if (hero) tombstone = &BuildTombstone(world, &holderObject, hero, clips, groups.sound);

    // The visual effects take these numbers by reference, so this comes before them.
    platform::FloatingNumbers& numbers = BuildFloatingNumbers(world, localization);
    BuildVisualEffects(world, numbers);
    BuildScreenEffects(world, localization);
    auto& noticePlace = world.CreateObject("HeroTopNotificationPlace", &holderObject);
    // Local to the run's root: level with the hero's spawn point in x and 2.6 units above it in y.
    // It is a fixed place and does not follow the hero.
    noticePlace.GetTransform().SetLocalPosition(
        {HERO_SPAWN_POINT.x, HERO_SPAWN_POINT.y + kNoticeHeight, 0});
    BuildGameNotifications(world, noticePlace, localization);

    auto* reporter = container.Resolve<GamesServiceReporter>();
    // Without a reporter the leaderboard id is an empty string, and without a dialogue window the
    // last argument is null; the windows are built either way.
    GameSceneWindows& windows = BuildGameSceneWindows(
        holderObject, hero, context.preferences, localization,
        container.Resolve<platform::IGamesService>(),
        reporter ? reporter->Achievements().BestScoreLeaderboard().id : std::string(),
        container.TryResolve<DialogueWindow>());
    BuildRunSummary(holderObject, container, localization);
    // Needs both ends, so it waits until the windows exist. With no hero there is no tombstone,
    // and the windows are then told of none.
    if (tombstone) windows.WatchTombstone(*tombstone);
    // Kept last so that anything created by this call finds the location service bound and the
    // rest of the run in place.
    container.ResolveNonLazy();
}

}  // namespace sg::authoring
