// CanvasGroup: the interaction check up the hierarchy.
#include "platform/ui/CanvasGroup.h"

#include "platform/engine/SceneObject.h"

namespace sg::platform {

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->GetTransform().Parent()) {
        for (auto* g : o->GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            if (!g->_interactable) return false;
            if (g->_ignoreParentGroups) return true;
        }
    }
    return true;
}

}  // namespace sg::platform
