// The project-wide services and their start-up.
#include "authoring/ProjectServices.h"

#include <fstream>
#include <map>
#include <sstream>

#include "authoring/AbilityTemplates.h"
#include "authoring/Advertising.h"
#include "authoring/GamesServiceScreens.h"
#include "authoring/HeroTemplates.h"
#include "authoring/HudTemplates.h"
#include "authoring/ItemTemplates.h"
#include "authoring/MobTemplate.h"
#include "core/DebugService.h"
#include "data/EnemyContentCatalog.h"
#include "data/GameContentService.h"
#include "data/HeroContentLoader.h"
#include "data/IEnemyContent.h"
#include "data/ItemContentLoader.h"
#include "data/ResourceStorageService.h"
#include "data/ResourceType.h"
#include "game_scene/GameState.h"
#include "platform/animation/AnimatorControllerLoader.h"
#include "platform/audio/synth/RecipeClipCache.h"
#include "platform/cloud/CloudDatabaseSystem.h"
#include "platform/cloud/MemoryCloudDatabase.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/log/PlatformLog.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/services/games/LocalGamesService.h"
#include "platform/storage/IPreferenceStore.h"
#include "services/Audio.h"
#include "services/GamesServiceAchievements.h"
#include "services/GamesServiceReporter.h"
#include "services/Localization.h"
#include "services/OnlineStartupService.h"
#include "services/SaveService.h"
#include "services/SaveWriteRetry.h"
#include "services/Scenes.h"
#include "services/ScenesService.h"
#include "services/ServicesCoreInitializer.h"
#include "services/Statistics.h"
#include "units/abilities/InfluenceEffect.h"
#include "units/abilities/InfluenceEffectLoader.h"
#include "units/hero/ResetAttackAnimatorBoolsBehaviour.h"

