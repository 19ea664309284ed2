// The area of Mushpredator's ability.
#include "units/abilities/MushpredatorAbilityCollider.h"

#include "platform/engine/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "units/abilities/Ability.h"
#include "units/abilities/AbilityHelpers.h"
#include "units/enemy/Enemy.h"
#include "units/movement/MobMover.h"

namespace sg {

// Sends mobs that enter the area back towards their spawn and has the owning ability mark them,
// while keeping the area's own sprite invisible. The trigger handler does the work; the picture is
// optional and is skipped when absent.
void MushpredatorAbilityCollider::ClearPicture() {
    if (auto* picture = Object().GetComponent<platform::SpriteRenderer>())
        picture->SetColor(platform::Color(0, 0, 0, 0));
}

void MushpredatorAbilityCollider::OnTriggerEnter(platform::Collider2D& other) {
    Enemy* mob = abilities::MobEnteringArea(other);
    auto* mover = mob ? mob->Object().GetComponent<MobMover>() : nullptr;
    // Also covers a null `mob`, so both pointers are valid below.
    if (!mover) return;
    mover->BackToSpawn(_backToSpawnDuration);
    // The mark must last as long as the push, so the mover's fallback is repeated here: 3 marks
    // for 3 seconds, 0 for the default.
    if (const Ability* ability = Object().GetComponentInParent<Ability>())
        ability->MarkMob(mob->Object(), _backToSpawnDuration > 0
                                            ? _backToSpawnDuration
                                            : MobMover::DEFAULT_BACK_TO_SPAWN_DURATION);
}

}  // namespace sg
