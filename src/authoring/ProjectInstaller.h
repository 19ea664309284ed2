// The project-wide installer: the services that live for the whole process, bound once in the
// composition container that every scene's container has as its parent.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/ObjectTemplateCatalog.h"
#include "platform/di/Container.h"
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

/// Bindings, all single and created when the installer runs, in this order:
///   ObjectTemplateCatalog   the object templates content refers to by name (heroes, attacks,
///                           the mob, its projectile and the spiders' silk, the items)
///   IPreferenceStore        the platform's preference store
///   IGameContentService     GameContentService on its own kept-alive object, its heroes read
///                           from <content>/heroes, its items from <content>/items
///   IResourceStorageService ResourceStorageService on its own kept-alive object, over the
///                           resource assets of <content>/resources (gold)
///   ISaveService            SaveService over the settings' cloud database, given the content
///                           service (heroes, items), the resource assets and the mob kinds; the
///                           gold asset reads and changes its entry of the resources record
///   EnemyContentCatalog     the mob kinds and locations of <content>/mobs and /locations, read
///                           once; their kill counts are the save's statistics record
///   Statistics              the counters over the preference store and the save; their
///                           achievements go to the games service, their gold to the storage
///   IGamesService           LocalGamesService recording in <data>/games_service.json, its
///                           entry configured from <content>/achievements.json, its
///                           achievement and leaderboard screens the game's own
///   GamesServiceReporter    the achievement and best-score reports by id
///   IDebugService           DebugService on its own kept-alive object
/// The world pumps the cloud database at the start of each frame (CloudDatabaseSystem). Then the
/// save's start-up load runs to its end at once: there is no online start-up to wait for yet, so
/// the player's data is in before the launch scene's first frame (a load that failed is shown
/// there, with a retry; see LaunchSceneService). Headless runs hand the installer a database that
/// writes at once (see Platform), so a seed replays the same frames whatever the disk's speed.
/// The online start-up service and the scenes service join this list when they exist.
///
/// The installer owns the container and the save; both must outlive every scene (the world
/// is destroyed first).
class ProjectInstaller : public platform::di::IInstaller {
public:
    ProjectInstaller(platform::World& world, platform::IPreferenceStore& preferences,
                     ProjectSettings settings);
    ~ProjectInstaller() override;
    ProjectInstaller(const ProjectInstaller&) = delete;
    ProjectInstaller& operator=(const ProjectInstaller&) = delete;

    void InstallBindings(platform::di::Container& container) override;
    /// Installs into Container(), creates the services and loads the player's data.
    void Install();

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
    /// The games service's screens speak through it.
    std::unique_ptr<platform::LocalizationPackage> _localization;
    std::shared_ptr<EnemyContentCatalog> _enemyContent;
    std::unique_ptr<platform::di::Container> _container;
    GameContentService* _content = nullptr;
};

}  // namespace sg::authoring
