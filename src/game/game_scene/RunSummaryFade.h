// The run summary's card fades in as it rises into the lose window.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sg::platform {
class CanvasGroup;
}

namespace sg {

/// Sits on the card's rect. Until the lose window shows, the card is invisible; then its
/// opacity follows its rise from `hiddenY` (nothing) to `shownY` (whole), so it never shows
/// half way down behind the window's buttons.
class RunSummaryFade : public platform::Component {
public:
    void Set(platform::CanvasGroup* group, float hiddenY, float shownY) {
        _group = group;
        _hiddenY = hiddenY;
        _shownY = shownY;
    }

protected:
    void Update() override;

private:
    platform::Ref<platform::CanvasGroup> _group;
    float _hiddenY = 0;
    float _shownY = 1;
};

}  // namespace sg
