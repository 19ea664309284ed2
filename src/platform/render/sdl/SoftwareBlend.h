// The per-pixel arithmetic of the SoftwareRasterizer: tinting and the three blend modes on
// premultiplied 0xAARRGGBB pixels, one at a time and four at a time (SSE2, which every x86-64
// has; elsewhere the four-pixel form loops over the one-pixel form).
//
// Both forms round exactly alike: every product of two bytes is x * y / 255 rounded to nearest,
// computed as t = x * y + 128, (t + (t >> 8)) >> 8, which fits 16 bits. So a pixel comes out
// the same whichever form drew it, and the fast paths of the rasteriser match its general path.
#pragma once

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/render/RenderDevice.h"

namespace sg::platform::blend {

/// x * y / 255 for bytes, rounded, on two channels at once (0x00FF00FF lanes).
inline uint32_t Scale2(uint32_t lanes, uint32_t factor) {
    uint32_t t = lanes * factor + 0x00800080u;
    return ((t + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

inline uint32_t Scale4(uint32_t px, uint32_t factor) {
    return Scale2(px & 0x00FF00FFu, factor) | (Scale2((px >> 8) & 0x00FF00FFu, factor) << 8);
}

inline uint32_t Mul255(uint32_t a, uint32_t b) {
    const uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

/// A quad's colour as factors 0..255 (r, g and b already times a).
struct Tint {
    uint32_t r = 255, g = 255, b = 255, a = 255;
};

inline uint32_t Tinted(uint32_t s, const Tint& m) {
    if (m.r == m.g && m.g == m.b && m.b == m.a) return Scale4(s, m.a);
    return Mul255(s >> 24, m.a) << 24 | Mul255((s >> 16) & 0xFF, m.r) << 16 |
           Mul255((s >> 8) & 0xFF, m.g) << 8 | Mul255(s & 0xFF, m.b);
}

inline void Alpha(uint32_t& d, uint32_t s) {
    const uint32_t a = s >> 24;
    if (a == 0) return;
    if (a == 255) {
        d = s;
        return;
    }
    d = s + Scale4(d, 255 - a);
}

inline void Additive(uint32_t& d, uint32_t s) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= std::min<uint32_t>(((d >> shift) & 0xFF) + ((s >> shift) & 0xFF), 255) << shift;
    d = out;
}

inline void Multiply(uint32_t& d, uint32_t s) {
    const uint32_t keep = 255 - (s >> 24);
    uint32_t out = d & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8)
        out |= Mul255((d >> shift) & 0xFF, std::min<uint32_t>(((s >> shift) & 0xFF) + keep, 255))
               << shift;
    d = out;
}

template <BlendMode B, bool T>
inline void One(uint32_t& d, uint32_t s, const Tint& m) {
    if constexpr (T) s = Tinted(s, m);
    if constexpr (B == BlendMode::Alpha)
        Alpha(d, s);
    else if constexpr (B == BlendMode::Additive)
        Additive(d, s);
    else
        Multiply(d, s);
}

#if defined(__SSE2__)

/// The tint as 16-bit factors for two pixels (b, g, r, a, b, g, r, a).
inline __m128i TintLanes(const Tint& m) {
    return _mm_setr_epi16(static_cast<short>(m.b), static_cast<short>(m.g), static_cast<short>(m.r),
                          static_cast<short>(m.a), static_cast<short>(m.b), static_cast<short>(m.g),
                          static_cast<short>(m.r), static_cast<short>(m.a));
}

/// x * f / 255 rounded, on 16-bit lanes holding bytes.
inline __m128i Mul255x8(__m128i x, __m128i f) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, f), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

/// Each pixel's alpha in all four of its 16-bit lanes.
inline __m128i AlphaLanes(__m128i x16) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x16, 0xFF), 0xFF);
}

inline __m128i Tinted4(__m128i s, __m128i tint) {
    const __m128i z = _mm_setzero_si128();
    return _mm_packus_epi16(Mul255x8(_mm_unpacklo_epi8(s, z), tint),
                            Mul255x8(_mm_unpackhi_epi8(s, z), tint));
}

