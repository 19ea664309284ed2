// The launch scene's flow: first-launch mark, loading bar, next scene.
#include "authoring/LaunchDriver.h"

#include <string>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/log/PlatformLog.h"
#include "platform/storage/IPreferenceStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"
#include "services/ui/LoadingScreen.h"

namespace sg::authoring {

// Only stores what the flow needs; work begins with Start. The bar and the ready object are held
// through Ref and checked before use, while the preference store is a plain pointer and must
// outlive this component.
void LaunchDriver::Construct(platform::IPreferenceStore* preferences, LoadingScreen* loadingScreen,
                             float sceneLoadDuration, platform::SceneObject* readyState) {
    _preferences = preferences;
    _loadingScreen = loadingScreen;
    _sceneLoadDuration = sceneLoadDuration;
    _readyState = readyState;
}

void LaunchDriver::Start() {
    StartRoutine(LaunchDelayRoutine());
}

// The mark is written before the bar starts, so it is in the store before any next scene can load
// and read it.
platform::Routine LaunchDriver::LaunchDelayRoutine() {
    co_await platform::WaitSeconds{LAUNCH_DELAY_DURATION};
    MarkLaunch();
    StartLoad();
}

void LaunchDriver::MarkLaunch() {
    if (!_preferences) {
        platform::PlatformLog::Error("launch: no preference store, the first launch is not marked");
        return;
    }
    // The key must be tested before SetInt creates it. First launch: no key, so 0 is stored.
    // Second launch: the key exists, though its value is 0, so 1 is stored.
    const bool launchedBefore = _preferences->HasKey(IS_FIRST_ENTER_THE_GAME_PREFS);
    _preferences->SetInt(IS_FIRST_ENTER_THE_GAME_PREFS, launchedBefore ? 1 : 0);
}

void LaunchDriver::StartLoad() {
    if (_loading) return;
    auto* bar = _loadingScreen.Get();
    if (!bar) {
        platform::PlatformLog::Error("launch: the scene has no loading bar");
        return;
    }
    _loading = true;
    _ready = false;
    bar->StartLoad(_sceneLoadDuration);
    // Subscribes once for the component's life; a second load after EndLoad would otherwise call
    // EndLoad twice.
    if (!_listening) {
        bar->LoadingEnded.Add(this, &LaunchDriver::EndLoad);
        _listening = true;
    }
}

void LaunchDriver::EndLoad() {
    _loading = false;
    GoToNextScene();
}

// The range is checked before SceneAt is asked, and a listed scene without a build function counts
// as unavailable.
bool LaunchDriver::NextSceneAvailable() const {
    const int index = static_cast<int>(_nextScene);
    const auto& world = GetWorld();
    return index >= 0 && index < world.SceneCount() && world.SceneAt(index).build != nullptr;
}

void LaunchDriver::GoToNextScene() {
    if (NextSceneAvailable()) {
        _ready = false;
        GetWorld().LoadScene(static_cast<int>(_nextScene));
        return;
    }
    // A retry that still finds no scene changes nothing, so the pulse tweens are not started a
    // second time.
    if (!_ready) ShowReadyState();
}

void LaunchDriver::ShowReadyState() {
    // Set before the null check below, so Update accepts a tap even when there is no ready object
    // to show.
    _ready = true;
    platform::PlatformLog::Info(std::string("launch: loaded; the ") +
                                std::string(ToString(_nextScene)) +
                                " scene is not built yet, so the launch screen waits");
    auto* ready = _readyState.Get();
    if (!ready) return;
    ready->SetActive(true);
    // A slow breathing pulse says "waiting for you" without anything moving around.
    for (auto* graphic : ready->GetComponentsInChildren<platform::Graphic>()) {
        platform::TweenAlpha(*graphic, 0.35f, 0.9f)
            .SetEase(platform::Ease::SineInOut)
            .SetLoops(-1, platform::LoopType::Yoyo);
    }
}

void LaunchDriver::Update() {
    if (!_ready) return;
    auto* input = GetWorld().FindSystem<platform::InputSystem>();
    if (!input) return;
    bool go = input->WasKeyPressed(platform::Key::Space) ||
              input->WasKeyPressed(platform::Key::Enter) ||
              input->WasButtonPressed(platform::GamepadButton::A) ||
              input->WasButtonPressed(platform::GamepadButton::Start);
    for (const auto& e : input->PointerEvents()) go = go || e.phase == platform::PointerPhase::Down;
    if (go) GoToNextScene();
}

void LaunchDriver::OnDestroy() {
    // The bar may be destroyed before this component; the Ref then gives null and there is nothing
    // to unsubscribe from.
    if (auto* bar = _loadingScreen.Get(); bar && _listening)
        bar->LoadingEnded.Remove(this, &LaunchDriver::EndLoad);
    _listening = false;
}

}  // namespace sg::authoring
