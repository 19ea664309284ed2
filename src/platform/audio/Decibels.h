// Decibel <-> linear gain for mixer levels: 0 dB is full volume, -80 dB (or less) is silence.
#pragma once

#include <algorithm>
#include <cmath>

namespace sg::platform {

constexpr float kSilenceDb = -80.f;
/// The loudest level a mixer parameter takes (+20 dB, ten times the amplitude).
constexpr float kMaxDb = 20.f;

/// 10^(dB/20); exactly 0 at or below -80 dB.
inline float DbToGain(float db) {
    if (!(db > kSilenceDb)) return 0.f;  // also catches NaN
    return std::pow(10.f, std::min(db, kMaxDb) / 20.f);
}

/// 20·log10(gain), clamped to [-80, +20]; 0 or a negative gain is -80.
inline float GainToDb(float gain) {
    if (!(gain > 0.f)) return kSilenceDb;
    return std::clamp(20.f * std::log10(gain), kSilenceDb, kMaxDb);
}

}  // namespace sg::platform
