// The slowing potion hands its slow-down to the enemy spawner.
#include "items/SlowingPotion.h"

#include "core/GameSceneEvents.h"
#include "core/GlobalEventService.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/log/PlatformLog.h"
#include "units/abilities/InfluenceEffect.h"

namespace sg {

// Makes a carrier copy of the slow-down effect with the potion's object as its source, broadcasts
// it in the shared spawner event and schedules its removal. Without a valid effect it logs an
// error and broadcasts nothing.
void SlowingPotion::ActiveItem() {
    sg::InfluenceEffect* carrier = InfluenceEffect().Valid()
                                       ? sg::InfluenceEffect::Init(InfluenceEffect(), Object())
                                       : nullptr;
    if (!carrier) {
        platform::PlatformLog::Error("Slowing potion: no slow-down effect in its template");
        return;
    }
    auto& event = GameSceneEvents::EnemySpawnerUnderInfluenceEvent;
    event.InfluenceEffect = carrier;
    GlobalEventService::Broadcast(event);
    // The spawner keeps copying from the carrier while the effect lasts, so its destruction is
    // delayed.
    GetWorld().Destroy(&carrier->Object(), carrier->EffectDuration() + DESTROY_DELAY);
}

}  // namespace sg
