// Vertex paths: distance look-ups along a polyline.
#include "platform/services/paths/VertexPath.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace sg::platform {

// Stores a polyline with the running distance at each vertex, so that a distance can be turned
// into a position or a heading. A query first folds its distance into the path with Clamp, then
// finds the segment by binary search in SegmentAt, and interpolates or takes the direction there.
// _cumulative matches _vertices index for index, starts at 0 and never decreases, which the search
// depends on.
VertexPath::VertexPath(std::vector<Vec3> vertices) : _vertices(std::move(vertices)) {
    _cumulative.reserve(_vertices.size());
    double sum = 0;  // double: long paths of many short segments keep their length exact
    for (std::size_t i = 0; i < _vertices.size(); ++i) {
        if (i > 0) sum += Vec3::Distance(_vertices[i - 1], _vertices[i]);
        _cumulative.push_back(static_cast<float>(sum));
    }
    _length = static_cast<float>(sum);
}

Vec3 VertexPath::GetPoint(int index) const {
    if (index < 0 || index >= NumPoints())
        throw std::out_of_range("vertex index " + std::to_string(index) + " outside a path of " +
                                std::to_string(NumPoints()) + " vertices");
    return _vertices[static_cast<std::size_t>(index)];
}

Vec3 VertexPath::FirstPoint() const {
    return _vertices.empty() ? Vec3{} : _vertices.front();
}
Vec3 VertexPath::LastPoint() const {
    return _vertices.empty() ? Vec3{} : _vertices.back();
}

float VertexPath::Clamp(float distance, EndOfPathInstruction end) const {
    // Also keeps fmod from dividing by zero.
    if (_length <= 0 || std::isnan(distance)) return 0;
    switch (end) {
        case EndOfPathInstruction::Stop:
            return std::clamp(distance, 0.f, _length);
        case EndOfPathInstruction::Loop: {
            // fmod keeps the sign of its input: on a length of 10, 12 gives 2 and -3 becomes 7.
            // Exactly 10 gives 0, the start.
            float d = std::fmod(distance, _length);
            return d < 0 ? d + _length : d;
        }
        case EndOfPathInstruction::Reverse: {
            // One round trip is twice the length: on a length of 10, 12 folds back to 8, and -3
            // becomes 17 and then 3.
            float d = std::fmod(distance, 2 * _length);
            if (d < 0) d += 2 * _length;
            return d <= _length ? d : 2 * _length - d;
        }
    }
    throw std::invalid_argument("unknown EndOfPathInstruction");
}

// Needs at least two vertices, which both callers check. With cumulative distances 0, 4, 4, 10, a
// distance of 4 gives segment 2, past the zero-length one, and 10 is held to the last segment,
// also 2.
std::size_t VertexPath::SegmentAt(float distance) const {
    // The first vertex whose cumulative distance is beyond `distance` ends the segment.
    auto it = std::upper_bound(_cumulative.begin(), _cumulative.end(), distance);
    std::size_t end = static_cast<std::size_t>(it - _cumulative.begin());
    if (end == 0) end = 1;
    if (end >= _vertices.size()) end = _vertices.size() - 1;
    return end - 1;
}

Vec3 VertexPath::GetPointAtDistance(float distance, EndOfPathInstruction end) const {
    if (_vertices.empty()) return {};
    if (_vertices.size() == 1 || _length <= 0) return _vertices.front();
    const float d = Clamp(distance, end);
    // Returns the last vertex exactly, without rounding from the interpolation.
    if (d >= _length) return _vertices.back();
    const std::size_t i = SegmentAt(d);
    const float segment = _cumulative[i + 1] - _cumulative[i];
    const float t = segment > 0 ? (d - _cumulative[i]) / segment : 0.f;
    return Vec3::Lerp(_vertices[i], _vertices[i + 1], t);
}

float VertexPath::GetRotationAtDistance(float distance, EndOfPathInstruction end) const {
    if (_vertices.size() < 2 || _length <= 0) return 0;
    // The heading follows the stored vertex order, also on the way back in Reverse.
    std::size_t i = SegmentAt(Clamp(distance, end));
    // Zero-length segments have no heading: look ahead first, then back.
    auto heading = [this](std::size_t s, float& out) {
        const Vec3 dir = _vertices[s + 1] - _vertices[s];
        if (dir.x == 0 && dir.y == 0) return false;
        // Degrees from the positive x axis, between -180 and 180.
        out = std::atan2(dir.y, dir.x) / kDegToRad;
        return true;
    };
    float degrees = 0;
    for (std::size_t s = i; s + 1 < _vertices.size(); ++s)
        if (heading(s, degrees)) return degrees;
    // Starts at the segment before i, since the loop above already tried i.
    for (std::size_t s = i; s-- > 0;)
        if (heading(s, degrees)) return degrees;
    return 0;
}

}  // namespace sg::platform
