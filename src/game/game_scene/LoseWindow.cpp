// The lose window.
#include "game_scene/LoseWindow.h"

#include <string>

#include "core/GameSceneEvents.h"
#include "core/GlobalEventService.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"
#include "services/Statistics.h"

namespace sg {

// Refreshes the best-score display on every enable and broadcasts the game over once from Start.
void LoseWindow::SetBestScoreText(platform::Text* text) {
    _bestScoreText = text;
}

void LoseWindow::SetNewBestScoreObject(platform::SceneObject* marker) {
    _newBestScoreObject = marker;
}

void LoseWindow::OnEnable() {
    // Hidden first, because a marker shown by an earlier opening would otherwise remain.
    if (auto* marker = _newBestScoreObject.Get()) marker->SetActive(false);
    // Runs before the text is filled, so a new record is what the text reads back. The score is
    // stored even when there is no marker.
    if (Statistics::SetBestScore())
        if (auto* marker = _newBestScoreObject.Get()) marker->SetActive(true);
    if (auto* text = _bestScoreText.Get())
        text->SetText(std::to_string(Statistics::GetBestScore()));
}

void LoseWindow::Start() {
    GlobalEventService::Broadcast(GameSceneEvents::GameOverEvent);
}

}  // namespace sg
