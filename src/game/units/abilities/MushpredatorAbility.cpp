// Mushpredator's ability.
#include "units/abilities/MushpredatorAbility.h"

#include "core/GlobalEventService.h"
#include "platform/engine/SceneObject.h"
#include "units/UnitState.h"
#include "units/abilities/MushpredatorAbilityCollider.h"
#include "units/hero/ColliderHandler.h"
#include "units/movement/MobMover.h"

namespace sg {

// Sends nearby mobs back and makes those on their way back deadly to other mobs. The area object
// does the pushing, while this class switches it on and off and judges the mob collisions reported
// by event. The duration is handed to the area before the phase starts, so that the first mob to
// enter already gets the right one.
void MushpredatorAbility::ActiveAbility() {
    if (MushpredatorAbilityCollider* area = _mushpredatorAbilityCollider.Get())
        area->SetBackToSpawnDuration(Duration());
    StartActiveAbilityRoutine();
}

void MushpredatorAbility::SetActive(bool value) {
    Ability::SetActive(value);
    // The area's object is switched as a whole, so it catches mobs during the phase alone.
    if (MushpredatorAbilityCollider* area = _mushpredatorAbilityCollider.Get())
        area->Object().SetActive(value);
    if (value && !_listening)
        GlobalEventService::AddListener<EnemyCollisionEvent>(
            this, &MushpredatorAbility::OnEnemyCollision);
    else if (!value && _listening)
        GlobalEventService::RemoveListener<EnemyCollisionEvent>(
            this, &MushpredatorAbility::OnEnemyCollision);
    _listening = value;
}

void MushpredatorAbility::OnDisable() {
    Ability::OnDisable();
    StopAllRoutines();
    // Collisions stop being lethal once the component is disabled, even if the phase was cut
    // short.
    GlobalEventService::RemoveListener<EnemyCollisionEvent>(this,
                                                            &MushpredatorAbility::OnEnemyCollision);
    _listening = false;
}

void MushpredatorAbility::OnEnemyCollision(EnemyCollisionEvent& enemyCollisionEvent) {
    platform::SceneObject* source = enemyCollisionEvent.SourceObject.Get();
    platform::SceneObject* collided = enemyCollisionEvent.CollisionObject.Get();
    // The event carries the collider's object, and its handler leads to the unit that owns it.
    auto* handler = collided ? collided->GetComponent<ColliderHandler>() : nullptr;
    platform::SceneObject* other = handler ? handler->GetOwner() : nullptr;
    // A unit touching its own collider must not kill itself.
    if (!source || !other || source == other) return;
    auto* sourceMover = source->GetComponent<MobMover>();
    // Both sides must be mobs, which keeps the hero and other objects out of the double kill.
    if (!sourceMover || !other->GetComponent<MobMover>()) return;
    // Only the source is tested: a walking mob that reports touching a returning one does nothing
    // here.
    if (sourceMover->CurrentMoveType() != MobMover::MoveType::ToSpawn) return;
    auto* sourceState = source->GetComponent<sg::UnitState>();
    auto* otherState = other->GetComponent<sg::UnitState>();
    // Both states are needed before either is changed, so one mob cannot die without the other.
    if (!sourceState || !otherState) return;
    // The damagers are set before the kills, so each death is already credited to the other mob
    // when it happens.
    sourceState->SetDamager(other);
    otherState->SetDamager(source);
    sourceState->Kill();
    otherState->Kill();
}

}  // namespace sg
