// The run of the game scene: spawners, locations, world, HUD, windows and music.
#include "authoring/RunScene.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "authoring/GameScene.h"
#include "authoring/HudTemplates.h"
#include "authoring/MobArt.h"
#include "authoring/MobTemplate.h"
#include "authoring/RunHud.h"
#include "authoring/RunRewards.h"
#include "authoring/WorldTemplates.h"
#include "core/EnemyFactory.h"
#include "core/ObjectTemplateCatalog.h"
#include "data/EnemyContentCatalog.h"
#include "data/EnemyContentLoader.h"
#include "data/LocationData.h"
#include "game_scene/BossHasComeScreenEffect.h"
#include "game_scene/BossHasDefeatScreenEffect.h"
#include "game_scene/BossSpawner.h"
#include "game_scene/EnemySpawner.h"
#include "game_scene/GameState.h"
#include "game_scene/Lighting.h"
#include "game_scene/LocationService.h"
#include "game_scene/NewLocationHasOpenScreenEffect.h"
#include "game_scene/ScreenEffectService.h"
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
#include "platform/services/paths/VertexPath.h"
#include "platform/storage/IPreferenceStore.h"
#include "services/Audio.h"
#include "services/GamesServiceReporter.h"
#include "services/ISaveService.h"
#include "services/LocationChoice.h"
#include "units/enemy/Enemy.h"
#include "units/hero/HeroState.h"
#include "units/hero/IHero.h"

