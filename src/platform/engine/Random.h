// Seedable random numbers with the same sequence on every platform (no std distributions).
// Integer ranges are [min, max), float ranges [min, max].
#pragma once

#include <cstdint>

namespace sg::platform {

class Random {
public:
    explicit Random(uint64_t seed = 0x5eed) { Seed(seed); }
    void Seed(uint64_t seed) {
        _seed = seed;
        uint64_t z = seed;
        for (auto& s : _s) s = SplitMix(z);
    }
    uint64_t SeedValue() const { return _seed; }

    uint64_t NextU64() {  // xoshiro256**
        const uint64_t result = Rotl(_s[1] * 5, 7) * 9;
        const uint64_t t = _s[1] << 17;
        _s[2] ^= _s[0];
        _s[3] ^= _s[1];
        _s[1] ^= _s[2];
        _s[0] ^= _s[3];
        _s[2] ^= t;
        _s[3] = Rotl(_s[3], 45);
        return result;
    }
    /// Uniform in [0, 1).
    double NextDouble() { return static_cast<double>(NextU64() >> 11) * 0x1.0p-53; }
    /// Integer in [min, max); returns min when the range is empty.
    int Range(int min, int max) {
        if (max <= min) return min;
        const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
        return static_cast<int>(min + static_cast<int64_t>(NextU64() % span));
    }
    /// Float in [min, max].
    float Range(float min, float max) {
        const double u = static_cast<double>(NextU64() >> 11) * (1.0 / 9007199254740991.0);
        return static_cast<float>(min + (static_cast<double>(max) - min) * u);
    }
    float Value() { return Range(0.f, 1.f); }

private:
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    static uint64_t SplitMix(uint64_t& x) {
        uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    uint64_t _s[4]{};
    uint64_t _seed = 0;
};

}  // namespace sg::platform
