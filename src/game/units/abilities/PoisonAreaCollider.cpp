// The trigger of the poison ability's area.
#include "units/abilities/PoisonAreaCollider.h"

#include "platform/engine/Physics2D.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "units/enemy/Enemy.h"
#include "units/hero/ColliderHandler.h"

namespace sg {

// Turns a physics contact into a mob event by going from the collider to its handler, on to the
// handler's owner and to the Enemy on that owner. A step that finds nothing ends the call
// silently.
void PoisonAreaCollider::OnTriggerEnter(platform::Collider2D& other) {
    auto* handler = other.Object().GetComponent<ColliderHandler>();
    platform::SceneObject* owner = handler ? handler->GetOwner() : nullptr;
    auto* mob = owner ? owner->GetComponent<Enemy>() : nullptr;
    if (!mob) return;
    // The owner's position counts here, not the collider's.
    if (platform::Camera* camera = platform::Camera::Main(GetWorld()))
        if (!camera->IsOnScreen(owner->GetTransform().Position())) return;
    MobEnterCollider.Raise(*mob);
}

}  // namespace sg
