// ModalScope: the topmost open window, for navigation.
#include "platform/ui/ModalScope.h"

#include <algorithm>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSystem.h"

namespace sg::platform {

namespace {
// The scopes switched on, in every world: most frames there is none, and the look-up below
// then costs nothing.
std::vector<ModalScope*>& Active() {
    // One list serves all worlds, which is why Topmost has to compare each scope's world before
    // relying on it.
    static std::vector<ModalScope*> active;
    return active;
}
}  // namespace

void ModalScope::OnEnable() {
    Active().push_back(this);
}

void ModalScope::OnDisable() {
    auto& active = Active();
    active.erase(std::remove(active.begin(), active.end(), this), active.end());
}

void ModalScope::SetBackButton(Button* button) {
    _back = button;
}

Button* ModalScope::BackButton() const {
    return _back.Get();
}

// The list only tells whether this world has a scope at all, since it is in enabling order.
// Drawing order comes from walking the canvases.
SceneObject* ModalScope::Topmost(World& world) {
    if (std::none_of(Active().begin(), Active().end(),
                     [&world](ModalScope* s) { return &s->GetWorld() == &world; }))
        return nullptr;
    auto* canvases = world.FindSystem<CanvasSystem>();
    if (!canvases) return nullptr;
    SceneObject* top = nullptr;
    // There is no early exit on purpose: each later match replaces the earlier one, so the last in
    // drawing order wins.
    for (Canvas* canvas : canvases->Canvases())
        for (ModalScope* scope : canvas->Object().GetComponentsInChildren<ModalScope>())
            if (scope->IsActiveAndEnabled()) top = &scope->Object();
    return top;
}

bool ModalScope::Contains(const SceneObject* scope, const SceneObject& object) {
    if (!scope) return true;
    // The walk starts at the object itself, so a scope's own object counts as inside it.
    for (const SceneObject* o = &object; o; o = o->GetTransform().Parent())
        if (o == scope) return true;
    return false;
}

}  // namespace sg::platform
