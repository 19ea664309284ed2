// The panel that shows how long an active ability still lasts.
#pragma once

#include "core/events/AbilityActivityStatusChangedEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"

namespace sg::platform {
class UiImage;
}

namespace sg {

/// Follows every ability, main and additional alike: when one becomes active the panel shows
/// and its fill runs from 1 to 0 over the ability's duration; when one ends the panel goes.
/// Without both the panel and the fill set at creation it does nothing.
class AbilityTimeRemaining : public platform::Component {
public:
    void SetControls(platform::SceneObject* panelObject, platform::UiImage* fillImage);
    bool IsLoaded() const { return _isLoaded; }

    void OnAbilityActivityStatusChanged(AbilityActivityStatusChangedEvent& event);
    void SetActivePanel(bool value, float duration);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Ref<platform::SceneObject> _panelObject;
    platform::Ref<platform::UiImage> _fillImage;
    platform::Tween _routine;
    bool _isLoaded = false;
};

}  // namespace sg
