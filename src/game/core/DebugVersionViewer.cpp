// The version label of the development tools.
#include "core/DebugVersionViewer.h"

#include <string>

#include "core/GameVersion.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"

namespace sg {

void DebugVersionViewer::SetLabel(platform::Text* label) {
    _label = label;
}

void DebugVersionViewer::Awake() {
    if (!_label) _label = Object().GetComponent<platform::Text>();
    if (_label) _label->SetText(std::string(VERSION_PREFIX) + GameVersion());
}

}  // namespace sg
