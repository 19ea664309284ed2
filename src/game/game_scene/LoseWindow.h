// The lose window's best-score display; its first frame announces the game over.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sg::platform {
class SceneObject;
class Text;
}  // namespace sg::platform

namespace sg {

/// Each time it is shown: the new-best marker is hidden; a run score above the stored best is
/// stored as the new best and shows the marker; the text shows the stored best score. An equal
/// score is not a new best.
///
/// The scores are the statistics service's (Statistics::GetSessionScore, SetBestScore,
/// GetBestScore: "STATISTICS.SESSION_SCORE" and "STATISTICS.BEST_SCORE" in the preference store).
class LoseWindow : public platform::Component {
public:
    void SetBestScoreText(platform::Text* text);
    void SetNewBestScoreObject(platform::SceneObject* marker);

protected:
    void OnEnable() override;
    void Start() override;

private:
    platform::Ref<platform::Text> _bestScoreText;
    platform::Ref<platform::SceneObject> _newBestScoreObject;
};

}  // namespace sg
