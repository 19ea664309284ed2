// Scene objects: hierarchy, activation and the transform maths.
#include "platform/engine/SceneObject.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/World.h"

namespace sg::platform {

namespace {
Vec2 Rotate(Vec2 v, float degrees) {
    // A zero angle returns the vector untouched, which skips the trigonometry and adds no
    // rounding. Otherwise positive angles turn x towards y: (1, 0) at 90 degrees becomes about (0,
    // 1).
    if (degrees == 0) return v;
    const float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

int Transform::SiblingIndex() const {
    // A root reports 0, the same answer as a first child.
    if (!_parent) return 0;
    auto& sib = _parent->GetTransform()._children;
    return static_cast<int>(std::find(sib.begin(), sib.end(), _owner) - sib.begin());
}

uint64_t Transform::Clock() const {
    return _owner->_world->_transformClock;
}

void Transform::Touch() {
    // The clock is shared by the world's transforms, so the new stamp is newer than any world
    // value remembered so far, including those of descendants.
    _stamp = ++_owner->_world->_transformClock;
}

uint64_t Transform::ChainStamp() const {
    uint64_t newest = _stamp;
    for (const SceneObject* a = _parent; a; a = a->_transform._parent)
        newest = std::max(newest, a->_transform._stamp);
    return newest;
}

// Order matters: scale, rotate, translate, then the parent's own mapping. With scale 2, rotation
// 90 and position (5, 0), local (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
Vec2 Transform::TransformPoint(Vec2 local) const {
    Vec2 p{local.x * _localScale.x, local.y * _localScale.y};
    p = Rotate(p, _localEulerAngles.z) + _localPosition.xy();
    return _parent ? _parent->GetTransform().TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse, starting at the root: translation, rotation, then scale. An
// axis with zero scale yields 0 instead of dividing by zero.
Vec2 Transform::InverseTransformPoint(Vec2 world) const {
    Vec2 p = _parent ? _parent->GetTransform().InverseTransformPoint(world) : world;
    p = Rotate(p - _localPosition.xy(), -_localEulerAngles.z);
    return {_localScale.x != 0 ? p.x / _localScale.x : 0,
            _localScale.y != 0 ? p.y / _localScale.y : 0};
}

Vec3 Transform::Position() const {
    if (!_parent) return _localPosition;
    // A value remembered at clock 10 holds while the chain's newest stamp is at most 10. If a
    // grandparent then moves and takes stamp 11, the test fails and the value is composed again.
    if (_positionAt != 0 && _positionAt >= ChainStamp()) return _position;
    const Vec2 p = _parent->GetTransform().TransformPoint(_localPosition.xy());
    // Depth only adds up along the chain; parent scale and rotation affect x and y alone.
    float z = _localPosition.z;
    for (auto* a = _parent; a; a = a->GetTransform()._parent)
        z += a->GetTransform()._localPosition.z;
    _position = {p.x, p.y, z};
    _positionAt = Clock();
    return _position;
}

void Transform::SetPosition(Vec3 world) {
    if (!_parent) {
        SetLocalPosition(world);
        return;
    }
    Vec2 l = _parent->GetTransform().InverseTransformPoint(world.xy());
    float z = world.z;
    for (auto* a = _parent; a; a = a->GetTransform()._parent)
        z -= a->GetTransform()._localPosition.z;
    SetLocalPosition({l.x, l.y, z});
}

float Transform::Rotation() const {
    if (!_parent) return _localEulerAngles.z;
    if (_rotationAt != 0 && _rotationAt >= ChainStamp()) return _rotation;
    float r = _localEulerAngles.z;
    for (auto* a = _parent; a; a = a->GetTransform()._parent)
        r += a->GetTransform()._localEulerAngles.z;
    _rotation = r;
    _rotationAt = Clock();
    return r;
}

void Transform::SetRotation(float worldDegrees) {
    Vec3 angles = _localEulerAngles;
    // Rotation() minus the local angle is what the parents contribute. With parents at 30 and a
    // local angle of 10, asking for 90 gives 90 - (40 - 10) = 60.
    angles.z = worldDegrees - (Rotation() - _localEulerAngles.z);
    SetLocalEulerAngles(angles);
}

Vec2 Transform::LossyScale() const {
    if (!_parent) return {_localScale.x, _localScale.y};
    if (_scaleAt != 0 && _scaleAt >= ChainStamp()) return _scale;
    // Scales multiply per axis without regard to rotation, so a parent turned by 90 degrees does
    // not swap x and y.
    Vec2 s{_localScale.x, _localScale.y};
    for (auto* a = _parent; a; a = a->GetTransform()._parent) {
        s.x *= a->GetTransform()._localScale.x;
        s.y *= a->GetTransform()._localScale.y;
    }
    _scale = s;
    _scaleAt = Clock();
    return s;
}

SceneObject::SceneObject(World& world, std::string name) : _world(&world), _name(std::move(name)) {
    _transform._owner = this;
}

SceneObject::~SceneObject() = default;

bool SceneObject::WalkActive() const {
    for (const SceneObject* o = this; o; o = o->_transform._parent)
        if (!o->_activeSelf) return false;
    return !_destroyed;
}

void SceneObject::CacheActivity() {
    // Walks the _activeSelf flags rather than the parent's remembered result, so the answer is
    // right even when the parent's cache is stale.
    _activeCached = WalkActive();
    for (SceneObject* child : _transform._children) child->CacheActivity();
}

void SceneObject::MarkTreeChanged() {
    // The object and its ancestors share one stamp; siblings and descendants keep theirs.
    const uint64_t stamp = ++_world->_treeClock;
    for (SceneObject* o = this; o; o = o->_transform._parent) o->_treeStamp = stamp;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    MarkTreeChanged();
    // While the tree is still being built only the flag changes, and no component callback runs.
    if (_initialized) RefreshActivation();
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
    if (parent == _transform._parent || parent == this) return;
    for (auto* a = parent; a; a = a->_transform._parent)
        if (a == this) return;  // would make a cycle
    // The world pose has to be read before the parent link changes, because it is composed through
    // that link.
    const Vec3 world = _transform.Position();
    const float rot = _transform.Rotation();
    if (auto* old = _transform._parent) {
        // The old ancestors are stamped here, since the call after the move climbs only the new
        // chain.
        old->MarkTreeChanged();
        std::erase(old->_transform._children, this);
    }
    _transform._parent = parent;
    // The local values are unchanged, but remembered world values must expire: the new parent's
    // stamps may all be older than them.
    _transform.Touch();
    if (parent) {
        parent->_transform._children.push_back(this);
        _world->RemoveRoot(*this);
    } else {
        _world->AddRoot(*this);
    }
    MarkTreeChanged();
    // Position and rotation are restored, but the local scale stays, so the world scale follows
    // the new parent.
    if (keepWorldPosition) {
        _transform.SetPosition(world);
        _transform.SetRotation(rot);
    }
    if (_initialized) RefreshActivation();
}

void SceneObject::SetSiblingIndex(int index) {
    SceneObject* parent = _transform._parent;
    if (!parent) return;
    auto& siblings = parent->_transform._children;
    const auto from = std::find(siblings.begin(), siblings.end(), this);
    if (from == siblings.end()) return;
    const int last = static_cast<int>(siblings.size()) - 1;
    const int to = index < 0 ? 0 : (index > last ? last : index);
    const int at = static_cast<int>(from - siblings.begin());
    if (to == at) return;
    // The target is the final index, so it applies to the list after removal: moving A to 2 in A,
    // B, C, D leaves B, C, D, then B, C, A, D.
    siblings.erase(from);
    siblings.insert(siblings.begin() + to, this);
    parent->MarkTreeChanged();
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
    c->_owner = this;
    // The component lives on the heap, so this reference survives growth of the list if Awake adds
    // more components.
    Component& ref = *c;
    _components.push_back(std::move(c));
    // Done before Awake, so look-ups made there already find the new component.
    ForgetLookups();
    if (_initialized && ActiveInHierarchy()) {
        ref._awoken = true;
        ref.Awake();
        // Everything is checked again because Awake may have disabled or destroyed the component,
        // deactivated the object, or already made the component live through a nested activation.
        if (ref._enabled && !ref._destroyed && ActiveInHierarchy() && !ref._live) {
            ref._live = true;
            _world->EnqueueLive(ref);
            ref.OnEnable();
        }
    }
}

void SceneObject::RefreshActivation() {
    if (_destroyed) return;
    // The whole subtree knows its new activity before any OnEnable or OnDisable asks.
    CacheActivity();
    ApplyActivation();
}

void SceneObject::ApplyActivation() {
    if (_destroyed) return;
    const bool active = ActiveInHierarchy();
    // Components: Awake on first activation, then enable/disable as needed. Index loop: a
    // callback may add components.
    if (active) {
        // This pass finishes before the enabling one, so OnEnable can count on the object's other
        // components having awoken. Disabled components awake too.
        for (size_t i = 0; i < _components.size(); ++i) {
            Component& c = *_components[i];
            if (!c._awoken && !c._destroyed) {
                c._awoken = true;
                c.Awake();
            }
        }
    }
    for (size_t i = 0; i < _components.size(); ++i) {
        Component& c = *_components[i];
        const bool shouldLive = active && c._enabled && !c._destroyed && c._awoken;
        if (shouldLive && !c._live) {
            // Set before the callback, so a nested activation pass does not enable the component a
            // second time.
            c._live = true;
            _world->EnqueueLive(c);
            c.OnEnable();
        } else if (!shouldLive && c._live) {
            c._live = false;
            _world->DequeueLive(c);
            _world->StopRoutines(c);
            c.OnDisable();
        }
    }
    auto children = _transform._children;  // callbacks may re-parent
    // A child that a callback moved elsewhere is skipped, as it no longer follows this object's
    // activity.
    for (auto* child : children)
        if (child->_transform._parent == this) child->ApplyActivation();
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (auto* child : _transform._children) {
        if (child->_name == head) {
            if (slash == std::string_view::npos) return child;
            // If the rest of the path fails under this child, the search goes on to later siblings
            // with the same name.
            if (auto* f = child->Find(path.substr(slash + 1))) return f;
        }
    }
    // Only a single name searches deeper, after all direct children. For "a/b", a must be a direct
    // child, while b may lie at any depth below it.
    if (slash == std::string_view::npos)
        for (auto* child : _transform._children)
            if (auto* f = child->Find(path)) return f;
    return nullptr;
}

}  // namespace sg::platform
