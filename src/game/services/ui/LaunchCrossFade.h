// The launch screen's picture fading out over the first scene after it.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sg::platform {
class CanvasGroup;
}

namespace sg {

/// On a full-screen picture of the launch screen that lives past the launch scene (KeepAlive):
/// hidden while the launch scene plays, it shows at full opacity the moment the next scene has
/// loaded and fades out over FADE_SECONDS of real time, so the launch screen melts into the menu
/// or the run rather than cutting to it; then it destroys itself.
class LaunchCrossFade : public platform::Component {
public:
    static constexpr float FADE_SECONDS = 0.6f;

    void SetGroup(platform::CanvasGroup* group) { _group = group; }
    bool IsFading() const { return _fading; }

    void OnSceneLoaded(int buildIndex);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    platform::Ref<platform::CanvasGroup> _group;
    bool _fading = false;
    float _elapsed = 0;
};

}  // namespace sg
