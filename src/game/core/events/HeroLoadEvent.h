// Event: the hero was just loaded.
#pragma once

#include "core/GameEvent.h"
#include "platform/engine/SceneObject.h"

namespace sg {

class HeroAsset;  // data/HeroAsset.h

struct HeroLoadEvent : GameEvent {
    /// Content of the hero just loaded.
    sg::HeroAsset* LoadedPlayerAsset = nullptr;
    /// The hero's object.
    platform::Ref<platform::SceneObject> HeroObject;
};

}  // namespace sg