namespace sg::authoring {

namespace {

using platform::SceneObject;
using platform::Vec3;

constexpr float kMutedDb = -80.f;
/// Where the level-up and new-location notices rise from: above the hero's cap.
constexpr float kNoticeHeight = 2.6f;

/// What the run keeps for as long as the scene lives: its translations, mob content and the
/// factory the spawner makes mobs with.
class RunSceneHolder : public platform::Component {
public:
    platform::LocalizationPackage localization;
    std::shared_ptr<EnemyContentCatalog> content;
    std::unique_ptr<EnemyFactory> factory;
    platform::Ref<platform::AudioSource> music;
};

/// The music level the player set, remembered while the pause mutes it.
float& UnmutedMusicDb() {
    static float db = 0;
    return db;
}

void SetMusicMute(platform::World& world, bool mute) {
    auto* audio = world.FindSystem<platform::AudioSystem>();
    if (!audio) return;
    platform::AudioMixer& mixer = audio->Mixer();
    const char* parameter = Audio::MUSIC_VOLUME_AUDIO_MIXER_PARAMETER;
    if (mute) {
        const float current = mixer.GetFloat(parameter).value_or(0.f);
        if (current > kMutedDb) UnmutedMusicDb() = current;
        mixer.SetFloat(parameter, kMutedDb);
    } else {
        mixer.SetFloat(parameter, UnmutedMusicDb());
    }
}

std::shared_ptr<const platform::VertexPath> Shifted(const MobPathShape& path, Vec3 by) {
    if (!path) return path;
    std::vector<Vec3> vertices = path->Vertices();
    for (Vec3& v : vertices) v = v + by;
    return std::make_shared<const platform::VertexPath>(std::move(vertices));
}

/// The layout is drawn around its own hero position; the scene's hero stands where the game
/// scene puts it, so every point and path moves by the difference.
void MoveLayoutTo(SpawnPointLayout& layout, Vec3 hero) {
    const Vec3 by = hero - layout.heroPosition;
    layout.heroPosition = hero;
    for (auto* group :
         {&layout.leftEdgeSpawnPoint, &layout.rightEdgeSpawnPoint, &layout.groundSpawnPoints,
          &layout.staticGroundSpawnPoints, &layout.topSpawnPoints, &layout.bottomSpawnPoints}) {
        for (SpawnPointLayout::Point& point : *group) {
            point.position = point.position + by;
            for (auto& path : point.spawnMobPaths) path = Shifted(path, by);
            for (auto& path : point.educationMobPaths) path = Shifted(path, by);
            point.targetPath = Shifted(point.targetPath, by);
        }
    }
}

EnemySpawner& BuildEnemySpawner(SceneObject& root, const SceneContext& context,
                                platform::di::Container& container, RunSceneHolder& holder,
                                IHero* hero) {
    platform::World& world = root.GetWorld();
    auto& mobContent = world.CreateObject("MobContent", &root);
    auto& points = world.CreateObject("SpawnPoints", &root);

    auto& spawnerObject = world.CreateObject("EnemySpawner", &root);
    spawnerObject.SetActive(false);
    auto& spawner = spawnerObject.AddComponent<EnemySpawner>();

    holder.factory = std::make_unique<EnemyFactory>(world, &container);
    SpawnerMobFactory mobs;
    mobs.create = [factory = holder.factory.get()](const platform::ObjectTemplate& tmpl, Vec3 at,
                                                   SceneObject* parent) {
        return &factory->Create(tmpl, at, 0, parent);
    };
    mobs.load = [](SceneObject& mob, const std::shared_ptr<EnemyData>& data) {
        auto* enemy = mob.GetComponent<Enemy>();
        if (!enemy) return false;
        enemy->LoadMob(data);
        return true;
    };
    auto* save = container.HasBinding<ISaveService>() ? container.Resolve<ISaveService>() : nullptr;
    spawner.Construct(hero, std::move(mobs), save, context.preferences);
    if (auto* templates = container.Resolve<ObjectTemplateCatalog>())
        if (const auto* mob = templates->Find(MOB_TEMPLATE_NAME)) spawner.SetMobTemplate(*mob);
    spawner.SetMobContent(&mobContent);
    // Without its pace file the run still plays, at the built-in pace (the problem is logged).
    if (auto pace = EnemySpawnerSettings::Load(context.contentDirectory))
        spawner.SetSettings(*pace);

    std::string error;
    if (auto layout = SpawnPointLayout::Load(context.contentDirectory, &error)) {
        MoveLayoutTo(*layout, {HERO_SPAWN_POINT.x, HERO_SPAWN_POINT.y, 0});
        auto make = [&points](const std::vector<SpawnPointLayout::Point>& group) {
            return SpawnPointLayout::CreateSpawnPoints(group, points);
        };
        spawner.SetSpawnPoints(make(layout->leftEdgeSpawnPoint), make(layout->rightEdgeSpawnPoint),
                               make(layout->groundSpawnPoints),
                               make(layout->staticGroundSpawnPoints), make(layout->topSpawnPoints),
                               make(layout->bottomSpawnPoints));
    }
    spawnerObject.SetActive(true);
    return spawner;
}

BossSpawner& BuildBossSpawner(SceneObject& root, IHero* hero, EnemySpawner& enemySpawner) {
    auto& object = root.GetWorld().CreateObject("BossSpawner", &root);
    object.SetActive(false);
    auto& boss = object.AddComponent<BossSpawner>();
    platform::Ref<EnemySpawner> spawner(&enemySpawner);
    boss.Construct(
        hero,
        [spawner](std::shared_ptr<EnemyData> data) -> SceneObject* {
            EnemySpawner* s = spawner.Get();
            return s ? s->SpawnMob(std::move(data)) : nullptr;
        },
        [](std::string_view effect) {
            ScreenEffectService* screen = ScreenEffectService::Instance();
            if (!screen) return;
            if (effect == BossSpawner::BOSS_HAS_COME_EFFECT)
                screen->Spawn<BossHasComeScreenEffect>();
            else if (effect == BossSpawner::BOSS_HAS_DEFEAT_EFFECT)
                screen->Spawn<BossHasDefeatScreenEffect>();
            else if (effect == BossSpawner::NEW_LOCATION_HAS_OPEN_EFFECT)
                screen->Spawn<NewLocationHasOpenScreenEffect>();
        });
    object.SetActive(true);
    return boss;
}

platform::AudioSource& BuildMusic(SceneObject& root, const Audio::MixerGroups& groups) {
    auto& source =
        root.GetWorld().CreateObject("Music", &root).AddComponent<platform::AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetOutputAudioMixerGroup(groups.music);
    // The pause mutes the music rather than stopping it, so it goes on where it was.
    source.SetPauseWithTimeScale(false);
    return source;
}

void PlayMusic(const platform::Ref<platform::AudioSource>& music, const SceneContext& context,
               const char* name, bool loop) {
    platform::AudioSource* source = music.Get();
    if (!source || !context.clips) return;
    platform::AudioClipPtr clip = context.clips(name);
    if (!clip) return;
    source->Stop();
    source->SetClip(std::move(clip));
    source->SetLoop(loop);
    source->Play();
}

const char* LocationMusic(LocationType type) {
    return type == LocationType::Location02_Swamp ? "SwampMusic" : "ForestMusic";
}

}  // namespace

GameState& EnsureGameState(platform::World& world, const SceneContext& context) {
    if (GameState* state = GameState::Instance()) return *state;
    auto& object = world.CreateObject("GameState");
    object.SetActive(false);
    auto& state = object.AddComponent<GameState>();
    GameStateServices services;
    services.currentScene = [&world]() -> std::optional<SceneType> {
        if (world.CurrentScene() < 0) return std::nullopt;
        return static_cast<SceneType>(world.CurrentScene());
    };
    services.setMusicMute = [&world](bool mute) { SetMusicMute(world, mute); };
    services.openPauseWindow = [] {
        if (RunWindows* windows = RunWindows::Instance()) windows->OpenPause();
    };
    services.closePauseWindow = [] {
        if (RunWindows* windows = RunWindows::Instance()) windows->ClosePause();
    };
    services.openLoseWindow = [] {
        if (RunWindows* windows = RunWindows::Instance()) windows->OpenLose();
    };
    services.reportBestScore = BestScoreReport(context);
    state.Construct(context.preferences, std::move(services));
    world.KeepAlive(object);
    object.SetActive(true);
    return state;
}

void AnnounceSceneChange(SceneType scene) {
    // There is no scene service yet: the scene list tells the game state itself, as each scene
    // is built, which is when a requested change takes effect.
    if (GameState* state = GameState::Instance()) state->SetGamePlayStatusAfterSceneLoad(scene);
}

void BuildRun(platform::World& world, const SceneContext& context, SceneObject& root,
              platform::di::Container& container) {
    auto& holderObject = world.CreateObject("Run", &root);
    auto& holder = holderObject.AddComponent<RunSceneHolder>();
    const auto content = context.contentDirectory;
    for (const auto& line : holder.localization.LoadDirectory(
             content / "translations", {"English", "Russian", "Chinese", "Spanish"}))
        platform::PlatformLog::Error(line);
    holder.localization.SetCurrentLanguage("English");
    platform::LocalizationPackage* localization = &holder.localization;

    if (auto* render = world.FindSystem<platform::RenderSystem>())
        RegisterMobArt(render->Sprites());

    auto* save = container.HasBinding<ISaveService>() ? container.Resolve<ISaveService>() : nullptr;
    if (container.HasBinding<EnemyContentCatalog>()) {
        // The project's mob kinds: the save writes their kill counts, so kills of this run last.
        holder.content = std::shared_ptr<EnemyContentCatalog>(
            std::shared_ptr<void>(), container.Resolve<EnemyContentCatalog>());
    } else {
        EnemyContentLoadResult loaded = EnemyContentLoader::LoadAll(content);
        for (const auto& line : loaded.errors) platform::PlatformLog::Error(line);
        holder.content = std::make_shared<EnemyContentCatalog>(std::move(loaded));
        holder.content->Construct(save);
    }
    container.Bind<IEnemyContent>().FromInstance(holder.content.get()).AsSingle();

    IHero* hero = container.HasBinding<IHero>() ? container.Resolve<IHero>() : nullptr;
    if (!hero) platform::PlatformLog::Error("game scene: no hero, the run has nobody to play");

    world.Physics().SetLayerCollision(MOB_PHYSICS_LAYER, MOB_PHYSICS_LAYER, false);

    const Audio::MixerGroups groups = Audio::SetupMixer(world);
    holder.music = &BuildMusic(holderObject, groups);
    const platform::Ref<platform::AudioSource> music = holder.music;
    const WorldClipLookup clips = context.clips;

    // The record counts from before the first mob, and its kill handler runs after the hero's.
    auto& record = world.CreateObject("RunRecord", &holderObject).AddComponent<RunRecord>();
    record.Construct(hero);

    EnemySpawner& enemySpawner = BuildEnemySpawner(holderObject, context, container, holder, hero);
    BossSpawner& bossSpawner = BuildBossSpawner(holderObject, hero, enemySpawner);
    record.WatchBossSpawner(bossSpawner);

    std::vector<std::shared_ptr<const LocationData>> locations(holder.content->Locations().begin(),
                                                               holder.content->Locations().end());
    Lighting& lighting = BuildLighting(world, &holderObject);
    BuildTimesOfDay(world, &holderObject, lighting, clips);
    BuildLocationBackground(world, &holderObject);
    BuildWeather(world, &holderObject, clips, &enemySpawner);
    BuildLocationService(world, &holderObject, std::move(locations), hero, &enemySpawner,
                         &bossSpawner,
                         [music, context](LocationType type) {
                             PlayMusic(music, context, LocationMusic(type), true);
                         })
        .SetDefaultLocationType(LocationChoice::Chosen(context.preferences));
    Tombstone* tombstone = nullptr;
    if (hero)
        tombstone =
            &BuildTombstone(world, &holderObject, hero, clips, groups.sound,
                            [music, context] { PlayMusic(music, context, "DefeatMusic", false); });

    platform::FloatingNumbers& numbers = BuildFloatingNumbers(world, localization);
    BuildVisualEffects(world, numbers, [] {
        if (Lighting* light = Lighting::Instance()) light->FlashExplosion();
    });
    BuildScreenEffects(world, localization);
    auto& noticePlace = world.CreateObject("HeroTopNotificationPlace", &holderObject);
    noticePlace.GetTransform().localPosition = {HERO_SPAWN_POINT.x,
                                                HERO_SPAWN_POINT.y + kNoticeHeight, 0};
    BuildGameNotifications(world, noticePlace, localization);

    platform::IGamesService* gamesService = nullptr;
    std::string leaderboardId;
    if (context.services && context.services->HasBinding<platform::IGamesService>())
        gamesService = context.services->Resolve<platform::IGamesService>();
    if (context.services && context.services->HasBinding<GamesServiceReporter>())
        if (auto* reporter = context.services->Resolve<GamesServiceReporter>())
            leaderboardId = reporter->Achievements().BestScoreLeaderboard().id;
    RunWindows& windows = BuildRunWindows(holderObject, hero, context.preferences, localization,
                                          gamesService, std::move(leaderboardId));
    BuildRunSummary(holderObject, container, localization);
    if (tombstone) windows.WatchTombstone(*tombstone);

    if (HeroState* heroState = hero ? hero->HeroState() : nullptr) {
        HeroRunServices services;
        services.GameLose = [] {
            if (GameState* state = GameState::Instance()) state->GameLose();
        };
        platform::IPreferenceStore* preferences = context.preferences;
        services.SetSessionScore = [preferences](std::int32_t score) {
            if (preferences) preferences->SetInt(GameState::SESSION_SCORE_PREFS, score);
        };
        heroState->SetRunServices(std::move(services));
    }
}

}  // namespace sg::authoring