/// Four source pixels onto four frame pixels. Texels that are all transparent leave the frame
/// alone in every mode; all opaque under Alpha simply replace it.
template <BlendMode B, bool T>
inline void Four(uint32_t* d, uint32_t s0, uint32_t s1, uint32_t s2, uint32_t s3, __m128i tint,
                 bool tintOpaque) {
    if (((s0 | s1 | s2 | s3) >> 24) == 0) return;
    __m128i s = _mm_setr_epi32(static_cast<int>(s0), static_cast<int>(s1), static_cast<int>(s2),
                               static_cast<int>(s3));
    if constexpr (T) s = Tinted4(s, tint);
    const __m128i z = _mm_setzero_si128();
    if constexpr (B == BlendMode::Alpha) {
        if (((s0 & s1 & s2 & s3) >> 24) == 255 && (!T || tintOpaque)) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), s);
            return;
        }
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
        const __m128i full = _mm_set1_epi16(255);
        const __m128i lo = Mul255x8(_mm_unpacklo_epi8(dv, z),
                                    _mm_sub_epi16(full, AlphaLanes(_mm_unpacklo_epi8(s, z))));
        const __m128i hi = Mul255x8(_mm_unpackhi_epi8(dv, z),
                                    _mm_sub_epi16(full, AlphaLanes(_mm_unpackhi_epi8(s, z))));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_add_epi8(s, _mm_packus_epi16(lo, hi)));
    } else if constexpr (B == BlendMode::Additive) {
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_adds_epu8(dv, s));
    } else {
        // Factor s + (1 - s.a) on colour, 1 on alpha, so the frame's alpha stays.
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
        const __m128i full = _mm_set1_epi16(255);
        const __m128i keepLo = _mm_sub_epi16(full, AlphaLanes(_mm_unpacklo_epi8(s, z)));
        const __m128i keepHi = _mm_sub_epi16(full, AlphaLanes(_mm_unpackhi_epi8(s, z)));
        __m128i f = _mm_adds_epu8(s, _mm_packus_epi16(keepLo, keepHi));
        f = _mm_or_si128(f, _mm_set1_epi32(static_cast<int>(0xFF000000u)));
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(d),
            _mm_packus_epi16(Mul255x8(_mm_unpacklo_epi8(dv, z), _mm_unpacklo_epi8(f, z)),
                             Mul255x8(_mm_unpackhi_epi8(dv, z), _mm_unpackhi_epi8(f, z))));
    }
}

#endif

/// Blends n texels onto d; `next()` yields the texel of each pixel in turn. The sampler is taken
/// by value so that its stepping coordinates live in registers.
template <BlendMode B, bool T, class Next>
inline void Run(uint32_t* d, int n, const Tint& m, Next next) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i tint = TintLanes(m);
    const bool tintOpaque = m.a == 255;
    for (; i + 4 <= n; i += 4) {
        const uint32_t s0 = next(), s1 = next(), s2 = next(), s3 = next();
        Four<B, T>(d + i, s0, s1, s2, s3, tint, tintOpaque);
    }
#endif
    for (; i < n; ++i) One<B, T>(d[i], next(), m);
}

/// Most uniform layers one pass applies.
inline constexpr int kMaxLayers = 8;

/// One step of a run of uniform layers: the same premultiplied source on every pixel.
struct Layer {
    uint32_t src = 0;
    BlendMode blend = BlendMode::Alpha;
};

