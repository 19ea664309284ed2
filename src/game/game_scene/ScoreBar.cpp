// The score counter.
#include "game_scene/ScoreBar.h"

#include "core/GameSceneEvents.h"
#include "core/GlobalEventService.h"
#include "game_scene/TextAnimation.h"
#include "platform/ui/Text.h"
#include "units/hero/IHero.h"

namespace sg {

// Keeps its own count of the hero's kills and shows each new one as a rolling number. Start
// subscribes and draws the first value; later activations subscribe again and OnDisable
// unsubscribes, so kills made while the bar is inactive are not counted.
void ScoreBar::Construct(IHero* hero) {
    _hero = hero ? &hero->SceneObject() : nullptr;
}

void ScoreBar::SetScoreBarText(platform::Text* text) {
    _scoreBarText = text;
}

void ScoreBar::Start() {
    // OnEnable stays idle until this is set; otherwise the first activation would register the
    // handler a second time.
    _started = true;
    GlobalEventService::AddListener<EnemyKilledEvent>(this, &ScoreBar::EnemyKilledEventHandler);
    RefreshScore();
}

void ScoreBar::OnEnable() {
    // Back after a deactivation: listen again (the first frame's registration is gone).
    if (_started)
        GlobalEventService::AddListener<EnemyKilledEvent>(this, &ScoreBar::EnemyKilledEventHandler);
}

void ScoreBar::OnDisable() {
    GlobalEventService::RemoveListener<EnemyKilledEvent>(this, &ScoreBar::EnemyKilledEventHandler);
}

void ScoreBar::RefreshScore() {
    if (auto* text = _scoreBarText.Get())
        TextAnimation::IntNumberAnimation(*text, static_cast<float>(_previousScoreBarValue),
                                          static_cast<float>(_newScoreBarValue),
                                          SCORE_ROLL_DURATION);
}

void ScoreBar::EnemyKilledEventHandler(EnemyKilledEvent& evt) {
    platform::SceneObject* hero = _hero.Get();
    if (!hero || evt.EnemyKillerObject.Get() != hero) return;
    // The old target becomes the new start: at 4, a kill rolls the text from 4 to 5.
    _previousScoreBarValue = _newScoreBarValue;
    ++_newScoreBarValue;
    RefreshScore();
}

}  // namespace sg
