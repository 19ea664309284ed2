// An ability that slows every mob on the field with spores.
#include "units/abilities/PoisonousSporesAbility.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/DebugService.h"
#include "units/UnitState.h"
#include "units/enemy/Enemy.h"
#include "units/movement/MobMover.h"

namespace sg {

namespace {
using MobLeft = void (PoisonousSporesAbility::*)(sg::UnitState&);
// Slows the spawned mobs once each, at the moment the ability becomes active. UseAbility walks the
// spawned mobs, lists those not yet known and passes them to MobSlow, which cuts the speed and
// subscribes to the mob's death so that the list can drop it. Ending the phase leaves both the
// list and the speeds as they are.
constexpr MobLeft MOB_LEFT = &PoisonousSporesAbility::RemoveUnderInfluenceMob;
}  // namespace

void PoisonousSporesAbility::SetActive(bool value) {
    Ability::SetActive(value);
    if (value) UseAbility();
}

void PoisonousSporesAbility::UseAbility() {
    for (platform::SceneObject* mob : InfluenceEffect::SpawnedMobs()) {
        auto* enemy = mob->GetComponent<Enemy>();
        if (!enemy) continue;
        const bool known =
            std::any_of(_mobsUnderInfluence.begin(), _mobsUnderInfluence.end(),
                        [enemy](const platform::Ref<Enemy>& e) { return e.Get() == enemy; });
        if (known) continue;
        _mobsUnderInfluence.emplace_back(enemy);
        MobSlow(*mob);
    }
}

// Does not consult the list, so calling it directly on a slowed mob compounds the cut: at 20
// percent, speed 5 becomes 4 and then 3.2.
void PoisonousSporesAbility::MobSlow(platform::SceneObject& mobObject) {
    if (auto* state = mobObject.GetComponent<sg::UnitState>()) {
        state->KilledSuccessfully.Add(this, MOB_LEFT);
        state->DeadSuccessfully.Add(this, MOB_LEFT);
    }
    auto* mover = mobObject.GetComponent<MobMover>();
    // A mob without a mover stays listed, so later uses skip it as well.
    if (!mover) return;
    const float speed = mover->GetMoveSpeed();
    mover->SetMoveSpeed(speed + speed * (_slowValueProcent / -100.f));
    MarkMob(mobObject, 0);
    DebugService::LogMessage(fmt::format("Mob Under Influence! Mob Name: {}. Mob Speed: {}",
                                         mobObject.Name(), mover->GetMoveSpeed()),
                             LogMessageType::MOB);
}

void PoisonousSporesAbility::RemoveUnderInfluenceMob(sg::UnitState& unitState) {
    // Matched by scene object, since the list holds Enemy references while the event brings a
    // UnitState.
    std::erase_if(_mobsUnderInfluence, [&unitState](const platform::Ref<Enemy>& e) {
        return !e || &e->Object() == &unitState.Object();
    });
}

}  // namespace sg