/// Applies `count` (at most kMaxLayers) uniform layers, in order, to n pixels, reading and writing
/// each pixel once: the same pixels as blending each layer over all n in turn, at the cost of one
/// pass.
inline void Layers(uint32_t* d, int n, const Layer* layers, int count) {
    int i = 0;
#if defined(__SSE2__)
    __m128i src[kMaxLayers], factor[kMaxLayers];
    const __m128i z = _mm_setzero_si128();
    for (int k = 0; k < count; ++k) {
        const uint32_t s = layers[k].src, a = s >> 24;
        src[k] = _mm_set1_epi32(static_cast<int>(s));
        factor[k] = z;
        if (layers[k].blend == BlendMode::Alpha) {
            factor[k] = _mm_set1_epi16(static_cast<short>(255 - a));
        } else if (layers[k].blend == BlendMode::Multiply) {
            // Factor s + (1 - s.a) on colour, 1 on alpha, as Four does.
            const auto f = [&](int shift) {
                return static_cast<short>(std::min<uint32_t>(((s >> shift) & 0xFF) + 255 - a, 255));
            };
            factor[k] = _mm_setr_epi16(f(0), f(8), f(16), 255, f(0), f(8), f(16), 255);
        }
    }
    for (; i + 4 <= n; i += 4) {
        __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        for (int k = 0; k < count; ++k) {
            const uint32_t a = layers[k].src >> 24;
            switch (layers[k].blend) {
                case BlendMode::Alpha:
                    if (a == 0) break;
                    if (a == 255) {
                        dv = src[k];
                        break;
                    }
                    dv = _mm_add_epi8(
                        src[k], _mm_packus_epi16(Mul255x8(_mm_unpacklo_epi8(dv, z), factor[k]),
                                                 Mul255x8(_mm_unpackhi_epi8(dv, z), factor[k])));
                    break;
                case BlendMode::Additive:
                    dv = _mm_adds_epu8(dv, src[k]);
                    break;
                case BlendMode::Multiply:
                    dv = _mm_packus_epi16(Mul255x8(_mm_unpacklo_epi8(dv, z), factor[k]),
                                          Mul255x8(_mm_unpackhi_epi8(dv, z), factor[k]));
                    break;
            }
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), dv);
    }
#endif
    for (; i < n; ++i)
        for (int k = 0; k < count; ++k) {
            switch (layers[k].blend) {
                case BlendMode::Alpha:
                    Alpha(d[i], layers[k].src);
                    break;
                case BlendMode::Additive:
                    Additive(d[i], layers[k].src);
                    break;
                case BlendMode::Multiply:
                    Multiply(d[i], layers[k].src);
                    break;
            }
        }
}

/// Writes n texels (tinted when T) over d: an opaque source under Alpha does not read the frame.
template <bool T, class Next>
inline void Copy(uint32_t* d, int n, const Tint& m, Next next) {
    for (int i = 0; i < n; ++i) {
        const uint32_t s = next();
        d[i] = T ? Tinted(s, m) : s;
    }
}

/// Texels along a screen row of a turned picture: both coordinates step, 16.16 fixed point,
/// clamped to the quad's texel rectangle unless the whole run is known to stay inside it.
template <bool Clamp>
struct TurnedTexels {
    const uint32_t* px;
    int w;
    int32_t u, v, du, dv;
    int u0, u1, v0, v1;  // inclusive bounds
    uint32_t operator()() {
        const int x = Clamp ? std::clamp(u >> 16, u0, u1) : u >> 16;
        const int y = Clamp ? std::clamp(v >> 16, v0, v1) : v >> 16;
        u += du;
        v += dv;
        return px[static_cast<size_t>(y) * w + x];
    }
};

/// Texels along one texel row, clamped unless the run stays inside.
template <bool Clamp>
struct RowTexels {
    const uint32_t* row;
    int32_t u, du;
    int u0, u1;
    uint32_t operator()() {
        const uint32_t s = row[Clamp ? std::clamp(u >> 16, u0, u1) : u >> 16];
        u += du;
        return s;
    }
};

/// Whether a 16.16 coordinate that starts at `at` and takes n - 1 steps of `step` stays in
/// [lo, hi] all the way (it moves in a straight line, so both ends tell).
inline bool StaysInside(int32_t at, int32_t step, int n, int lo, int hi) {
    const int64_t end = at + static_cast<int64_t>(n - 1) * step;
    return (at >> 16) >= lo && (at >> 16) <= hi && (end >> 16) >= lo && (end >> 16) <= hi;
}

/// Consecutive texels, one a pixel.
struct StraightTexels {
    const uint32_t* p;
    uint32_t operator()() { return *p++; }
};

}  // namespace sg::platform::blend
