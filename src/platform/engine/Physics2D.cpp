// Trigger detection: colliders are binned into a uniform spatial hash, candidate pairs found per
// cell, de-duplicated by sorting, and compared with last frame's overlaps to find new entries.
#include "platform/engine/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace sg::platform {

// --- colliders -----------------------------------------------------------------------------

Vec2 Collider2D::Center() const {
    const Transform& t = Object().GetTransform();
    // Without an offset the centre is the object's own (remembered) world position.
    if (_offset.x == 0 && _offset.y == 0) return t.Position().xy();
    return t.TransformPoint(_offset);
}

// Absolute values keep the radius from going negative on a mirrored object: radius 0.5 under scale
// (-2, 1) gives 1.
float CircleCollider2D::WorldRadius() const {
    const Vec2 s = Object().GetTransform().LossyScale();
    return _radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

Rect Collider2D::Bounds() const {
    const Vec2 c = Center();
    if (_shape == Shape::Circle) {
        const float r = static_cast<const CircleCollider2D*>(this)->WorldRadius();
        return {c.x - r, c.y - r, 2 * r, 2 * r};
    }
    // A Rect is its lowest corner plus a size, so the size must not turn negative under a
    // mirroring scale. A 2 x 1 box scaled by (-3, 1) becomes 6 x 1, still centred on c.
    const Vec2 s = Object().GetTransform().LossyScale();
    const Vec2 size = static_cast<const BoxCollider2D*>(this)->Size();
    const float w = std::fabs(size.x * s.x), h = std::fabs(size.y * s.y);
    return {c.x - w / 2, c.y - h / 2, w, h};
}

bool Collider2D::ContainsPoint(Vec2 p) const {
    if (_shape == Shape::Circle) {
        const float r = static_cast<const CircleCollider2D*>(this)->WorldRadius();
        return (p - Center()).LengthSquared() <= r * r;
    }
    return Bounds().Contains(p);
}

namespace {
// Clamping the circle's centre to the box gives the box point nearest to it. A centre inside the
// box clamps to itself, so the distance is 0. Touching counts: centre (3, 0) with radius 1 against
// a box ending at x = 2 gives 1 <= 1.
bool CircleBox(Vec2 c, float r, const Rect& b) {
    const float nx = std::clamp(c.x, b.x, b.x + b.w), ny = std::clamp(c.y, b.y, b.y + b.h);
    const float dx = c.x - nx, dy = c.y - ny;
    return dx * dx + dy * dy <= r * r;
}
}  // namespace

bool Collider2D::Overlaps(const Collider2D& o) const {
    if (_shape == Shape::Box && o._shape == Shape::Box) return Bounds().Overlaps(o.Bounds());
    if (_shape == Shape::Circle && o._shape == Shape::Circle) {
        const float r = static_cast<const CircleCollider2D*>(this)->WorldRadius() +
                        static_cast<const CircleCollider2D&>(o).WorldRadius();
        return (Center() - o.Center()).LengthSquared() <= r * r;
    }
    // Just one of the two is a circle here, so sorting them into roles makes the answer the same
    // whichever side asks.
    const Collider2D& circle = _shape == Shape::Circle ? *this : o;
    const Collider2D& box = _shape == Shape::Circle ? o : *this;
    return CircleBox(circle.Center(), static_cast<const CircleCollider2D&>(circle).WorldRadius(),
                     box.Bounds());
}

void Collider2D::OnEnable() {
    GetWorld().Physics().Add(*this);
}
void Collider2D::OnDisable() {
    GetWorld().Physics().Remove(*this);
}

// --- the system ----------------------------------------------------------------------------

Physics2D::Physics2D() {
    _matrix.fill(0xFFFFFFFFu);
}

// Both directions are written so the matrix stays symmetric. Step relies on that, as it asks about
// two layers in one order only. Layers wrap to 0..31, so 33 means layer 1.
void Physics2D::SetLayerCollision(int a, int b, bool collide) {
    a &= 31;
    b &= 31;
    if (collide) {
        _matrix[a] |= 1u << b;
        _matrix[b] |= 1u << a;
    } else {
        _matrix[a] &= ~(1u << b);
        _matrix[b] &= ~(1u << a);
    }
}

void Physics2D::Add(Collider2D& c) {
    // A slot of -1 means not registered, which makes a repeated Add or Remove harmless.
    if (c._slot >= 0) return;
    // The id is given once and kept when the collider leaves and returns. A collider switched off
    // and on between two steps therefore still matches its old pairs and does not enter again.
    if (c._pairId == 0) c._pairId = _nextPairId++;
    c._slot = static_cast<int>(_colliders.size());
    _colliders.push_back(&c);
}

void Physics2D::Remove(Collider2D& c) {
    if (c._slot < 0) return;
    const size_t slot = static_cast<size_t>(c._slot);
    // The last collider fills the gap, so removal takes constant time but does not keep the list
    // order.
    _colliders[slot] = _colliders.back();
    _colliders[slot]->_slot = static_cast<int>(slot);
    _colliders.pop_back();
    // This must come after the move: when c is itself the last entry, the line that updates the
    // moved collider has just written c's old slot back.
    c._slot = -1;
}

std::vector<Collider2D*> Physics2D::OverlapPoint(Vec2 p) const {
    std::vector<Collider2D*> out;
    for (auto* c : _colliders)
        if (c->ContainsPoint(p)) out.push_back(c);
    return out;
}

void Physics2D::SortKeys() {
    // A small scene sorts its few keys directly: the counting passes' buckets alone would cost
    // more than the whole sort. The keys are distinct (each holds its item's index), so both
    // ways give the same order.
    constexpr size_t kRadixFrom = 2048;
    if (_keys.size() < kRadixFrom) {
        std::sort(_keys.begin(), _keys.end());
        return;
    }
    // Three counting passes over the 37 bits of cell and layer (least significant first, each
    // stable): linear in the items, where a comparison sort was a tenth of a crowded frame. The
    // index bits below stay in generation order within a run.
    constexpr int kShift = 27, kDigit = 13;
    constexpr size_t kBuckets = size_t{1} << kDigit;
    _sorted.resize(_keys.size());
    _counts.assign(kBuckets, 0);
    for (int pass = 0; pass < 3; ++pass) {
        const int shift = kShift + pass * kDigit;
        std::fill(_counts.begin(), _counts.end(), 0);
        for (uint64_t key : _keys) ++_counts[(key >> shift) & (kBuckets - 1)];
        uint32_t sum = 0;
        for (uint32_t& c : _counts) sum += std::exchange(c, sum);
        for (uint64_t key : _keys) _sorted[_counts[(key >> shift) & (kBuckets - 1)]++] = key;
        _keys.swap(_sorted);
    }
}

void Physics2D::Step() {
    const size_t n = _colliders.size();
    _bounds.resize(n);
    _items.clear();
    const float inv = 1.f / _cellSize;
    for (size_t i = 0; i < n; ++i) {
        const Rect b = _colliders[i]->Bounds();
        _bounds[i] = b;
        const auto layer = static_cast<uint32_t>(_colliders[i]->Object().Layer() & 31);
        const int x0 = static_cast<int>(std::floor(b.x * inv)),
                  x1 = static_cast<int>(std::floor((b.x + b.w) * inv));
        const int y0 = static_cast<int>(std::floor(b.y * inv)),
                  y1 = static_cast<int>(std::floor((b.y + b.h) * inv));
        // A huge collider would cover thousands of cells; clamp its span, the pair test is exact.
        for (int x = x0; x <= std::min(x1, x0 + 64); ++x)
            for (int y = y0; y <= std::min(y1, y0 + 64); ++y)
                _items.push_back({(static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) |
                                      static_cast<uint32_t>(y),
                                  layer, static_cast<uint32_t>(i)});
    }
    // Within a cell the items run layer by layer, so a pair of layers that does not collide
    // (a crowd of mobs on one spot) is skipped a whole run at a time instead of pair by pair.
    // The pairs found are sorted afterwards, so only the grouping matters, not the order inside
    // a run. Cells of a usual world fit in 16 bits a side: the three keys then pack into one
    // word, which sorts several times faster than comparing them in turn.
    bool packable = n < (size_t{1} << 27);
    for (const Item& item : _items) {
        const auto x = static_cast<int32_t>(item.cell >> 32), y = static_cast<int32_t>(item.cell);
        if (x < -32768 || x > 32767 || y < -32768 || y > 32767) {
            packable = false;
            break;
        }
    }
    if (packable) {
        _keys.resize(_items.size());
        for (size_t k = 0; k < _items.size(); ++k) {
            const Item& item = _items[k];
            const auto x = static_cast<uint64_t>(static_cast<int32_t>(item.cell >> 32) + 32768);
            const auto y = static_cast<uint64_t>(static_cast<int32_t>(item.cell) + 32768);
            _keys[k] = x << 48 | y << 32 | uint64_t{item.layer} << 27 | item.index;
        }
        SortKeys();
        for (size_t k = 0; k < _keys.size(); ++k)
            _items[k] = {_keys[k] >> 32, static_cast<uint32_t>(_keys[k] >> 27) & 31u,
                         static_cast<uint32_t>(_keys[k]) & ((1u << 27) - 1)};
    } else {
        std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
            if (a.cell != b.cell) return a.cell < b.cell;
            if (a.layer != b.layer) return a.layer < b.layer;
            return a.index < b.index;
        });
    }

    _pairs.clear();
    std::vector<size_t>& runs = _runs;
    for (size_t s = 0; s < _items.size();) {
        size_t e = s + 1;
        while (e < _items.size() && _items[e].cell == _items[s].cell) ++e;
        runs.clear();
        for (size_t k = s; k < e; ++k)
            if (k == s || _items[k].layer != _items[k - 1].layer) runs.push_back(k);
        runs.push_back(e);
        for (size_t r = 0; r + 1 < runs.size(); ++r) {
            const auto la = static_cast<int>(_items[runs[r]].layer);
            for (size_t q = r; q + 1 < runs.size(); ++q) {
                if (!LayersCollide(la, static_cast<int>(_items[runs[q]].layer))) continue;
                for (size_t i = runs[r]; i < runs[r + 1]; ++i) {
                    const uint32_t ai = _items[i].index;
                    Collider2D* a = _colliders[ai];
                    for (size_t j = q == r ? i + 1 : runs[q]; j < runs[q + 1]; ++j) {
                        const uint32_t bi = _items[j].index;
                        Collider2D* b = _colliders[bi];
                        if (&a->Object() == &b->Object()) continue;
                        if (!_bounds[ai].Overlaps(_bounds[bi])) continue;
                        if (!a->Overlaps(*b)) continue;
                        const uint32_t lo = std::min(a->_pairId, b->_pairId),
                                       hi = std::max(a->_pairId, b->_pairId);
                        _pairs.push_back((static_cast<uint64_t>(lo) << 32) | hi);
                    }
                }
            }
        }
        s = e;
    }
    std::sort(_pairs.begin(), _pairs.end());
    _pairs.erase(std::unique(_pairs.begin(), _pairs.end()), _pairs.end());

    _fresh.clear();
    std::set_difference(_pairs.begin(), _pairs.end(), _previous.begin(), _previous.end(),
                        std::back_inserter(_fresh));
    std::swap(_previous, _pairs);
    if (_fresh.empty()) return;

    // Resolve ids to colliders before calling anyone: callbacks may add or remove colliders.
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> entries;
    entries.reserve(_fresh.size());
    {
        std::vector<std::pair<uint32_t, Collider2D*>> byId;
        byId.reserve(n);
        for (auto* c : _colliders) byId.emplace_back(c->_pairId, c);
        std::sort(byId.begin(), byId.end());
        auto find = [&](uint32_t id) {
            auto it = std::lower_bound(byId.begin(), byId.end(),
                                       std::make_pair(id, static_cast<Collider2D*>(nullptr)));
            return it != byId.end() && it->first == id ? it->second : nullptr;
        };
        for (uint64_t p : _fresh)
            entries.emplace_back(find(static_cast<uint32_t>(p >> 32)),
                                 find(static_cast<uint32_t>(p)));
    }
    auto notify = [](Collider2D& self, Collider2D& other) {
        SceneObject& obj = self.Object();
        const auto& comps = obj.Components();
        for (size_t i = 0; i < comps.size(); ++i) {
            Component* c = comps[i].get();
            if (c->IsActiveAndEnabled() && other.IsAlive()) c->OnTriggerEnter(other);
        }
    };
    for (auto& [a, b] : entries) {
        if (a && b && a->IsActiveAndEnabled() && b->IsActiveAndEnabled()) notify(*a, *b);
        if (a && b && a->IsActiveAndEnabled() && b->IsActiveAndEnabled()) notify(*b, *a);
    }
}

}  // namespace sg::platform
