// A notification card that slides in, optionally slowing the game meanwhile, then slides out
// and removes itself.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Sequence.h"

namespace sg::platform {
class Text;
class UiImage;
}  // namespace sg::platform

namespace sg {

/// On activation, on game time: (time scale 0.5 when `_isActiveTimeSlow`), x to 0 over 0.25 s,
/// time scale 1, x to 2000 over 0.5 s, then the card destroys itself. "x" is the anchored x of
/// the card's RectTransform (the local x of its transform when it has none).
class GameNotification : public platform::Component {
public:
    void SetCard(platform::UiImage* image, platform::Text* text);
    void SetActiveTimeSlow(bool on) { _isActiveTimeSlow = on; }
    platform::Text* CardText() const { return _text.Get(); }

protected:
    void OnEnable() override;

private:
    platform::Ref<platform::UiImage> _notificationImage;
    platform::Ref<platform::Text> _text;
    bool _isActiveTimeSlow = false;
    platform::Sequence _actionSequence;
};

}  // namespace sg
