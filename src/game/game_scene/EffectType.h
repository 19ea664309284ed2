// The kinds of short-lived effect the game scene can show at a point.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace sg {

// Numbers the effect kinds explicitly, so reordering the lines leaves their values alone, and
// turns each into its own name as text. A new kind needs both an enumerator and a case in
// ToString, which otherwise throws for it.
enum class EffectType : std::int32_t {
    MobDead = 0,
    MobExplosion = 1,
    Hit = 2,
    Poison = 3,
    ExplosionShield = 4,
    HealExplosion = 5,
    PoisonExplosion = 6,
    BombExplosion = 7,
    EnergyExplosion = 8,
    PoisonPurifier = 9,
    PopUpShotTextEffect = 10,
    GrenadeExplosion = 11,
};

// The returned views point at string literals, so they stay valid for the whole run and callers
// need not copy them.
inline std::string_view ToString(EffectType type) {
    switch (type) {
        case EffectType::MobDead:
            return "MobDead";
        case EffectType::MobExplosion:
            return "MobExplosion";
        case EffectType::Hit:
            return "Hit";
        case EffectType::Poison:
            return "Poison";
        case EffectType::ExplosionShield:
            return "ExplosionShield";
        case EffectType::HealExplosion:
            return "HealExplosion";
        case EffectType::PoisonExplosion:
            return "PoisonExplosion";
        case EffectType::BombExplosion:
            return "BombExplosion";
        case EffectType::EnergyExplosion:
            return "EnergyExplosion";
        case EffectType::PoisonPurifier:
            return "PoisonPurifier";
        case EffectType::PopUpShotTextEffect:
            return "PopUpShotTextEffect";
        case EffectType::GrenadeExplosion:
            return "GrenadeExplosion";
    }
    // Reached only by a value without a case, such as a number cast to EffectType; the switch has
    // no default, so compilers can warn about a forgotten kind.
    throw std::invalid_argument("unknown EffectType");
}

}  // namespace sg
