// The launch screen fading into the next scene.
#include "services/ui/LaunchCrossFade.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/CanvasGroup.h"
#include "services/SceneType.h"

namespace sg {

// Waits invisibly for a scene other than the launch scene, then lowers the picture's opacity frame
// by frame and destroys its own object.
void LaunchCrossFade::Awake() {
    GetWorld().SceneLoaded.Add(this, &LaunchCrossFade::OnSceneLoaded);
    if (auto* group = _group.Get()) group->SetAlpha(0);
}

void LaunchCrossFade::OnDestroy() {
    GetWorld().SceneLoaded.Remove(this, &LaunchCrossFade::OnSceneLoaded);
}

void LaunchCrossFade::OnSceneLoaded(int buildIndex) {
    // Further scene loads during a fade are ignored, so it never restarts.
    if (buildIndex == static_cast<int>(SceneType::Launch) || _fading) return;
    _fading = true;
    _elapsed = 0;
    if (auto* group = _group.Get()) group->SetAlpha(1);
}

void LaunchCrossFade::Update() {
    if (!_fading) return;
    _elapsed += GetWorld().GetTime().unscaledDeltaTime;
    // After 0.15 s alpha is 1 - 0.15 / 0.6 = 0.75; the clamp stops a long frame going below 0.
    const float alpha = std::clamp(1 - _elapsed / FADE_SECONDS, 0.f, 1.f);
    if (auto* group = _group.Get()) group->SetAlpha(alpha);
    if (alpha <= 0) GetWorld().Destroy(&Object());
}

}  // namespace sg
