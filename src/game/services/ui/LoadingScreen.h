// The launch scene's loading bar: a filled image that grows from empty to full over a given
// time, with notifications when a load starts and when the bar is full.
#pragma once

#include "core/Notification.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiImage.h"

namespace sg {

/// The bar is this component's own scene object; `_loadingFillImage` is the picture whose fill
/// amount shows progress. The bar shows elapsed time, not real progress: StartLoad(duration)
/// animates the fill from where it is to FULL_FILL_VALUE over `duration` seconds of game time
/// (the tween library's default easing) and then calls EndLoad(), which hides the bar and raises
/// LoadingEnded.
///
/// - A duration of 0 (or less, or not a number) fills the bar at once and ends the load on the
///   next frame, so whoever adds an EndLoad handler right after StartLoad still hears it.
/// - Starting again while a load runs restarts the animation from the current fill with the new
///   duration: there is one bar, so there is one load, and LoadingEnded is raised once.
/// - Hiding the bar's object (also by EndLoad) stops the running load.
class LoadingScreen : public platform::Component {
public:
    static constexpr float FULL_FILL_VALUE = 1.0f;

    Notification<> LoadingStarted;
    Notification<> LoadingEnded;

    /// The bar's fill picture; set when the scene is built.
    void SetLoadingFillImage(platform::UiImage* image) { _loadingFillImage = image; }
    platform::UiImage* LoadingFillImage() const { return _loadingFillImage.Get(); }

    void StartLoad(float duration);
    void EndLoad();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    platform::Routine LoadRoutine(float duration);
    float CurrentFill() const;

    platform::Ref<platform::UiImage> _loadingFillImage;
    platform::Tween _fillTween;
};

}  // namespace sg
