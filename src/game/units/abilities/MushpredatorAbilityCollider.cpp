// The area of Mushpredator's ability.
#include "units/abilities/MushpredatorAbilityCollider.h"

#include "platform/engine/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "units/abilities/AbilityHelpers.h"
#include "units/enemy/Enemy.h"
#include "units/movement/MobMover.h"

namespace sg {

// Keeps the area invisible and sends entering mobs back towards their spawn. The duration is read
// at the moment of entry, so a later change does not affect mobs already sent back.
void MushpredatorAbilityCollider::ClearPicture() {
    if (auto* picture = Object().GetComponent<platform::SpriteRenderer>())
        picture->SetColor(platform::Color(0, 0, 0, 0));
}

void MushpredatorAbilityCollider::OnTriggerEnter(platform::Collider2D& other) {
    // Colliders that do not yield a mob are ignored, as are mobs without a mover.
    if (Enemy* mob = abilities::MobEnteringArea(other))
        if (auto* mover = mob->Object().GetComponent<MobMover>())
            mover->BackToSpawn(_backToSpawnDuration);
}

}  // namespace sg
