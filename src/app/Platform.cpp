// The platform bootstrap.
#include "app/Platform.h"

#include <csignal>
#include <system_error>

#include "app/CloudSetup.h"
#include "app/StorageRecovery.h"
#include "authoring/SceneList.h"
#include "game_scene/GameState.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/cloud/couch/CouchCloudDatabase.h"
#include "platform/cloud/sqlite/SqliteCloudDatabase.h"
#include "platform/input/Input.h"
#include "platform/log/PlatformLog.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/net/LoopbackHttpServer.h"
#include "platform/services/net/curl/CurlWebProbe.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/DataDirectoryLock.h"
#include "platform/storage/sqlite/SqlitePreferenceStore.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/TextRasterizer.h"
#include "platform/ui/UiSetup.h"
#include "services/AdvertisementMediation.h"
#include "services/ChoiceLanguage.h"
#include "services/Localization.h"
#include "services/SaveService.h"
#include "services/Scenes.h"

namespace sg::app {

namespace fs = std::filesystem;

namespace {

/// Creates and removes a scratch file: an existing directory can still refuse writes (read-only
/// mounts, permissions), and the game would then lose every setting silently.
bool CheckWritable(const fs::path& dir, std::string& error) {
    const fs::path probe = dir / ".sporeguard-write-check";
    std::FILE* f = std::fopen(probe.c_str(), "wb");
    if (!f) {
        error = "the data directory " + dir.string() + " is not writable (" +
                std::error_code(errno, std::generic_category()).message() + ")";
        return false;
    }
    std::fclose(f);
    std::error_code ec;
    fs::remove(probe, ec);
    return true;
}

}  // namespace

fs::path DefaultContentDirectory() {
    return fs::path(SG_CONTENT_DIR);
}

std::unique_ptr<Platform> Platform::Create(const Options& options, PlatformDevices devices,
                                           std::string& error) {
    std::unique_ptr<Platform> p(new Platform());
    // A write past the process's file-size limit then fails like one on a full disk (and is
    // retried later) instead of killing the game with its progress in memory.
    std::signal(SIGXFSZ, SIG_IGN);

    std::string why;
    auto dataDir = platform::DataDirectory::Create(options.dataDir, &why);
    if (!dataDir) {
        error = why.empty() ? "no place for the game's data: give one with --data-dir" : why;
        return nullptr;
    }
    if (!CheckWritable(*dataDir, error)) return nullptr;
    // Before any file of the directory is opened: a second game would write over this one's.
    p->_lock = platform::DataDirectoryLock::Acquire(*dataDir, error);
    if (!p->_lock) return nullptr;
    p->_dataDirectory = *dataDir;

    p->_contentDirectory =
        options.contentDir.empty() ? DefaultContentDirectory() : fs::path(options.contentDir);
    std::error_code ec;
    if (!fs::is_directory(p->_contentDirectory, ec)) {
        error = "the content directory " + p->_contentDirectory.string() +
                (fs::exists(p->_contentDirectory, ec) ? " is not a directory" : " does not exist");
        return nullptr;
    }

    p->_preferences = std::make_unique<platform::SqlitePreferenceStore>(
        p->_dataDirectory, [](std::string_view line) { platform::PlatformLog::Error(line); });
    p->_context.preferences = p->_preferences.get();
    // A language given on the command line is the player's answer to the language question.
    if (!options.language.empty()) {
        p->_preferences->SetString(Localization::CURRENT_LANGUAGE_PREFS, options.language);
        p->_preferences->SetInt(ChoiceLanguage::FIRST_LANGUAGE_SELECTED, 1);
    }

    p->_world = std::make_unique<platform::World>(options.seed);
    auto& world = *p->_world;
    p->_input = &world.AddSystem<platform::InputSystem>();
    world.AddSystem<platform::TweenSystem>();
    world.AddSystem<platform::AnimationSystem>();
    platform::InstallUi(world, std::move(devices.text));
    p->_canvases = &world.System<platform::CanvasSystem>();
    p->_audio = &world.AddSystem<platform::AudioSystem>(std::move(devices.audio));
    p->_render = &world.AddSystem<platform::RenderSystem>(
        devices.render, (p->_contentDirectory / "sprites").string());
    // The picture fills the whole window, whatever its shape: each scene's camera frames what
    // must be seen and its canvases anchor to the real edges (no bars).
    p->_render->SetReferenceAspect(0);
    // Broken art is reported now, one line per picture, rather than when it first shows.
    p->_render->Sprites().LoadAll();

    // Headless runs step as fast as the machine goes: saving on the worker would hand its
    // outcomes to whichever frame the worker finishes in, and the same seed must play the same.
    // (With a server the network decides the timing anyway, so that backend always has one.)
    CloudChoice cloud =
        MakeCloudDatabase(options.cloudUrl, p->_dataDirectory,
                          options.headless ? platform::NodeDatabase::Threading::Inline
                                           : platform::NodeDatabase::Threading::Worker);
    p->_cloudDatabase = std::move(cloud.database);
    p->_couch = dynamic_cast<platform::CouchCloudDatabase*>(p->_cloudDatabase.get());
    // A device given the player's account plays as that player (same nodes on the server).
    if (p->_couch && !p->_couch->AccountPlayer().empty())
        p->_preferences->SetString(SaveService::PLAYER_ID, p->_couch->AccountPlayer());
    authoring::ProjectSettings settings{p->_contentDirectory, options.hero, p->_cloudDatabase.get(),
                                        p->_dataDirectory};
    p->_project =
        std::make_unique<authoring::ProjectServices>(world, *p->_preferences, std::move(settings));
    p->_project->Install();
    p->KeepCloudPlayer();
    if (!p->CloudDatabaseOnDisk() || !p->_preferences->IsPersistent()) {
        p->_project->SaveService().ReportStorageInMemory();
        p->_recovery = &world.AddSystem<StorageRecovery>(
            p->_couch ? nullptr
                      : dynamic_cast<platform::SqliteCloudDatabase*>(p->_cloudDatabase.get()),
            *p->_preferences, p->_project->SaveService());
    }
    p->_context.services = &p->_project->Container();
    p->_context.dataDirectory = p->_dataDirectory;
    p->_context.contentDirectory = p->_contentDirectory;
    p->_context.clips = p->_project->Clips();
    p->_webProbe = std::make_unique<platform::CurlWebProbe>();
    p->_context.webProbe = p->_webProbe.get();
    if (options.headless) {
        p->_echoServer = std::make_unique<platform::LoopbackHttpServer>();
        if (p->_echoServer->IsListening()) p->_context.echoServer = p->_echoServer->Url("/");
    }
    // With a save server the connectivity check asks that server: the no-network screen then
    // says exactly that the progress cannot reach it.
    if (!cloud.serverUrl.empty()) p->_context.echoServer = cloud.serverUrl + "/";
    p->_firstScene = FirstSceneIndex(options);

    world.SetSceneList(authoring::MakeSceneList(p->_context));
    return p;
}

void Platform::KeepCloudPlayer() {
    if (_couch && _preferences->HasKey(SaveService::PLAYER_ID))
        _couch->KeepAccountPlayer(_preferences->GetString(SaveService::PLAYER_ID));
}

bool Platform::CloudDatabaseOnDisk() const {
    if (_couch) return _couch->IsPersistent();
    const auto* local = dynamic_cast<const platform::SqliteCloudDatabase*>(_cloudDatabase.get());
    return !local || local->IsPersistent();
}

bool Platform::ProgressStored() const {
    return CloudDatabaseOnDisk() && _preferences->IsPersistent() &&
           !_project->SaveService().HasUnsavedProgress() && !_preferences->HasUnsavedChanges();
}

std::uint64_t Platform::FailedSaveWrites() const {
    return _project->SaveService().FailedWrites() + _preferences->FailedWrites();
}

Platform::~Platform() {
    KeepCloudPlayer();  // an erased save has made a new player id since the start
    // The records once more as they are (the disk may have room again, and not every change
    // raises a save): the database finishes every queued write before it closes. A session
    // still on memory tries its files once more first, so these writes can land there.
    if (_recovery && !_recovery->Done()) _recovery->TryNow();
    if (_project) _project->SaveService().WriteAllRecords();
    // The world's components may still use the preference store while they are destroyed, and
    // a probe under way ends with them.
    _world.reset();
    _project.reset();
    if (_preferences) _preferences->Save();
}

void Platform::Start() {
    _project->EnterFirstScene(static_cast<SceneType>(_firstScene));
}

void Platform::SetApplicationPaused(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    _audio->SetPaused(paused);
    ApplicationPauseChanged.Raise(paused);
    // The ad provider holds an ad on screen while nobody watches it.
    if (AdvertisementMediation* ads = AdvertisementMediation::Instance())
        ads->OnApplicationPause(paused);
    // The game state pauses a run that loses the player's attention.
    if (GameState* state = GameState::Instance()) state->OnApplicationPause(paused);
}

}  // namespace sg::app
