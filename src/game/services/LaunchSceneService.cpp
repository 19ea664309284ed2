// The launch flow: start-up load, sign-in, first-launch mark, loading bar, next scene.
#include "services/LaunchSceneService.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/log/PlatformLog.h"
#include "platform/services/LocalizedText.h"
#include "platform/services/video/IVideoPlayer.h"
#include "platform/storage/IPreferenceStore.h"
#include "services/ISaveService.h"
#include "services/SaveService.h"
#include "services/Scenes.h"
#include "services/ui/LoadingScreen.h"

namespace sg {

// Drives the launch scene from the save service's start-up load to the change of scene, as a chain
// of event handlers and routines. The finish event, or Start when that load ended earlier, sets
// off the delay routine, which leads to the intro or straight to StartLoad; a successful load runs
// the bar, whose end calls EndLoad. The running flags turn away repeated calls, and the listening
// flags record which handlers are attached. A failed stage is kept in _failure, from which Retry
// picks the stage to run again.
void LaunchSceneService::Construct(ISaveService* saveService) {
    RemoveSaveHandlers();
    _saveService = saveService;
    _startupSave = dynamic_cast<SaveService*>(saveService);
    if (_saveService)
        _saveService->OnDataLoadedFinishEvent().Add(
            this, &LaunchSceneService::OnDataLoadedFinishEventHandler);
    if (_startupSave)
        _startupSave->OnDataLoadFailedEvent.Add(this, &LaunchSceneService::OnDataLoadFailed);
}

// Has to run while both pointers still name the old service, so Construct calls it before
// assigning and OnDestroy before clearing them.
void LaunchSceneService::RemoveSaveHandlers() {
    if (_saveService)
        _saveService->OnDataLoadedFinishEvent().Remove(
            this, &LaunchSceneService::OnDataLoadedFinishEventHandler);
    if (_startupSave)
        _startupSave->OnDataLoadFailedEvent.Remove(this, &LaunchSceneService::OnDataLoadFailed);
}

void LaunchSceneService::SetLoadingScreen(LoadingScreen* loadingScreen) {
    // The old bar loses its handler here, and the cleared flag makes the next LoadSceneRoutine
    // attach EndLoad to the new one.
    if (auto* old = _loadingScreen.Get(); old && _listeningToBar)
        old->LoadingEnded.Remove(this, &LaunchSceneService::EndLoad);
    _listeningToBar = false;
    _loadingScreen = loadingScreen;
}

void LaunchSceneService::SetFailureWindow(platform::SceneObject* window,
                                          platform::LocalizedText* message,
                                          platform::LocalizedText* detail) {
    _failureWindow = window;
    _failureMessage = message;
    _failureDetail = detail;
}

void LaunchSceneService::Start() {
    if (_started) return;
    if (!_saveService) {
        ShowFailure(Failure::NoSaveService, "");
        return;
    }
    // The installer may have run the start-up load to its end before this scene existed.
    if (!_startupSave) return;
    // Covers a load that ended before this component could react to its events. The reason text of
    // such an early failure is not available here, so the window shows only the hint.
    if (_startupSave->IsStartupLoadFinished())
        OnDataLoadedFinishEventHandler();
    else if (_startupSave->IsStartupLoadFailed())
        ShowFailure(Failure::StartupLoad, "");
}

void LaunchSceneService::OnDataLoadedFinishEventHandler() {
    // Before the scene's first frame Start picks the finished load up itself.
    if (_started || !IsActiveAndEnabled()) return;
    // Set before anything else so that a second finish event, or Start after the event, cannot
    // launch a second delay routine.
    _started = true;
    // A start-up load that succeeds after a retry ends here too, so a failure still recorded from
    // the earlier attempt is cleared.
    HideFailure();
    StartRoutine(LaunchDelayRoutine());
    if (auto* gamesService = _gamesServiceObject.Get()) gamesService->SetActive(true);
}

void LaunchSceneService::OnDataLoadFailed(const std::string& reason) {
    // Once the flow has begun, failures are reported by LoadSceneRoutine instead.
    if (_started) return;
    ShowFailure(Failure::StartupLoad, reason);
}

void LaunchSceneService::SetIntroVideo(bool show, platform::IVideoPlayer* player,
                                       platform::SceneObject* playerObject) {
    // Comes before the fields change, because the handler must be removed from the old player,
    // which is found through them.
    StopListeningToVideo();
    _isIntroVideoShow = show;
    _introVideoPlayer = player;
    _introVideoObject = playerObject;
}

platform::IVideoPlayer* LaunchSceneService::LiveVideoPlayer() const {
    // The player lives on its object: once that is gone, so is the player.
    return _introVideoObject.Get() ? _introVideoPlayer : nullptr;
}

void LaunchSceneService::StopListeningToVideo() {
    if (auto* player = LiveVideoPlayer(); player && _listeningToVideo)
        player->EndReached().Remove(this, &LaunchSceneService::VideoEnded);
    _listeningToVideo = false;
}

platform::Routine LaunchSceneService::LaunchDelayRoutine() {
    co_await platform::WaitSeconds{LAUNCH_DELAY_DURATION};
    const bool firstLaunch = MarkFirstLaunch();
    // The player is looked up after the wait, since its object may have gone in the meantime. All
    // three conditions are needed; otherwise the load starts without an intro.
    if (auto* player = LiveVideoPlayer(); firstLaunch && _isIntroVideoShow && player) {
        if (!_listeningToVideo) {
            player->EndReached().Add(this, &LaunchSceneService::VideoEnded);
            _listeningToVideo = true;
        }
        StartRoutine(RunVideoRoutine());
        co_return;
    }
    StartLoad();
}

platform::Routine LaunchSceneService::RunVideoRoutine() {
    _introRunning = true;
    if (auto* player = LiveVideoPlayer()) player->Prepare();
    co_await platform::WaitSeconds{INTRO_PREPARE_WAIT};
    // Looked up again because the object can be destroyed during the wait, which would leave the
    // earlier pointer dangling.
    auto* player = LiveVideoPlayer();
    if (!player || !player->IsPrepared()) {
        platform::PlatformLog::Error("launch: the intro could not be prepared, loading at once");
        // Cleared before the load starts, so a late VideoEnded call returns at its first check.
        _introRunning = false;
        StopListeningToVideo();
        StartLoad();
        co_return;
    }
    // Get() cannot be null here: LiveVideoPlayer has just found the object alive and the routine
    // has not been suspended since.
    _introVideoObject.Get()->SetActive(true);
    player->Play();
}

void LaunchSceneService::VideoEnded() {
    // The clip's end and a skip can both arrive; the first clears the flag and starts the load,
    // and the other does nothing.
    if (!_introRunning) return;
    _introRunning = false;
    if (auto* object = _introVideoObject.Get()) object->SetActive(false);
    StartLoad();
}

bool LaunchSceneService::MarkFirstLaunch() {
    // Answering false without a store means the intro is not played, rather than played on every
    // launch.
    if (!_preferences) {
        platform::PlatformLog::Error("launch: no preference store, the first launch is not marked");
        return false;
    }
    // Whether the key exists decides, not its value: launch one finds no key, writes 0 and returns
    // true; launch two finds the 0, writes 1 and returns false.
    const bool launchedBefore = _preferences->HasKey(IS_FIRST_ENTER_THE_GAME_PREFS);
    _preferences->SetInt(IS_FIRST_ENTER_THE_GAME_PREFS, launchedBefore ? 1 : 0);
    return !launchedBefore;
}

void LaunchSceneService::StartLoad() {
    // Between them the two flags cover the stage from the fetch to the end of the bar.
    if (_databaseLoadRunning || _barRunning || !_saveService) return;
    StartRoutine(LoadSceneRoutine());
}

platform::Routine LaunchSceneService::LoadSceneRoutine() {
    _databaseLoadRunning = true;
    const auto task = _saveService->LoadData(ISavingData::SavingSource::Users);
    // A service with nothing to load answers an invalid task: there is nothing to wait for.
    bool exists = !task.IsValid();
    if (task.IsValid()) {
        // By reference: the task lives in this frame for the whole wait. A by-value copy held by
        // the awaited temporary was released twice with g++ 12 (caught by AddressSanitizer).
        co_await platform::Until{[&task] { return task.IsCompleted(); }};
        // The error is checked before Result() is read. The running flag is cleared before
        // leaving, or StartLoad would ignore the call that Retry makes.
        if (const platform::CloudError* error = task.Exception()) {
            _databaseLoadRunning = false;
            ShowFailure(Failure::LoadData, error->Describe());
            co_return;
        }
        exists = task.Result().Exists();
    }
    _databaseLoadRunning = false;
    if (!exists) {
        platform::PlatformLog::Info("User Save Dont Exist");
        ShowFailure(Failure::NoUserData, "");
        co_return;
    }
    platform::PlatformLog::Info("User Save Exist");
    auto* bar = _loadingScreen.Get();
    if (!bar) {
        platform::PlatformLog::Error("launch: the scene has no loading bar");
        // Without a bar there is no LoadingEnded to wait for, so the flow goes on directly.
        EndLoad();
        co_return;
    }
    _barRunning = true;
    bar->StartLoad(_sceneLoadDuration);
    // After a retry or a repeated load the handler may still be attached; adding it twice would
    // run EndLoad twice for one filling of the bar.
    if (!_listeningToBar) {
        bar->LoadingEnded.Add(this, &LaunchSceneService::EndLoad);
        _listeningToBar = true;
    }
}

void LaunchSceneService::EndLoad() {
    _barRunning = false;
    auto& world = GetWorld();
    // The scene type's numeric value serves as the index into the world's scene list, so the enum
    // order and that list must agree. The range is tested before SceneAt is called.
    const int index = static_cast<int>(_nextScene);
    if (index < 0 || index >= world.SceneCount() || !world.SceneAt(index).build) {
        platform::PlatformLog::Error(std::string("launch: there is no ") +
                                     std::string(ToString(_nextScene)) + " scene to go on to");
        return;
    }
    if (Scenes* scenes = Scenes::Instance())
        scenes->ChangeScene(_nextScene);
    else
        platform::PlatformLog::Error("launch: there is no scene navigator to go on with");
}

void LaunchSceneService::Retry() {
    const Failure failure = _failure;
    switch (failure) {
        case Failure::StartupLoad:
            // Hiding comes before the restart so that a failure raised during the restart stays on
            // screen.
            HideFailure();
            if (_startupSave) _startupSave->StartupLoad();
            break;
        case Failure::LoadData:
        case Failure::NoUserData:
            HideFailure();
            StartLoad();
            break;
        case Failure::NoSaveService:
        case Failure::None:
            break;
    }
}

namespace {

/// What the platform log says of `failure`; the log stays in English for whoever reads it.
std::string_view LogDescription(LaunchSceneService::Failure failure) {
    using Failure = LaunchSceneService::Failure;
    switch (failure) {
        case Failure::None:
            return "";
        case Failure::StartupLoad:
        case Failure::LoadData:
            return "Your saved progress could not be loaded.";
        case Failure::NoUserData:
            return "Your progress could not be kept on this device.";
        case Failure::NoSaveService:
            return "The game could not reach its save.";
    }
    // Reached only by a value outside the enum; the switch has no default and names each failure.
    return "";
}

}  // namespace

std::string_view LaunchSceneService::FailureMessage(Failure failure) {
    switch (failure) {
        case Failure::None:
            return "";
        case Failure::StartupLoad:
        case Failure::LoadData:
            return "LAUNCH.FAILURE.LOAD";
        case Failure::NoUserData:
            return "LAUNCH.FAILURE.NOT_KEPT";
        case Failure::NoSaveService:
            return "LAUNCH.FAILURE.NO_SAVE";
    }
    return "";
}

std::string_view LaunchSceneService::FailureHint(Failure failure) {
    switch (failure) {
        case Failure::None:
            return "";
        case Failure::NoSaveService:
            return "LAUNCH.FAILURE.HINT.RESTART";
        case Failure::StartupLoad:
        case Failure::LoadData:
        case Failure::NoUserData:
            return "LAUNCH.FAILURE.HINT.STORAGE";
    }
    return "";
}

void LaunchSceneService::ShowFailure(Failure failure, const std::string& detail) {
    // Recorded even when no window is set, so CurrentFailure and Retry work without one.
    _failure = failure;
    platform::PlatformLog::Error("launch: " + std::string(LogDescription(failure)) +
                                 (detail.empty() ? "" : " " + detail));
    if (auto* text = _failureMessage.Get())
        text->SetTranslationName(std::string(FailureMessage(failure)));
    if (auto* text = _failureDetail.Get()) {
        // An empty detail resets the suffix, so the reason of an earlier failure does not linger
        // under a new hint.
        text->SetSuffix(detail.empty() ? std::string() : "\n" + detail);
        text->SetTranslationName(std::string(FailureHint(failure)));
    }
    if (auto* window = _failureWindow.Get()) window->SetActive(true);
}

void LaunchSceneService::HideFailure() {
    _failure = Failure::None;
    if (auto* window = _failureWindow.Get()) window->SetActive(false);
}

void LaunchSceneService::OnDestroy() {
    // Handlers go first, while the pointers needed to remove them are still set.
    RemoveSaveHandlers();
    StopListeningToVideo();
    _saveService = nullptr;
    _startupSave = nullptr;
    if (auto* bar = _loadingScreen.Get(); bar && _listeningToBar)
        bar->LoadingEnded.Remove(this, &LaunchSceneService::EndLoad);
    _listeningToBar = false;
}

}  // namespace sg
