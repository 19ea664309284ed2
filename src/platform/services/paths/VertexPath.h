// Vertex paths: polylines that mobs and projectiles ride, asked for the point and the heading at
// a distance travelled along them.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/Math.h"

namespace sg::platform {

/// What a distance outside [0, Length] means.
enum class EndOfPathInstruction {
    /// Below 0 gives the first vertex, beyond the length the last one.
    Stop,
    /// The distance wraps round: length + 1 is 1 along the path again.
    Loop,
    /// The distance bounces back and forth between the ends.
    Reverse,
};

/// An immutable polyline of 3D vertices with precomputed cumulative lengths. Lengths are
/// measured in 3D; the heading is the direction of travel in the xy plane, in degrees about z
/// (0 points along +x, 90 along +y), as a 2D object's rotation expects.
///
/// Paths are values: copy them, or share one through a shared pointer as the spawn points do.
/// Degenerate paths are legal: an empty path answers the zero point and length 0; a path of one
/// vertex (or of vertices all in one place) answers that vertex and heading 0. Segments of zero
/// length are skipped when working out the heading, so a repeated vertex never turns a mob to 0.
class VertexPath {
public:
    VertexPath() = default;
    explicit VertexPath(std::vector<Vec3> vertices);

    float Length() const { return _length; }
    int NumPoints() const { return static_cast<int>(_vertices.size()); }
    /// The vertex at `index`; throws std::out_of_range outside [0, NumPoints).
    Vec3 GetPoint(int index) const;
    const std::vector<Vec3>& Vertices() const { return _vertices; }
    /// The first and last vertices (the zero point for an empty path).
    Vec3 FirstPoint() const;
    Vec3 LastPoint() const;

    /// The point `distance` along the path.
    Vec3 GetPointAtDistance(float distance,
                            EndOfPathInstruction end = EndOfPathInstruction::Stop) const;
    /// The heading of the segment that holds `distance` (the segment that starts at a vertex
    /// when the distance falls exactly on it; the last segment at the far end), in degrees in
    /// (-180, 180].
    float GetRotationAtDistance(float distance,
                                EndOfPathInstruction end = EndOfPathInstruction::Stop) const;

private:
    /// Maps any distance into [0, Length] by the end rule.
    float Clamp(float distance, EndOfPathInstruction end) const;
    /// Index i of the segment [i, i+1] holding the (already clamped) distance.
    std::size_t SegmentAt(float distance) const;

    std::vector<Vec3> _vertices;
    std::vector<float> _cumulative;  // distance from the first vertex to vertex i
    float _length = 0;
};

}  // namespace sg::platform
