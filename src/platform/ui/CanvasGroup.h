// CanvasGroup: opacity and interaction switches for a whole subtree. Alpha multiplies the alpha
// of every graphic below (groups nest by multiplication); interactable false makes every
// control below non-interactable; blocksRaycasts false makes the subtree invisible to pointer
// raycasts, so what lies underneath receives the events (a dragged card over a slot).
// ignoreParentGroups stops the interactable/raycast switches of groups further up.
#pragma once

#include "platform/engine/Component.h"

namespace sg::platform {

class SceneObject;

class CanvasGroup : public Component {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float a) { _alpha = a < 0 ? 0 : (a > 1 ? 1 : a); }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { _blocksRaycasts = on; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool on) { _ignoreParentGroups = on; }

    /// Whether the groups on `object` and its ancestors allow interaction.
    static bool AllowsInteraction(const SceneObject& object);

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace sg::platform
