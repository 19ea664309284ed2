// An explosion effect object: plays its particle effects one after another and removes itself.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace sg::platform {
class ParticleSystem;
}

namespace sg {

/// From the first frame: each particle effect of the list starts PARTICLE_INTERVAL seconds of
/// game time after the one before, and the object is destroyed `_destroyDelay` seconds after
/// the first frame, whether or not every effect has started by then.
class Explosion : public platform::Component {
public:
    static constexpr float PARTICLE_INTERVAL = 0.5f;

    void SetDestroyDelay(float seconds) { _destroyDelay = seconds; }
    float DestroyDelay() const { return _destroyDelay; }
    void SetExplodeParticles(const std::vector<platform::ParticleSystem*>& particles);

protected:
    void Start() override;

private:
    platform::Routine PlayParticles();

    float _destroyDelay = 2.f;
    std::vector<platform::Ref<platform::ParticleSystem>> _explodeParticles;
};

}  // namespace sg
