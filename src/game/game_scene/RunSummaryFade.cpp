// The run summary's fade.
#include "game_scene/RunSummaryFade.h"

#include <algorithm>

#include "game_scene/GameSceneWindows.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace sg {

// Sets the card's opacity anew each frame from its height, holding it at 0 until the lose window
// shows.
void RunSummaryFade::Update() {
    platform::CanvasGroup* group = _group.Get();
    auto* rect = Object().GetComponent<platform::RectTransform>();
    if (!group || !rect) return;
    const GameSceneWindows* windows = GameSceneWindows::Instance();
    if (!windows || !windows->IsLoseShown()) {
        group->SetAlpha(0);
        return;
    }
    // From -400 to 100, a card at -150 gets 0.5. The two heights must differ, as their distance is
    // the divisor.
    const float risen = (rect->AnchoredPosition().y - _hiddenY) / (_shownY - _hiddenY);
    group->SetAlpha(std::clamp(risen, 0.f, 1.f));
}

}  // namespace sg
