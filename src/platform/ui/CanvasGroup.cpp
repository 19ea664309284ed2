// CanvasGroup: the interaction check up the hierarchy.
#include "platform/ui/CanvasGroup.h"

#include "platform/engine/SceneObject.h"

namespace sg::platform {

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->GetTransform().Parent()) {
        // The first enabled group that decides wins: a non-interactable one refuses, one that
        // ignores its parents allows.
        enum { Undecided, Refuse, Allow } verdict = Undecided;
        o->ForEachComponent<CanvasGroup>([&verdict](const CanvasGroup* g) {
            if (verdict != Undecided || !g->Enabled()) return;
            if (!g->_interactable)
                verdict = Refuse;
            else if (g->_ignoreParentGroups)
                verdict = Allow;
        });
        if (verdict != Undecided) return verdict == Allow;
    }
    return true;
}

}  // namespace sg::platform
