// 2D trigger physics: box and circle colliders, entry detection once per frame through a
// spatial hash. Each new overlap calls OnTriggerEnter on the components of both objects, once
// per entry; a pair must separate before it can enter again.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace sg::platform {

class Collider2D : public Component {
public:
    enum class Shape { Box, Circle };

    Shape GetShape() const { return _shape; }
    Vec2 Offset() const { return _offset; }
    void SetOffset(Vec2 o) { _offset = o; }
    /// World-space bounding box for the current transform.
    Rect Bounds() const;
    /// World-space centre.
    Vec2 Center() const;
    bool Overlaps(const Collider2D& other) const;
    bool ContainsPoint(Vec2 world) const;

protected:
    explicit Collider2D(Shape s) : _shape(s) {}
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2D;
    Shape _shape;
    Vec2 _offset{};
    int _slot = -1;
    uint32_t _pairId = 0;
};

/// Axis-aligned box (rotation is ignored: the game's triggers are upright).
class BoxCollider2D : public Collider2D {
public:
    explicit BoxCollider2D(Vec2 size = {1, 1}) : Collider2D(Shape::Box), _size(size) {}
    Vec2 Size() const { return _size; }
    void SetSize(Vec2 s) { _size = s; }

private:
    Vec2 _size;
};

class CircleCollider2D : public Collider2D {
public:
    explicit CircleCollider2D(float radius = 0.5f) : Collider2D(Shape::Circle), _radius(radius) {}
    float Radius() const { return _radius; }
    void SetRadius(float r) { _radius = r; }
    /// Radius after the object's scale (largest axis).
    float WorldRadius() const;

private:
    float _radius;
};

class Physics2D {
public:
    Physics2D();
    /// Whether colliders on layers a and b trigger each other (default: all do).
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const { return (_matrix[a & 31] >> (b & 31)) & 1u; }
    /// Size of one hash cell in world units; pick about twice the typical collider size.
    void SetCellSize(float s) { _cellSize = s > 0.01f ? s : 0.01f; }
    float CellSize() const { return _cellSize; }

    /// Finds new overlaps and calls the entry callbacks. Called by the world once per frame.
    void Step();
    size_t ColliderCount() const { return _colliders.size(); }
    /// Colliders overlapping a world point (for pointer picking and tests).
    std::vector<Collider2D*> OverlapPoint(Vec2 p) const;

    void Add(Collider2D& c);
    void Remove(Collider2D& c);

private:
    /// Sorts `_keys` ascending: the items grouped by cell, then layer, in generation order.
    void SortKeys();
    struct Item {
        uint64_t cell;
        uint32_t layer;  // the collider's object layer (0..31), kept here for the cell walk
        uint32_t index;
    };
    std::vector<Collider2D*> _colliders;
    std::vector<Rect> _bounds;
    std::vector<size_t> _runs;  // starts of the layer runs of the cell being walked
    std::vector<Item> _items;
    std::vector<uint64_t> _keys;      // _items packed for sorting
    std::vector<uint64_t> _sorted;    // the radix sort's other half
    std::vector<uint32_t> _counts;    // its buckets
    std::vector<uint64_t> _pairs;     // overlapping now (sorted ids, lo << 32 | hi)
    std::vector<uint64_t> _previous;  // overlapping last frame
    std::vector<uint64_t> _fresh;
    std::array<uint32_t, 32> _matrix{};
    float _cellSize = 2.f;
    uint32_t _nextPairId = 1;
};

}  // namespace sg::platform
