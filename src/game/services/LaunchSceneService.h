// The launch scene's flow: waits for the player's data, signs in to the games service, marks the
// first launch, loads the player's data once more, runs the loading bar and moves on.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "services/SceneType.h"

namespace sg::platform {
class IPreferenceStore;
class IVideoPlayer;
class LocalizedText;
}  // namespace sg::platform

namespace sg {

class ISaveService;
class LoadingScreen;
class SaveService;

/// In order:
///   1. When the save service raises OnDataLoadedFinishEvent (its start-up load is done), it
///      starts LaunchDelayRoutine and activates the games-service object, whose GamesService
///      signs the player in. The installer may have finished that load before this scene was
///      built; then the flow starts on the scene's first frame, as if the event came then.
///   2. LaunchDelayRoutine waits LAUNCH_DELAY_DURATION of game time and writes
///      "GAME_STATE.IS_FIRST_ENTER_THE_GAME": 0 on the very first launch on this device (the key
///      did not exist), 1 on every later one. The enemy spawner reads it. Then StartLoad().
///   3. StartLoad() runs LoadSceneRoutine once (a second call while it runs is ignored): it loads
///      the player's node again and, when it exists ("User Save Exist" in the platform log),
///      starts the loading bar for the scene-load duration.
///   4. EndLoad(), when the bar is full, loads the next scene (the main menu; the launch scene is
///      told another one while the menus are not built).
///
/// On the very first launch, when the intro is switched on (SetIntroVideo), step 2 plays the
/// intro instead of going on at once: RunVideoRoutine prepares the clip, waits
/// INTRO_PREPARE_WAIT of game time and, when it is prepared, shows the player's object and plays
/// it; VideoEnded (the clip's end, or the player skipping it) hides the object and runs step 3.
/// A clip that is not prepared in time is not shown and the load starts at once.
///
/// A launch that cannot go on says so instead of leaving the player in front of a still screen:
/// the failure window shows what went wrong and its Retry button calls Retry(). The three ways
/// it can fail:
///   - the start-up load failed (SaveService::OnDataLoadFailedEvent): Retry starts it again, and
///     the flow continues from step 1 once it finishes;
///   - the load of step 3 failed, or found no player node ("User Save Dont Exist"; the start-up
///     load writes a new player's defaults, so this means the storage is not keeping them):
///     Retry runs step 3 again;
///   - there is no save service at all: nothing can be retried.
/// The window's texts are translation names (FailureMessage, FailureHint) shown by the window's
/// localized texts, so they follow a change of language while the window is up; the technical
/// reason of a failed load, when there is one, goes as it is on a line below the hint. The
/// platform log says the same in English, whatever the language.
/// A save service other than SaveService (a test double without a start-up load) is only waited
/// for through OnDataLoadedFinishEvent.
///
/// Handlers are added in Construct (save service) and StartLoad (the bar's LoadingEnded) and all
/// removed on destruction.
class LaunchSceneService : public platform::Component {
public:
    static constexpr float LAUNCH_DELAY_DURATION = 1.0f;
    static constexpr float INTRO_PREPARE_WAIT = 2.0f;
    static constexpr std::string_view IS_FIRST_ENTER_THE_GAME_PREFS =
        "GAME_STATE.IS_FIRST_ENTER_THE_GAME";

    enum class Failure { None, StartupLoad, LoadData, NoUserData, NoSaveService };

    void Construct(ISaveService* saveService);
    void SetPreferences(platform::IPreferenceStore* preferences) { _preferences = preferences; }
    void SetLoadingScreen(LoadingScreen* loadingScreen);
    void SetSceneLoadDuration(float seconds) { _sceneLoadDuration = seconds; }
    /// The sign-in object; it should be inactive until the data is loaded.
    void SetGamesServiceObject(platform::SceneObject* gamesServiceObject) {
        _gamesServiceObject = gamesServiceObject;
    }
    /// The window shown when the launch cannot go on, with its headline and detail texts.
    void SetFailureWindow(platform::SceneObject* window, platform::LocalizedText* message,
                          platform::LocalizedText* detail);
    /// The first launch's intro: `player` lives on `playerObject`, which stays inactive except
    /// while the clip plays. `show` is the intro switch.
    void SetIntroVideo(bool show, platform::IVideoPlayer* player,
                       platform::SceneObject* playerObject);
    void SetNextScene(SceneType scene) { _nextScene = scene; }
    SceneType NextScene() const { return _nextScene; }
    float SceneLoadDuration() const { return _sceneLoadDuration; }

    void OnDataLoadedFinishEventHandler();
    void StartLoad();
    void EndLoad();
    void VideoEnded();
    /// Tries again what failed (see the class comment); hides the failure window.
    void Retry();

    /// The launch flow has begun (step 1 happened).
    bool HasStarted() const { return _started; }
    /// Step 3's load is running.
    bool IsDatabaseLoading() const { return _databaseLoadRunning; }
    /// The loading bar is filling.
    bool IsBarRunning() const { return _barRunning; }
    Failure CurrentFailure() const { return _failure; }
    /// The intro is being prepared or played.
    bool IsIntroRunning() const { return _introRunning; }

    /// Translation names of the failure window's headline and of the advice under it for
    /// `failure` (empty for None).
    static std::string_view FailureMessage(Failure failure);
    static std::string_view FailureHint(Failure failure);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    platform::Routine LaunchDelayRoutine();
    platform::Routine LoadSceneRoutine();
    platform::Routine RunVideoRoutine();
    /// Writes the first-launch key; true on the very first launch on this device.
    bool MarkFirstLaunch();
    void StopListeningToVideo();
    platform::IVideoPlayer* LiveVideoPlayer() const;
    void OnDataLoadFailed(const std::string& reason);
    void ShowFailure(Failure failure, const std::string& detail);
    void HideFailure();
    void RemoveSaveHandlers();

    ISaveService* _saveService = nullptr;
    /// The same service when it is a SaveService, for its start-up state and failure event.
    SaveService* _startupSave = nullptr;
    platform::IPreferenceStore* _preferences = nullptr;
    platform::Ref<LoadingScreen> _loadingScreen;
    bool _listeningToBar = false;
    platform::Ref<platform::SceneObject> _gamesServiceObject;
    platform::Ref<platform::SceneObject> _failureWindow;
    platform::Ref<platform::LocalizedText> _failureMessage;
    platform::Ref<platform::LocalizedText> _failureDetail;
    float _sceneLoadDuration = 0;
    bool _isIntroVideoShow = false;
    platform::IVideoPlayer* _introVideoPlayer = nullptr;
    platform::Ref<platform::SceneObject> _introVideoObject;
    bool _listeningToVideo = false;
    bool _introRunning = false;
    SceneType _nextScene = SceneType::MainMenu;
    bool _started = false;
    bool _databaseLoadRunning = false;
    bool _barRunning = false;
    Failure _failure = Failure::None;
};

}  // namespace sg
