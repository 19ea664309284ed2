// The lose window's best-score display; its first frame announces the game over.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sg::platform {
class IPreferenceStore;
class SceneObject;
class Text;
}  // namespace sg::platform

namespace sg {

/// Each time it is shown: the new-best marker is hidden; a run score above the stored best is
/// stored as the new best and shows the marker; the text shows the stored best score. An equal
/// score is not a new best.
///
/// Scores come from the score hooks (the statistics service's session score, best score and
/// best-score setter); without hooks they are read from and written to the preference store
/// under "STATISTICS.SESSION_SCORE" and "STATISTICS.BEST_SCORE".
class LoseWindow : public platform::Component {
public:
    struct ScoreHooks {
        std::function<std::int32_t()> getSessionScore;
        std::function<std::int32_t()> getBestScore;
        std::function<void(std::int32_t)> setBestScore;
    };

    void Construct(platform::IPreferenceStore* preferences, ScoreHooks hooks = {});
    void SetBestScoreText(platform::Text* text);
    void SetNewBestScoreObject(platform::SceneObject* marker);

protected:
    void OnEnable() override;
    void Start() override;

private:
    std::int32_t SessionScore() const;
    std::int32_t BestScore() const;
    void SetBestScore(std::int32_t score);

    platform::Ref<platform::Text> _bestScoreText;
    platform::Ref<platform::SceneObject> _newBestScoreObject;
    platform::IPreferenceStore* _preferences = nullptr;
    ScoreHooks _hooks;
};

}  // namespace sg
