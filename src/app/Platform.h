// The platform bootstrap: everything the game runs on, made once per run in a fixed order, and
// the world with the game's scene list.
//
// Order of the world's systems (each frame phase runs them in this order):
//   input -> tweens -> animation -> UI events and canvases -> audio -> renderer
// Input comes first so pointer events reach the UI in the frame they happen; tweens and
// animation run before the canvases lay out, so what they move is placed before it is drawn.
//
// Where things live:
//   data directory     --data-dir, else $XDG_DATA_HOME/sporeguard, else ~/.local/share/sporeguard;
//                      it must be writable, since the player's settings and saves go there
//   preference store   preferences.sqlite in the data directory (a damaged file is set aside
//                      and the store starts empty; an unusable one keeps settings in memory)
//   cloud save         cloud.sqlite in the data directory: the player's progress nodes, written
//                      on a worker thread (platform/cloud/sqlite/SqliteCloudDatabase.h); with
//                      --cloud-url or cloud.json, also kept on a CouchDB server
//                      (platform/cloud/couch/CouchCloudDatabase.h, app/CloudSetup.h)
//   content directory  --content-dir, else the directory this build was made from
//   project services   made once the world exists (authoring/ProjectServices.h): content,
//                      save, gold and debug services, the player's data loaded before the first
//                      scene
//   games service      games_service.json in the data directory: achievements and best scores
//   connectivity probe HEAD requests through libcurl to "NETWORK.ECHO_SERVER" (preference
//                      store) or a public default; headless runs answer it from a loopback
//                      server of their own, so they never reach out and never read as offline;
//                      with a save server configured, the probe asks that server
// Problems are reported as one line each on stderr, through the platform log.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Options.h"
#include "authoring/ProjectServices.h"
#include "authoring/SceneContext.h"
#include "platform/audio/IAudioBackend.h"
#include "platform/cloud/sqlite/SqliteCloudDatabase.h"
#include "platform/engine/Notification.h"
#include "platform/engine/World.h"
#include "platform/storage/sqlite/SqlitePreferenceStore.h"
#include "platform/ui/TextRasterizer.h"

namespace sg::platform {
class AudioSystem;
class DataDirectoryLock;
class ICloudDatabase;
class CouchCloudDatabase;
class CanvasSystem;
class IPreferenceStore;
class IRenderDevice;
class InputSystem;
class IWebProbe;
class LoopbackHttpServer;
class RenderSystem;
}  // namespace sg::platform

namespace sg::app {

class StorageRecovery;

/// The devices a runner brings: the window's (or an offscreen) render device, the sound device
/// and the text rasteriser. Null ones get the headless stand-ins. The render device is not owned
/// and must outlive the Platform.
struct PlatformDevices {
    platform::IRenderDevice* render = nullptr;
    std::unique_ptr<platform::IAudioBackend> audio;
    std::unique_ptr<platform::ITextRasterizer> text;
};

class Platform {
public:
    /// Sets everything up; nullptr with a one-line reason in `error` when the game cannot run
    /// (no usable data directory, no content directory).
    static std::unique_ptr<Platform> Create(const Options& options, PlatformDevices devices,
                                            std::string& error);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    /// Enters the first scene: the launch scene (scene-list position 0), or the one --scene
    /// names.
    void Start();

    platform::World& GetWorld() { return *_world; }
    platform::InputSystem& Input() { return *_input; }
    platform::RenderSystem& Render() { return *_render; }
    platform::CanvasSystem& Canvases() { return *_canvases; }
    platform::AudioSystem& Audio() { return *_audio; }
    platform::IPreferenceStore& Preferences() { return *_preferences; }
    /// The project-wide services (content, save, debug) and their container.
    authoring::ProjectServices& Project() { return *_project; }
    const std::filesystem::path& DataDirectory() const { return _dataDirectory; }
    /// True when all progress and settings are on disk: both files are open for writing and
    /// nothing waits to be written again.
    bool ProgressStored() const;
    /// Writes of progress or settings that failed so far.
    std::uint64_t FailedSaveWrites() const;
    /// False when the local save file fell back to memory (the hosted backends keep their own
    /// local store and say so themselves).
    bool CloudDatabaseOnDisk() const;
    const std::filesystem::path& ContentDirectory() const { return _contentDirectory; }

    /// The application lost (true) or regained (false) the player's attention: the window lost
    /// the focus or the app went to the background. Sound pauses at once; the game's own pause
    /// and the ad SDK listen here.
    void SetApplicationPaused(bool paused);
    bool ApplicationPaused() const { return _paused; }
    platform::Notification<bool> ApplicationPauseChanged;

private:
    Platform() = default;
    void KeepCloudPlayer();

    std::unique_ptr<platform::DataDirectoryLock> _lock;  // first in, last out: held to the end
    std::filesystem::path _dataDirectory;
    std::filesystem::path _contentDirectory;
    std::unique_ptr<platform::SqlitePreferenceStore> _preferences;
    std::unique_ptr<platform::ICloudDatabase> _cloudDatabase;   // outlives the project services
    platform::CouchCloudDatabase* _couch = nullptr;             // _cloudDatabase with a server
    std::unique_ptr<platform::IWebProbe> _webProbe;             // outlives the world
    std::unique_ptr<platform::LoopbackHttpServer> _echoServer;  // headless runs' probe target
    std::unique_ptr<authoring::ProjectServices> _project;
    authoring::SceneContext _context;
    int _firstScene = 0;
    std::unique_ptr<platform::World> _world;
    platform::InputSystem* _input = nullptr;
    platform::RenderSystem* _render = nullptr;
    platform::CanvasSystem* _canvases = nullptr;
    platform::AudioSystem* _audio = nullptr;
    bool _paused = false;
    StorageRecovery* _recovery = nullptr;  // a world system, while the session is on memory
};

/// The content directory this build reads from when --content-dir is not given.
std::filesystem::path DefaultContentDirectory();

}  // namespace sg::app
