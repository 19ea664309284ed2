// The loading bar's timed fill.
#include "services/ui/LoadingScreen.h"

#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiImage.h"

namespace sg {

void LoadingScreen::Awake() {
    if (auto* image = _loadingFillImage.Get()) image->SetFillAmount(0);
}

void LoadingScreen::OnDisable() {
    _fillTween.Kill();
}

void LoadingScreen::StartLoad(float duration) {
    LoadingStarted.Raise();
    if (!Object().ActiveSelf()) Object().SetActive(true);
    // A load that is already running gives way to this one, so the two never fight over the fill
    // and the bar ends once.
    StopAllRoutines();
    _fillTween.Kill();
    StartRoutine(LoadRoutine(duration));
}

void LoadingScreen::EndLoad() {
    if (Object().ActiveSelf()) Object().SetActive(false);
    LoadingEnded.Raise();
}

float LoadingScreen::CurrentFill() const {
    const auto* image = _loadingFillImage.Get();
    return image ? image->FillAmount() : 0.f;
}

platform::Routine LoadingScreen::LoadRoutine(float duration) {
    if (!(duration > 0) || !std::isfinite(duration)) {
        if (auto* image = _loadingFillImage.Get()) image->SetFillAmount(FULL_FILL_VALUE);
        co_await platform::NextFrame{};
    } else if (auto* image = _loadingFillImage.Get()) {
        _fillTween = platform::TweenFill(*image, FULL_FILL_VALUE, duration);
        co_await _fillTween;
    } else {
        // Without a picture the bar still takes its time, so the launch flow keeps its pace.
        co_await platform::WaitSeconds{duration};
    }
    EndLoad();
}

}  // namespace sg
