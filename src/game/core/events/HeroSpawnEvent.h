// Event: the hero is now in play.
#pragma once

#include "core/GameEvent.h"
#include "platform/engine/SceneObject.h"

namespace sg {

class HeroAsset;  // data/HeroAsset.h

struct HeroSpawnEvent : GameEvent {
    /// Content of the hero now in play.
    sg::HeroAsset* SpawnedPlayerAsset = nullptr;
    /// The hero spawner's own object.
    platform::Ref<platform::SceneObject> HeroSpawnerObject;
};

}  // namespace sg
