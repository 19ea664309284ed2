// Particle emission and simulation over a fixed pool.
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/RenderSystem.h"

namespace sg::platform {

// Runs an effect in a vector whose reserved capacity is the pool limit. Awake seeds the generator
// and applies the settings before play starts. Update then hands the time step to Simulate, which
// ages and moves the living particles, emits new ones through Emit and Spawn, and at the end may
// destroy the object. Play resets the cycle clock, the emission carry and the burst index that
// Simulate advances.
void ParticleSystem::SetSettings(ParticleSettings settings) {
    const bool resort = settings.sortingLayer != _settings.sortingLayer ||
                        settings.sortingOrder != _settings.sortingOrder;
    _settings = std::move(settings);
    if (resort && _slot >= 0)
        if (auto* rs = GetWorld().FindSystem<RenderSystem>()) rs->SortingChanged();
    // Simulate walks the bursts with one index and stops at the first that isn't due, so they must
    // be in time order.
    std::sort(_settings.bursts.begin(), _settings.bursts.end(),
              [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    _settings.maxParticles = std::max(0, _settings.maxParticles);
    const size_t max = static_cast<size_t>(_settings.maxParticles);
    if (_particles.size() > max) _particles.resize(max);
    // Emit treats the capacity as the limit, and shrinking a vector's size doesn't lower its
    // capacity, so a new pool is built and swapped in.
    if (_particles.capacity() != max) {
        std::vector<Particle> pool;
        pool.reserve(max);
        pool.insert(pool.end(), _particles.begin(), _particles.end());
        _particles.swap(pool);
    }
}

void ParticleSystem::Awake() {
    // Own generator: effects must not shift the game's seeded sequence by how much they emit.
    _rng.Seed(GetWorld().Rng().NextU64());
    // Settings given to the constructor are stored as they are; passing them through SetSettings
    // sorts the bursts and reserves the pool. Until then the capacity is zero and Emit adds
    // nothing.
    ParticleSettings settings = _settings;
    SetSettings(std::move(settings));
    if (_settings.playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    GetWorld().System<RenderSystem>().AddParticles(this);
}

void ParticleSystem::OnDisable() {
    if (auto* rs = GetWorld().FindSystem<RenderSystem>()) rs->RemoveParticles(this);
}

void ParticleSystem::Update() {
    Simulate(GetWorld().GetTime().deltaTime);
}

void ParticleSystem::Play() {
    _finished = false;
    if (_emitting) return;
    _emitting = true;
    _time = 0;
    _emitCarry = 0;
    _nextBurst = 0;
}

void ParticleSystem::Stop(bool clear) {
    _emitting = false;
    if (clear) _particles.clear();
}

void ParticleSystem::Emit(int count) {
    // Stopping at the capacity means push_back never reallocates; particles that don't fit are
    // dropped.
    for (int i = 0; i < count && _particles.size() < _particles.capacity(); ++i) Spawn();
}

Vec2 ParticleSystem::WorldPosition(const Particle& p) const {
    return _settings.space == ParticleSpace::Local ? GetTransform().TransformPoint(p.position)
                                                   : p.position;
}

void ParticleSystem::Spawn() {
    const auto& s = _settings;
    const Vec2 offset{(_rng.Value() - 0.5f) * s.emitterSize.x,
                      (_rng.Value() - 0.5f) * s.emitterSize.y};
    // Half the spread lies on each side: direction 90 with spread 30 gives 75 to 105 degrees.
    float angle = s.direction + (_rng.Value() - 0.5f) * s.spread;
    Vec2 origin = offset;
    // World particles take the object's position and rotation once, here. Local ones stay in
    // object coordinates, and WorldPosition transforms them whenever it is asked.
    if (s.space == ParticleSpace::World) {
        origin = GetTransform().TransformPoint(offset);
        angle += GetTransform().Rotation();
    }
    const float speed = _rng.Range(s.speed.min, s.speed.max);
    const float rad = angle * kDegToRad;
    Particle p{origin, Vec2{std::cos(rad), std::sin(rad)} * speed, 0,
               std::max(1e-3f, _rng.Range(s.lifetime.min, s.lifetime.max))};
    _particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    // Written as a negation so that a NaN step is rejected along with zero and negative ones.
    if (!(dt > 0)) return;
    // Age and move; dead particles are swapped out so the pool stays packed.
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle takes the dead one's place and the index stays put, so the moved
            // particle is still aged in this step. Particle order isn't kept.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        p.velocity += _settings.gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }

    if (_emitting) {
        float remaining = dt;
        // A long step may cross the end of several cycles; emit cycle by cycle.
        while (remaining > 0 && _emitting) {
            const float duration = std::max(_settings.duration, 1e-3f);
            // Never steps past the cycle's end: with a duration of 1, a clock at 0.8 and 0.5
            // seconds to go, a looping system takes steps of 0.2 and 0.3.
            const float step = std::min(remaining, duration - _time);
            _emitCarry += _settings.emissionRate * step;
            // Only whole particles are emitted and the fraction is carried over: a rate of 10 over
            // 0.16 seconds owes 1.6, so one is emitted and 0.6 waits.
            const int n = static_cast<int>(_emitCarry);
            _emitCarry -= static_cast<float>(n);
            Emit(n);
            _time += step;
            remaining -= step;
            // Runs after the clock has advanced and before it wraps, so a burst timed exactly at
            // the cycle's end still fires.
            while (_nextBurst < _settings.bursts.size() &&
                   _settings.bursts[_nextBurst].time <= _time) {
                Emit(_settings.bursts[_nextBurst].count);
                ++_nextBurst;
            }
            // The small tolerance ends the cycle even when rounding leaves the clock just short of
            // the duration.
            if (_time >= duration - 1e-6f) {
                if (_settings.looping) {
                    _time = 0;
                    _nextBurst = 0;
                } else {
                    _emitting = false;
                }
            }
        }
    }

    // Particles emitted in this same step keep the object alive, and _finished keeps later steps
    // from asking for its destruction again.
    if (!_emitting && _particles.empty() && _settings.destroyOnFinish && !_finished) {
        _finished = true;
        GetWorld().Destroy(&Object());
    }
}

}  // namespace sg::platform
