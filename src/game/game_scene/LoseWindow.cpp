// The lose window.
#include "game_scene/LoseWindow.h"

#include <string>

#include "core/GameSceneEvents.h"
#include "core/GlobalEventService.h"
#include "game_scene/GameState.h"
#include "platform/engine/SceneObject.h"
#include "platform/storage/IPreferenceStore.h"
#include "platform/ui/Text.h"

namespace sg {

void LoseWindow::Construct(platform::IPreferenceStore* preferences, ScoreHooks hooks) {
    _preferences = preferences;
    _hooks = std::move(hooks);
}

void LoseWindow::SetBestScoreText(platform::Text* text) {
    _bestScoreText = text;
}

void LoseWindow::SetNewBestScoreObject(platform::SceneObject* marker) {
    _newBestScoreObject = marker;
}

std::int32_t LoseWindow::SessionScore() const {
    if (_hooks.getSessionScore) return _hooks.getSessionScore();
    return _preferences ? _preferences->GetInt(GameState::SESSION_SCORE_PREFS, 0) : 0;
}

std::int32_t LoseWindow::BestScore() const {
    if (_hooks.getBestScore) return _hooks.getBestScore();
    return _preferences ? _preferences->GetInt(GameState::BEST_SCORE_PREFS, 0) : 0;
}

void LoseWindow::SetBestScore(std::int32_t score) {
    if (_hooks.setBestScore)
        _hooks.setBestScore(score);
    else if (_preferences)
        _preferences->SetInt(GameState::BEST_SCORE_PREFS, score);
}

void LoseWindow::OnEnable() {
    if (auto* marker = _newBestScoreObject.Get()) marker->SetActive(false);
    const std::int32_t score = SessionScore();
    if (score > BestScore()) {
        SetBestScore(score);
        if (auto* marker = _newBestScoreObject.Get()) marker->SetActive(true);
    }
    if (auto* text = _bestScoreText.Get()) text->SetText(std::to_string(BestScore()));
}

void LoseWindow::Start() {
    GlobalEventService::Broadcast(GameSceneEvents::GameOverEvent);
}

}  // namespace sg
