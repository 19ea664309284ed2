// The project-wide installer: the services that live for the whole process, bound once in the
// composition container that every scene's container has as its parent.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/BootstrapInstaller.h"
#include "core/ObjectTemplateCatalog.h"
#include "platform/di/Container.h"
#include "services/SceneType.h"
#include "units/abilities/AbilityContentLoader.h"
#include "units/hero/HeroAudio.h"

namespace sg::platform {
class ICloudDatabase;
class IPreferenceStore;
class LocalGamesService;
class LocalizationPackage;
class World;
}  // namespace sg::platform

namespace sg {
class GameContentService;
class EnemyContentCatalog;
class GamesServiceReporter;
class ResourceAsset;
class ResourceStorageService;
class SaveService;
class Statistics;
}  // namespace sg

namespace sg::authoring {

struct ProjectSettings {
    std::filesystem::path contentDirectory;
    /// The hero to play with instead of the saved current hero (a PlayerType name), for
    /// showcases and the gallery; empty keeps the save's choice.
    std::string currentHero;
    /// Where the player's progress is saved (the app's SQLite file in the data directory). Not
    /// owned; must outlive the installer. Null: a database in memory, for runs that keep nothing.
    platform::ICloudDatabase* cloudDatabase = nullptr;
    /// Where the games service keeps its achievements and best scores (games_service.json).
    /// Empty: they are kept in memory only.
    std::filesystem::path dataDirectory;
};

/// The project's composition root: it authors the BootstrapInstaller (the templates of the
/// project-wide services, made from the content) and runs it once, then binds what the game's
/// scenes need from the platform beside the installer's table, each single and made at once:
///   ObjectTemplateCatalog   the object templates content refers to by name (heroes, attacks,
///                           the mob, its projectile and the spiders' silk, the items, the
///                           abilities and the influence effects of <content>/effects, each
///                           file read once)
///   IPreferenceStore        the platform's preference store
///   EnemyContentCatalog     the mob kinds and locations of <content>/mobs and /locations, read
///                           once; their kill counts are the save's statistics record
///   Statistics              the counters over the preference store and the save; their
///                           achievements go to the games service, their gold to the storage
///   IGamesService           LocalGamesService recording in <data>/games_service.json, its
///                           entry configured from <content>/achievements.json, its
///                           achievement and leaderboard screens the game's own
///   GamesServiceReporter    the achievement and best-score reports by id
///   Localization            the one localisation package, <content>/translations
///   Audio                   the sound service, its music from <content>/audio
///   Scenes                  the process-wide scene navigator
/// and last the GameState, whose creation clears the event bus.
/// The installer's table (BootstrapInstaller.h): OnlineStartupService (it checks the cloud
/// database on its first frame), GameContentService (heroes of <content>/heroes, items of
/// <content>/items), SaveService over the settings' cloud database (its start-up load begins
/// when the start-up service is ready), ScenesService, ResourceStorageService (gold),
/// DebugService, ServicesCoreInitializer.
/// The world pumps the cloud database at the start of each frame (CloudDatabaseSystem).
/// Headless runs hand it a database that writes at once (see Platform), so a seed replays the
/// same frames whatever the disk's speed.
///
/// It owns the container and the save; both must outlive every scene (the world is destroyed
/// first).
class ProjectServices : public platform::di::IInstaller {
public:
    ProjectServices(platform::World& world, platform::IPreferenceStore& preferences,
                    ProjectSettings settings);
    ~ProjectServices() override;
    ProjectServices(const ProjectServices&) = delete;
    ProjectServices& operator=(const ProjectServices&) = delete;

    void InstallBindings(platform::di::Container& container) override;
    /// Runs the bootstrap installer and InstallBindings into Container(): every service exists
    /// afterwards. The player's data is loaded once the world's first frames ran the start-up
    /// check (WaitForPlayerData).
    void Install();
    /// Steps `world` until the save's start-up load is over, for a start that shows nothing
    /// meanwhile (a first scene other than the launch scene); true when the data is in.
    bool WaitForPlayerData();
    /// Enters the program's first scene (the launch scene, or another for a developer's start,
    /// which first waits for the player's data: the scene is built from it). The change goes
    /// through Scenes like every later one, so the game state hears of it; the scene is built
    /// at once rather than at the end of a first frame.
    void EnterFirstScene(SceneType scene);

    platform::di::Container& Container() { return *_container; }
    ObjectTemplateCatalog& Templates() { return _templates; }
    sg::SaveService& SaveService() { return *_save; }
    GameContentService* ContentService() const { return _content; }
    /// The gold storage; null until Install has run.
    ResourceStorageService* ResourceStorage() const { return _resourceStorage; }
    platform::LocalGamesService& GamesService() { return *_gamesService; }
    GamesServiceReporter& GamesReporter() { return *_gamesReporter; }
    /// Sound names of the content (content/audio/<name>.json) to clips, made on first use.
    const HeroAudio::ClipLookup& Clips() const { return _clips; }

private:
    void RegisterTemplates();
    void AuthorBootstrap();
    void ApplyCurrentHero();

    platform::World& _world;
    platform::IPreferenceStore& _preferences;
    ProjectSettings _settings;
    ObjectTemplateCatalog _templates;
    HeroAudio::ClipLookup _clips;
    std::unique_ptr<platform::ICloudDatabase> _ownDatabase;
    platform::ICloudDatabase* _database = nullptr;
    std::unique_ptr<sg::SaveService> _save;
    std::unique_ptr<sg::Statistics> _statistics;
    std::vector<std::shared_ptr<ResourceAsset>> _resources;
    ResourceStorageService* _resourceStorage = nullptr;
    std::unique_ptr<platform::LocalGamesService> _gamesService;
    std::unique_ptr<GamesServiceReporter> _gamesReporter;
    BootstrapInstaller _bootstrap;
    std::shared_ptr<EnemyContentCatalog> _enemyContent;
    /// The abilities' numbers and looks, read once with the templates.
    AbilityContentCatalog _abilities;
    std::unique_ptr<platform::di::Container> _container;
    GameContentService* _content = nullptr;
};

}  // namespace sg::authoring
