// The version label of the development tools.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sg::platform {
class Text;
}

namespace sg {

/// On creation writes "version: " and the game's version into its label. The label is set by
/// the scene; when it is not, the object's own Text is used.
class DebugVersionViewer : public platform::Component {
public:
    static constexpr const char* VERSION_PREFIX = "version: ";

    void SetLabel(platform::Text* label);
    platform::Text* Label() const { return _label.Get(); }

protected:
    void Awake() override;

private:
    platform::Ref<platform::Text> _label;
};

}  // namespace sg
