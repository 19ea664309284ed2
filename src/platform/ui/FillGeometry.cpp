// Fill geometry: linear rectangles and radial spans.
#include "platform/ui/FillGeometry.h"

#include <algorithm>
#include <cmath>

namespace sg::platform {

namespace {

constexpr float kPi = 3.14159265358979323846f;

float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

// Direction the sweep starts from, as an angle (radians, counter-clockwise from +x).
float StartAngle(int origin) {
    switch (origin & 3) {
        case 0:
            return -kPi / 2;  // bottom
        case 1:
            return 0;  // right
        case 2:
            return kPi / 2;  // top
        default:
            return kPi;  // left
    }
}

// Sweep angle of a direction from the start, in [0, 2pi).
float Sweep(float angle, int origin, bool clockwise) {
    float d = clockwise ? StartAngle(origin) - angle : angle - StartAngle(origin);
    d = std::fmod(d, 2 * kPi);
    if (d < 0) d += 2 * kPi;
    return d;
}

}  // namespace

Rect LinearFillRect(FillMethod method, int origin, float amount) {
    const float a = Clamp01(amount);
    if (method == FillMethod::Vertical)
        return origin == 1 ? Rect{0, 1 - a, 1, a} : Rect{0, 0, 1, a};
    return origin == 1 ? Rect{1 - a, 0, a, 1} : Rect{0, 0, a, 1};
}

bool RadialFillContains(float amount, int origin, bool clockwise, Vec2 p) {
    const float a = Clamp01(amount);
    if (a <= 0) return false;
    if (a >= 1) return true;
    const Vec2 d{p.x - 0.5f, p.y - 0.5f};
    if (d.x == 0 && d.y == 0) return true;
    return Sweep(std::atan2(d.y, d.x), origin, clockwise) <= a * 2 * kPi;
}

std::vector<Rect> RadialFillSpans(float amount, int origin, bool clockwise, int rows) {
    std::vector<Rect> spans;
    const float a = Clamp01(amount);
    if (a <= 0 || rows < 1) return spans;
    const float h = 1.f / static_cast<float>(rows);
    if (a >= 1) {
        spans.push_back({0, 0, 1, 1});
        return spans;
    }
    const float end = StartAngle(origin) + (clockwise ? -1.f : 1.f) * a * 2 * kPi;
    const Vec2 rays[2] = {{std::cos(StartAngle(origin)), std::sin(StartAngle(origin))},
                          {std::cos(end), std::sin(end)}};
    for (int row = 0; row < rows; ++row) {
        const float y = (static_cast<float>(row) + 0.5f) * h;
        // The inside/outside status along the row only changes where a boundary ray crosses it
        // (and at the centre column), so test one point per piece between those crossings.
        std::vector<float> cuts{0.f, 0.5f, 1.f};
        for (const Vec2& r : rays) {
            if (std::abs(r.y) < 1e-6f) continue;
            const float t = (y - 0.5f) / r.y;
            if (t > 0) cuts.push_back(std::clamp(0.5f + t * r.x, 0.f, 1.f));
        }
        std::sort(cuts.begin(), cuts.end());
        float spanStart = -1;
        for (size_t i = 0; i + 1 < cuts.size(); ++i) {
            const float x0 = cuts[i], x1 = cuts[i + 1];
            if (x1 - x0 < 1e-6f) continue;
            const bool in = RadialFillContains(a, origin, clockwise, {(x0 + x1) / 2, y});
            if (in && spanStart < 0) spanStart = x0;
            if (!in && spanStart >= 0) {
                spans.push_back({spanStart, y - h / 2, x0 - spanStart, h});
                spanStart = -1;
            }
        }
        if (spanStart >= 0) spans.push_back({spanStart, y - h / 2, 1 - spanStart, h});
    }
    return spans;
}

}  // namespace sg::platform
