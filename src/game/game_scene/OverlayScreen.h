// A full overlay screen shown by a system notice, optionally removed after a delay.
#pragma once

#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sg::platform {
class SceneObject;
}

namespace sg {

/// Show activates `_screen`; with a delay, this object is destroyed that many game seconds
/// later. The text is not shown (the screen carries its own).
class OverlayScreen : public platform::Component {
public:
    void SetScreen(platform::SceneObject* screen);
    void Show(const std::string& text, std::optional<float> destroyDelay = std::nullopt);

private:
    platform::Ref<platform::SceneObject> _screen;
};

}  // namespace sg
