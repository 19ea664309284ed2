// Explosion effect objects.
#include "game_scene/Explosion.h"

#include "platform/engine/World.h"
#include "platform/render/ParticleSystem.h"

namespace sg {

// Keeps the particle effects as references that may come back null, and on start sets off two
// independent things: a routine playing them in list order and the delayed destruction of the
// object.
void Explosion::SetExplodeParticles(const std::vector<platform::ParticleSystem*>& particles) {
    _explodeParticles.clear();
    for (platform::ParticleSystem* p : particles) _explodeParticles.emplace_back(p);
}

void Explosion::Start() {
    StartRoutine(PlayParticles());
    GetWorld().Destroy(&Object(), _destroyDelay);
}

platform::Routine Explosion::PlayParticles() {
    for (const auto& particles : _explodeParticles) {
        if (platform::ParticleSystem* p = particles.Get()) p->Play();
        // The wait follows a vanished effect too, so the later ones keep their times: 0, 0.5, 1 s
        // and so on.
        co_await platform::WaitSeconds{PARTICLE_INTERVAL};
    }
}

}  // namespace sg