namespace sg::authoring {

// Creates and connects the services that last for the whole process, and brings the game to its
// first scene. The constructor prepares what needs no player data: sounds, database, games service
// and object templates. Install then reads the content, lets the bootstrap put the core services
// into the container, adds the remaining bindings and tells the save which records to keep. The
// load itself runs as the world steps, and when it finishes ApplyCurrentHero may replace the saved
// hero. EnterFirstScene comes after Install and, except for the launch scene, first steps the
// world until the load has ended.
ProjectServices::ProjectServices(platform::World& world, platform::IPreferenceStore& preferences,
                                 ProjectSettings settings)
    : _world(world), _preferences(preferences), _settings(std::move(settings)) {
    auto cache = std::make_shared<platform::RecipeClipCache>(_settings.contentDirectory / "audio");
    // Heroes, mobs, items and music all receive copies of this function, and the shared pointer
    // makes them use one cache.
    _clips = [cache](std::string_view name) { return cache->Find(name); };
    _database = _settings.cloudDatabase;
    // The caller's database is used but not owned; without one, a database in memory is created
    // and owned here. Either way _database is set from this point on, and the code below
    // dereferences it without a check.
    if (!_database) {
        _ownDatabase = std::make_unique<platform::MemoryCloudDatabase>(
            [](std::string_view line) { platform::PlatformLog::Error(line); });
        _database = _ownDatabase.get();
    }
    _world.AddSystem<platform::CloudDatabaseSystem>(*_database);
    // Saves the cloud database refused are tried again, a frame at a time.
    _world.AddSystem<SaveWriteRetry>();
    // Only half ready: the gold storage and the reporter reach it in Install, once the storage
    // exists.
    _statistics = std::make_unique<Statistics>(_preferences);

    // Without a data directory the service is built with no file to record in.
    _gamesService = _settings.dataDirectory.empty()
                        ? std::make_unique<platform::LocalGamesService>()
                        : std::make_unique<platform::LocalGamesService>(
                              _settings.dataDirectory / platform::LocalGamesService::FILE_NAME);
    std::vector<std::string> achievementErrors;
    auto achievements =
        GamesServiceAchievements::Load(_settings.contentDirectory, &achievementErrors);
    // Bad lines are logged and start-up goes on; the reporter below falls back to an empty
    // catalogue if none was loaded.
    for (const auto& line : achievementErrors) platform::PlatformLog::Error(line);
    // Without the catalogue nothing can be reported by id; the reporter then logs each name.
    _gamesReporter = std::make_unique<GamesServiceReporter>(
        *_gamesService, achievements ? std::move(*achievements) : GamesServiceAchievements{});
    _gamesReporter->ConfigureService();

    _container = std::make_unique<platform::di::Container>(_world);
    _container->onError = [](const std::string& line) { platform::PlatformLog::Error(line); };
    // Needs _clips, and must come before Install, because reading the items checks names against
    // these templates.
    RegisterTemplates();
}

ProjectServices::~ProjectServices() = default;

// Fills the catalogue with heroes, mobs, items, influence effects and abilities. Everything lands
// in the one _templates member, whose address the mobs keep.
void ProjectServices::RegisterTemplates() {
    platform::StateBehaviourRegistry behaviours;
    // Behaviours go into the registry before the hero file is loaded, as the loader is given the
    // registry. The mob files further down are loaded without one.
    RegisterHeroAnimationBehaviours(behaviours);
    const auto path = _settings.contentDirectory / "animations" / "hero.json";
    auto loaded = platform::AnimatorControllerLoader(&behaviours).LoadFile(path);
    for (const auto& error : loaded.errors) platform::PlatformLog::Error(error);
    RegisterHeroTemplates(_templates, HeroTemplateSettings{loaded.controller, _clips});

    // Mob controllers by name (content/animations/<name>.json), each read once.
    auto controllers = std::make_shared<
        std::map<std::string, std::shared_ptr<const platform::AnimatorController>, std::less<>>>();
    const auto animations = _settings.contentDirectory / "animations";
    MobTemplateSettings mobs;
    // Turns a name into a controller: "mob" becomes animations/mob.json. The map sits behind a
    // shared pointer because this function is copied into the templates, and a map held by value
    // would be read anew for each copy.
    mobs.controllers =
        [controllers,
         animations](std::string_view name) -> std::shared_ptr<const platform::AnimatorController> {
        if (const auto it = controllers->find(name); it != controllers->end()) return it->second;
        auto mobLoaded = platform::AnimatorControllerLoader().LoadFile(
            animations / (std::string(name) + ".json"));
        for (const auto& error : mobLoaded.errors) platform::PlatformLog::Error(error);
        // Stored even when the load gave null, so a broken file is read and logged once rather
        // than for every mob.
        controllers->emplace(std::string(name), mobLoaded.controller);
        return mobLoaded.controller;
    };
    mobs.clips = _clips;
    // The same catalogue the mobs are registered in, so that a mob being built finds its
    // projectile there. It is a pointer to a member, so this object must outlive the mobs'
    // templates.
    mobs.catalog = &_templates;
    RegisterMobTemplates(_templates, mobs);
    RegisterItemTemplates(_templates, ItemTemplateSettings{_clips});

    // The effects (abilities', items' and talents' influence effects) are read once for every
    // scene; a refused file leaves its effect out, logged.
    if (!_settings.contentDirectory.empty())
        InfluenceEffectLoader::LoadInto(_settings.contentDirectory, _templates);
    // The abilities' files are read once; a refused one leaves its ability out, logged.
    _abilities = AbilityContentCatalog(LoadAbilityContent(_settings.contentDirectory).abilities);
    // The member is filled first because this call and the later container binding both use that
    // same catalogue.
    RegisterAbilityTemplates(_templates, _abilities);
}

// Reads items, resources and mobs, then gives the bootstrap a template for each core service. The
// lambdas capture local copies instead of this object, so each template carries the pointers and
// shared lists it needs. It has to run before InstallBindings, which uses the _enemyContent and
// _save made here.
void ProjectServices::AuthorBootstrap() {
    // Items and resources are read together, once: the loader reports each bad file one time.
    const ObjectTemplateCatalog* templates = &_templates;
    // The loader is given a test for whether a template name is known, which only answers properly
    // once the constructor has registered the templates.
    ItemContentLoadResult itemContent = ItemContentLoader::LoadAll(
        _settings.contentDirectory,
        [templates](std::string_view name) { return templates->Has(name); });
    _resources = itemContent.resources;
    // Held by shared pointer so that copying the template does not copy the list of items.
    auto items =
        std::make_shared<std::vector<std::shared_ptr<ItemAsset>>>(std::move(itemContent.items));
    EnemyContentLoadResult mobs = EnemyContentLoader::LoadAll(_settings.contentDirectory);
    // Logged before the result is moved into the catalogue on the next line; after the move its
    // errors could no longer be relied on.
    for (const auto& line : mobs.errors) platform::PlatformLog::Error(line);
    _enemyContent = std::make_shared<EnemyContentCatalog>(std::move(mobs));
    const auto resourceAssets = _resources;
    const auto enemyContent = _enemyContent;

    platform::ICloudDatabase* database = _database;
    _bootstrap.SetOnlineStartupServiceTemplate(
        platform::ObjectTemplate("OnlineStartupService", [database](platform::SceneObject& root) {
            auto& service = root.AddComponent<OnlineStartupService>();
            service.SetCloudDatabase(database);
            service.SetStartupNotificationTemplate(OverlayNoticeTemplate());
        }));
    const auto heroDirectory = _settings.contentDirectory / "heroes";
    platform::IPreferenceStore* preferences = &_preferences;
    _bootstrap.SetGameContentServiceTemplate(platform::ObjectTemplate(
        "GameContentService", [heroDirectory, items, preferences, resourceAssets,
                               enemyContent](platform::SceneObject& root) {
            auto& content = root.AddComponent<GameContentService>();
            content.SetPreferences(preferences);
            // Heroes are read when the service object is built, whereas items, resources and mobs
            // were read above and are only handed over.
            content.SetHeroAssets(HeroContentLoader::LoadAll(heroDirectory).heroes);
            content.SetItemAssets(*items);
            content.SetResourceAssets(resourceAssets);
            // The ordinary kinds only; bosses are kept in a separate list, which Install adds for
            // the save.
            content.SetMobsAssets(enemyContent->MobsAssets());
        }));
    _save = std::make_unique<sg::SaveService>(*_database, _preferences, _world.Rng());
    // The bootstrap gets a bare pointer; the save stays owned by this object.
    _bootstrap.SetSaveService(_save.get());
    _bootstrap.SetScenesServiceTemplate(platform::ObjectTemplate(
        "ScenesService", [](platform::SceneObject& root) { root.AddComponent<ScenesService>(); }));
    const auto resources = _resources;
    _bootstrap.SetResourceStorageServiceTemplate(platform::ObjectTemplate(
        "ResourceStorageService", [resources](platform::SceneObject& root) {
            // The same asset objects that the content service and the save receive, so all three
            // work on one gold asset.
            root.AddComponent<ResourceStorageService>().SetResourceAssets(resources);
        }));
    _bootstrap.SetDebugServiceTemplate(platform::ObjectTemplate(
        "DebugService", [](platform::SceneObject& root) { root.AddComponent<DebugService>(); }));
    _bootstrap.SetServicesCoreInitializerTemplate(platform::ObjectTemplate(
        "ServicesCoreInitializer",
        [](platform::SceneObject& root) { root.AddComponent<ServicesCoreInitializer>(); }));
}

// Adds the bindings the bootstrap does not make. Install calls it once the content has been read
// and the save exists, since both are used straight away.
void ProjectServices::InstallBindings(platform::di::Container& container) {
    container.Bind<ObjectTemplateCatalog>().FromInstance(&_templates).AsSingle().NonLazy();
    container.Bind<platform::IPreferenceStore>().FromInstance(&_preferences).AsSingle().NonLazy();

    // The mob kinds were read with the content; their kill counts are the save's.
    _enemyContent->Construct(_save.get());
    // One catalogue bound under two types: asking for the class or for the interface gives the
    // same object, with the same kill counts.
    container.Bind<EnemyContentCatalog>().FromInstance(_enemyContent.get()).AsSingle().NonLazy();
    container.Bind<IEnemyContent>().FromInstance(_enemyContent.get()).AsSingle().NonLazy();
    container.Bind<AbilityContentCatalog>().FromInstance(&_abilities).AsSingle().NonLazy();
    container.Bind<Statistics>().FromInstance(_statistics.get()).AsSingle().NonLazy();
    container.Bind<platform::IGamesService>()
        .FromInstance(_gamesService.get())
        .AsSingle()
        .NonLazy();
    container.Bind<GamesServiceReporter>().FromInstance(_gamesReporter.get()).AsSingle().NonLazy();

    const auto translations = _settings.contentDirectory / "translations";
    container.Bind<Localization>()
        .FromNewTemplateCopy(platform::ObjectTemplate(
            "Localization",
            [translations, preferences = &_preferences](platform::SceneObject& root) {
                auto& localization = root.AddComponent<Localization>();
                // Problems in the translation files are logged line by line and do not stop the
                // start-up.
                for (const auto& line : localization.Package().LoadDirectory(
                         translations, {"English", "Russian", "Chinese", "Spanish"}))
                    platform::PlatformLog::Error(line);
                // The preferences come before RestoreLanguage, which needs them to know the
                // player's choice, and the texts are already loaded by then.
                localization.Construct(preferences);
                localization.RestoreLanguage();
            }))
        .AsSingle()
        .NonLazy();
    container.Bind<platform::LocalizationPackage>()
        .FromMethod([](platform::di::Container& c) -> platform::LocalizationPackage* {
            // The package lives inside the Localization component, so it is reached through that
            // service instead of being built again. If the service cannot be resolved the result
            // is null, which Install allows for.
            auto* localization = c.Resolve<Localization>();
            return localization ? &localization->Package() : nullptr;
        })
        .AsSingle()
        .NonLazy();

    // Bound ahead of Audio, whose builder looks for the Scenes instance; keep this order when
    // adding bindings.
    container.Bind<Scenes>()
        .FromNewTemplateCopy(platform::ObjectTemplate(
            "Scenes", [](platform::SceneObject& root) { root.AddComponent<Scenes>(); }))
        .AsSingle()
        .NonLazy();
    // Local copies for the lambda below, so that it does not have to capture this object.
    const HeroAudio::ClipLookup clips = _clips;
    platform::IPreferenceStore* preferences = &_preferences;
    container.Bind<Audio>()
        .FromNewTemplateCopy(platform::ObjectTemplate(
            "Audio",
            [clips, preferences](platform::SceneObject& root) {
                auto& audio = root.AddComponent<Audio>();
                audio.Construct(preferences);
                Audio::Clips music;
                // These seven clips are looked up while Audio is being built, not when they first
                // play, so their recipes count towards the start-up time.
                music.simpleButtonOnClickSound = clips("Click");
                music.purchaseButtonOnClickSound = clips("Purchase");
                music.mainMenuMusic = clips("MenuLoop");
                music.shopMusic = clips("ShopMusic");
                music.defeatMusic = clips("DefeatMusic");
                music.location01ForestMusic = clips("ForestMusic");
                music.location02SwampMusic = clips("SwampMusic");
                audio.SetClips(std::move(music));
                // Without a Scenes instance at this moment Audio is not subscribed, and no later
                // step here makes up for it.
                if (Scenes* scenes = Scenes::Instance())
                    audio.SetSceneChangedNotification(&scenes->SceneChangedOnType, scenes);
            }))
        .AsSingle()
        .NonLazy();
    GamesServiceReporter* reporter = _gamesReporter.get();
    container.Bind<GameState>()
        .FromNewTemplateCopy(platform::ObjectTemplate(
            "GameState",
            [preferences, reporter](platform::SceneObject& root) {
                // The reporter is owned by this object and passed as a plain pointer, so it has to
                // outlive the GameState.
                root.AddComponent<GameState>().Construct(preferences, reporter);
            }))
        .AsSingle()
        .NonLazy();
}

// Each step leans on the one before: content is read, the bootstrap binds the core services, the
// pointers to them are fetched, and only then are the other bindings made and created. The
// player's data is not in yet when this returns.
void ProjectServices::Install() {
    AuthorBootstrap();
    _bootstrap.Install(*_container);
    // Both casts give null if the container holds another implementation, and the later hero
    // override checks for that.
    _content = dynamic_cast<GameContentService*>(_container->Resolve<IGameContentService>());
    _resourceStorage =
        dynamic_cast<ResourceStorageService*>(_container->Resolve<IResourceStorageService>());
    // Completes the counters before they are bound, so whoever resolves Statistics gets them with
    // storage and reporter in place.
    _statistics->Construct(_resourceStorage, _gamesReporter.get());
    InstallBindings(*_container);
    _container->ResolveNonLazy();
    auto* localization = _container->Resolve<platform::LocalizationPackage>();
    // The games service's screens need the texts and are left out without them; advertising is
    // installed either way and is passed the possibly null package.
    if (localization) InstallGamesServiceScreens(_world, *_gamesService, localization);
    InstallAdvertising(_world, _settings.contentDirectory, localization);
    // The items come from the content service. The gold asset finds its entry of the resources
    // record by name once the load has pushed the records; should its file be refused, the
    // name still makes and keeps the record.
    _save->SetResources(_resources);
    // Only the middle list is filled, with the name of the gold resource; the other two are left
    // empty.
    _save->SetContentNames({}, {std::string(ToString(ResourceType::Gold))}, {});
    // Bosses keep a kill record too: a beaten forest boss is what opens the swamp in the menu.
    std::vector<std::shared_ptr<EnemyData>> mobKinds(_enemyContent->MobsAssets().begin(),
                                                     _enemyContent->MobsAssets().end());
    // Appends the bosses to the copied list of ordinary kinds: 5 kinds and 2 bosses would give the
    // save 7 records to keep. The catalogue's own lists stay as they are.
    mobKinds.insert(mobKinds.end(), _enemyContent->BossAssets().begin(),
                    _enemyContent->BossAssets().end());
    _save->SetMobs(std::move(mobKinds));
    // Subscribed rather than called, because the load is still to come and would put the saved
    // hero back over the choice made here.
    _save->OnDataLoadedFinishEvent().Add(this, &ProjectServices::ApplyCurrentHero);
}

// Steps the world until the start-up load has finished or failed. Returns true only for a finished
// load; a failure, a missing save or running out of frames is logged and gives false. The world
// really advances meanwhile, so its systems run during the wait.
bool ProjectServices::WaitForPlayerData() {
    // The start-up check runs on the first frame, the load after it; each needs the database's
    // outcomes delivered, which a frame does first.
    constexpr int kMostFrames = 600;
    // Caps the wait so that a load which never reports cannot hang the program: 600 steps of 1/60
    // s make 10 seconds of world time, however long they take on the clock.
    for (int frame = 0; frame < kMostFrames && _save && !_save->IsStartupLoadFinished() &&
                        !_save->IsStartupLoadFailed();
         ++frame) {
        // Pushes the database's pending work through first, so the step right after it can deliver
        // the outcomes.
        _database->Flush();
        _world.Step(1.f / 60.f);
    }
    // Checked again because the loop also ends on failure, on the frame limit or without a save.
    if (_save && _save->IsStartupLoadFinished()) return true;
    platform::PlatformLog::Error(
        "the player's data could not be loaded; progress of this session will not be saved");
    return false;
}

// Opens the first scene. The result of the wait is not looked at, so a scene opens even when the
// load failed, with the error in the log.
void ProjectServices::EnterFirstScene(SceneType scene) {
    // The launch scene is entered without waiting, so the load runs on while it is shown.
    if (scene != SceneType::Launch) WaitForPlayerData();
    // Scenes is told about the change before the world loads the scene, so it already knows the
    // new scene when that scene's objects start.
    if (Scenes* scenes = Scenes::Instance()) scenes->ChangeScene(scene);
    // The enum's value is used as the world's scene number, so the two numberings have to stay in
    // step.
    _world.LoadSceneNow(static_cast<int>(scene));
}

// Runs when the save reports its load as finished. Does nothing if no hero was asked for or the
// content service was not found.
void ProjectServices::ApplyCurrentHero() {
    if (_settings.currentHero.empty() || !_content) return;
    const auto hero = _content->GetAssetHeroByTypeName(_settings.currentHero);
    // An unknown name is not fatal: it is logged, and the hero from the save stays current.
    if (!hero) {
        platform::PlatformLog::Error("there is no hero called " + _settings.currentHero +
                                     "; playing with the saved current hero");
        return;
    }
    // The setting holds a type name while the content service selects by index, hence the look-up
    // above.
    _content->SetCurrentHero(hero->Index());
}

}  // namespace sg::authoring
