// Small value types for 2D games: vectors, colours and rectangles.
#pragma once

#include <cmath>
#include <cstdint>

namespace sg::platform {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Exact comparison per component with no tolerance, so results of different calculations may
    // differ by rounding.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when comparing distances; the other side must be squared too, as the
    // collider tests do with r * r.
    float LengthSquared() const { return x * x + y * y; }
    Vec2 Normalized() const {
        float l = Length();
        // A length of 1e-6 or less yields the zero vector instead of dividing by almost nothing,
        // so the result is not always of unit length. (3, 4) has length 5 and gives (0.6, 0.8).
        return l > 1e-6f ? Vec2{x / l, y / l} : Vec2{};
    }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    // t is not clamped: from (0, 0) to (10, 0), 0.5 gives (5, 0) and 1.5 overshoots to (15, 0).
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: a 2D point is a 3D point at z=0
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

/// Colour with float channels in [0, 1].
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    /// From 0xRRGGBB or 0xRRGGBBAA (when `hasAlpha`).
    static constexpr Color Hex(uint32_t v, bool hasAlpha = false) {
        // Moves the colour up one byte and fills in opaque alpha, so both forms share the
        // unpacking below: 0xFF8000 becomes 0xFF8000FF.
        if (!hasAlpha) v = (v << 8) | 0xFF;
        return {((v >> 24) & 0xFF) / 255.f, ((v >> 16) & 0xFF) / 255.f, ((v >> 8) & 0xFF) / 255.f,
                (v & 0xFF) / 255.f};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // The colour channels are black, so a Lerp halfway to White gives half-transparent grey, not
    // half-transparent white.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // x, y: lower-left corner in world space (y up)
    constexpr bool Contains(Vec2 p) const {
        // All four edges count as inside, so a zero-size rectangle still contains its own corner;
        // a negative width or height contains nothing.
        return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h;
    }
    constexpr bool Overlaps(const Rect& o) const {
        // Touching edges overlap: x 0 to 2 meets x 2 to 3. Physics2D::Step rejects pairs with this
        // before the exact shape test, which also accepts touching, so a strict comparison here
        // would lose those contacts.
        return x <= o.x + o.w && o.x <= x + w && y <= o.y + o.h && o.y <= y + h;
    }
    constexpr Vec2 Center() const { return {x + w / 2, y + h / 2}; }
};

inline constexpr float kDegToRad = 3.14159265358979323846f / 180.f;

}  // namespace sg::platform
