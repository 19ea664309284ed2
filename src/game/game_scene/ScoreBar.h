// The run score counter of the game screen: rolls up by one for every mob the hero kills.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sg::platform {
class SceneObject;
class Text;
}  // namespace sg::platform

namespace sg {

class IHero;
struct EnemyKilledEvent;

/// Counts kills whose killer is the hero's object (kills by items do not count, like the run
/// score). Listens from its first frame while active; each count rolls over 0.25 s.
class ScoreBar : public platform::Component {
public:
    static constexpr float SCORE_ROLL_DURATION = 0.25f;

    void Construct(IHero* hero);
    void Construct(platform::SceneObject* heroObject) { _hero = heroObject; }
    void SetScoreBarText(platform::Text* text);

    void RefreshScore();
    void EnemyKilledEventHandler(EnemyKilledEvent& evt);

    std::int32_t PreviousScoreBarValue() const { return _previousScoreBarValue; }
    std::int32_t NewScoreBarValue() const { return _newScoreBarValue; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Ref<platform::Text> _scoreBarText;
    std::int32_t _previousScoreBarValue = 0;
    std::int32_t _newScoreBarValue = 0;
    platform::Ref<platform::SceneObject> _hero;
    bool _started = false;
};

}  // namespace sg
