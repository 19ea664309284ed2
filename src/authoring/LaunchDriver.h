// Drives the launch scene: marks the first launch on this device, runs the loading bar, and
// then goes on to the next scene.
//
// What it does, in order:
//   1. LAUNCH_DELAY_DURATION (1 s of game time) after the scene's first frame, it writes
//      "GAME_STATE.IS_FIRST_ENTER_THE_GAME" in the preference store: 0 when the key did not exist
//      yet (the very first launch on this device), 1 on every later launch. The enemy spawner
//      reads it to shorten its first wait for returning players.
//   2. StartLoad(): starts the loading bar for `_sceneLoadDuration` seconds, once; a second call
//      while the load runs is ignored.
//   3. EndLoad(), when the bar is full: changes to the next scene (the main menu).
//
// Until the game's save service and scene navigator exist, this component stands in for the
// launch scene's full service: it starts on its own first frame instead of after the start-up
// load of the player's data, it shows no intro video, and it loads the next scene through the
// world's scene list directly. When the next scene has nothing built yet, the launch screen
// stays up in a ready state ("Tap to start"); a tap or a key press there tries the next scene
// again, so the flow goes on as soon as that scene exists.
#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "services/SceneType.h"

namespace sg::platform {
class IPreferenceStore;
}

namespace sg {
class LoadingScreen;
}

namespace sg::authoring {

class LaunchDriver : public platform::Component {
public:
    static constexpr float LAUNCH_DELAY_DURATION = 1.0f;
    static constexpr std::string_view IS_FIRST_ENTER_THE_GAME_PREFS =
        "GAME_STATE.IS_FIRST_ENTER_THE_GAME";

    /// `readyState` is shown when the bar is full and the next scene does not exist yet; it
    /// may be nullptr.
    void Construct(platform::IPreferenceStore* preferences, LoadingScreen* loadingScreen,
                   float sceneLoadDuration, platform::SceneObject* readyState = nullptr);
    void SetNextScene(SceneType scene) { _nextScene = scene; }
    SceneType NextScene() const { return _nextScene; }
    float SceneLoadDuration() const { return _sceneLoadDuration; }

    void StartLoad();
    void EndLoad();

    /// Between StartLoad and the bar's end.
    bool IsLoading() const { return _loading; }
    /// The bar is full and the next scene could not be entered yet.
    bool IsReady() const { return _ready; }
    /// Whether the scene list has build code for the next scene.
    bool NextSceneAvailable() const;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    platform::Routine LaunchDelayRoutine();
    void MarkLaunch();
    void GoToNextScene();
    void ShowReadyState();

    platform::IPreferenceStore* _preferences = nullptr;
    platform::Ref<LoadingScreen> _loadingScreen;
    platform::Ref<platform::SceneObject> _readyState;
    float _sceneLoadDuration = 0;
    SceneType _nextScene = SceneType::MainMenu;
    bool _loading = false;
    bool _ready = false;
    bool _listening = false;
};

}  // namespace sg::authoring
