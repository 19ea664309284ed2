// Particle effects (rain, sparks, blasts): an emitter with rate and bursts whose particles move
// under gravity and fade from a start to an end colour and size.
//
// Particles live in one flat vector reserved to `maxParticles` when the system wakes (or when
// the settings change), so emitting never allocates; a full pool drops new particles. The
// simulation runs in Update on game time, so pausing the game freezes effects. A system that
// does not loop stops emitting after `duration`; with `destroyOnFinish` its object is destroyed
// once the last particle has died (one-shot effects clean up after themselves).
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Random.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"

namespace sg::platform {

struct FloatRange {
    float min = 0, max = 0;
};

struct ParticleBurst {
    float time = 0;  // seconds into each cycle
    int count = 0;
};

enum class ParticleSpace {
    Local,  // particles move with the object
    World   // particles stay where they were emitted
};

struct ParticleSettings {
    float duration = 1;  // seconds of one cycle
    bool looping = true;
    bool playOnAwake = true;
    float emissionRate = 10;  // particles per second
    std::vector<ParticleBurst> bursts;
    FloatRange lifetime{1, 1};  // seconds
    FloatRange speed{1, 1};     // world units per second
    /// Emission direction in degrees, counter-clockwise from +x, turned with the object.
    float direction = 90;
    /// Full width of the emission cone in degrees (360: every way).
    float spread = 0;
    /// Particles start at a random point of this box, centred on the object (local units).
    Vec2 emitterSize{0, 0};
    Vec2 gravity{0, 0};  // world units per second squared
    Color startColor = Color::White();
    Color endColor = Color::White();
    float startSize = 0.1f;  // world units (the picture's height)
    float endSize = 0.1f;
    const Sprite* sprite = nullptr;      // nullptr: plain squares
    const Material* material = nullptr;  // nullptr: "Default"
    ParticleSpace space = ParticleSpace::World;
    int maxParticles = 256;
    bool destroyOnFinish = false;
    int sortingLayer = 0;
    int sortingOrder = 0;
};

class ParticleSystem : public Component {
public:
    struct Particle {
        Vec2 position;  // world or local, per the system's space
        Vec2 velocity;
        float age;
        float lifetime;
    };

    ParticleSystem() = default;
    explicit ParticleSystem(ParticleSettings settings) : _settings(std::move(settings)) {}

    const ParticleSettings& Settings() const { return _settings; }
    /// Replaces the settings; the pool is resized to the new maximum (live particles beyond
    /// it are dropped).
    void SetSettings(ParticleSettings settings);

    /// Starts a new cycle (a system that is already emitting keeps going).
    void Play();
    /// Stops emitting; living particles finish unless `clear`.
    void Stop(bool clear = false);
    void Clear() { _particles.clear(); }
    /// Emits `count` particles now (as many as fit in the pool).
    void Emit(int count);

    bool IsEmitting() const { return _emitting; }
    /// Emitting, or particles still alive.
    bool IsAlive() const { return _emitting || !_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& Particles() const { return _particles; }
    size_t PoolCapacity() const { return _particles.capacity(); }
    /// World position of a particle.
    Vec2 WorldPosition(const Particle& p) const;

    /// Advances the effect by `dt` seconds (Update calls it with the game-time step).
    void Simulate(float dt);

    uint64_t Serial() const { return _serial; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend class RenderSystem;
    void Spawn();

    ParticleSettings _settings;
    std::vector<Particle> _particles;
    Random _rng;
    float _time = 0;        // seconds into the current cycle
    float _emitCarry = 0;   // fractional particles owed by the emission rate
    size_t _nextBurst = 0;  // first burst of this cycle not yet fired
    bool _emitting = false;
    bool _finished = false;  // destroy already requested
    uint64_t _serial = 0;
    int _slot = -1;
};

}  // namespace sg::platform
