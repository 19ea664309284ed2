// The best-score button's label.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sg::platform {
class Text;
}

namespace sg {

/// On every activation the label shows the stored best score in decimal (0 on a device that
/// never finished a run).
class BestScoreHandler : public platform::Component {
public:
    void SetBestScoreValueText(platform::Text* text) { _bestScoreValueText = text; }

protected:
    void OnEnable() override;

private:
    platform::Ref<platform::Text> _bestScoreValueText;
};

}  // namespace sg
