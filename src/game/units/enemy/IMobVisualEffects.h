// The pictures that mobs show when they die, burst or cleanse the hero.
#pragma once

#include "platform/engine/Math.h"

namespace sg::platform {
class SceneObject;
}

namespace sg {

enum class MobEffectType { MobDead, PoisonExplosion, PoisonPurifier };

/// Implemented by the game scene's visual effects (they map each kind onto their own effect
/// templates) and registered with SetCurrent while the scene runs; without one nothing is shown.
class IMobVisualEffects {
public:
    virtual ~IMobVisualEffects() = default;
    /// A short-lived effect object at `position`, under `parent` (the effects' own holder when
    /// null).
    virtual void InstantiateMobEffect(MobEffectType type, platform::Vec3 position,
                                      platform::SceneObject* parent) = 0;

    static IMobVisualEffects* Current() { return s_current; }
    static void SetCurrent(IMobVisualEffects* effects) { s_current = effects; }
    static void ResetCurrent(IMobVisualEffects* effects) {
        if (s_current == effects) s_current = nullptr;
    }

private:
    static inline IMobVisualEffects* s_current = nullptr;
};

}  // namespace sg
