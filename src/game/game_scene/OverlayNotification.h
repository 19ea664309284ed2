// A system notice on the overlay: shows a text and fades away over 5 s.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sg::platform {
class SceneObject;
class Text;
}  // namespace sg::platform

namespace sg {

/// Show(text) sets the text and fades the notice out (its canvas group when it has one, else
/// the text) over FADE_DURATION seconds of game time; then the notice removes itself: the object
/// that was instantiated for it (SetNoticeRoot, set by the overlay containers), or its own
/// object. The container it was shown in stays, so later notices still have a home.
class OverlayNotification : public platform::Component {
public:
    static constexpr float FADE_DURATION = 5.0f;

    void SetText(platform::Text* text);
    void SetNoticeRoot(platform::SceneObject* root);
    void Show(const std::string& text);

private:
    platform::Ref<platform::Text> _text;
    platform::Ref<platform::SceneObject> _noticeRoot;
};

}  // namespace sg
