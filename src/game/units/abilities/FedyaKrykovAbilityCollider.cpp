// The area of FedyaKrukov's ability.
#include "units/abilities/FedyaKrykovAbilityCollider.h"

#include <optional>

#include "platform/engine/Physics2D.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "units/abilities/Ability.h"
#include "units/abilities/AbilityHelpers.h"
#include "units/abilities/SlowMobForGood.h"
#include "units/enemy/Enemy.h"
#include "units/enemy/EnemyState.h"

namespace sg {

// Slows and marks each mob that enters, then starts a routine that damages it at a fixed period.
// The routine belongs to the area and holds the mob by a Ref, looked up again after each wait. The
// area's own picture is kept invisible.
void FedyaKrykovAbilityCollider::ClearPicture() {
    if (auto* picture = Object().GetComponent<platform::SpriteRenderer>())
        picture->SetColor(platform::Color(1, 0, 0, 0));
}

void FedyaKrykovAbilityCollider::OnTriggerEnter(platform::Collider2D& other) {
    Enemy* mob = abilities::MobEnteringArea(other);
    if (!mob) return;
    abilities::SlowMobForGood(mob->Object(), _slowValueProcent);
    // The slow-down is for good, and so is its mark.
    if (const Ability* ability = Object().GetComponentInParent<Ability>())
        ability->MarkMob(mob->Object(), 0);
    if (auto* state = mob->Object().GetComponent<EnemyState>())
        StartRoutine(AbilityDamageRoutine(platform::Ref<EnemyState>(state)));
}

platform::Routine FedyaKrykovAbilityCollider::AbilityDamageRoutine(platform::Ref<EnemyState> mob) {
    for (;;) {
        EnemyState* state = mob.Get();
        // A healer leaves here before the first wait, so it takes no damage.
        if (!state || state->IsDead() || abilities::IsHealer(state->Object())) co_return;
        // The wait comes before the hit: the first damage falls 0.5 seconds after entry, the
        // fourth after 2 seconds.
        co_await platform::WaitSeconds{DAMAGE_PERIOD};
        // The mob may have died or gone during the wait, so the earlier pointer can't be reused.
        state = mob.Get();
        if (!state || state->IsDead()) co_return;
        state->TakeDamage(DAMAGE, _hero, std::nullopt, false);
    }
}

}  // namespace sg
