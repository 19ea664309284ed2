// Scene object: a named node of the scene tree with a transform and components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace sg::platform {

class SceneObject;

/// Position, Euler rotation (degrees; only z turns a 2D object) and scale, relative to the
/// parent. World values compose through the parents.
///
/// The world position, rotation and scale are remembered once asked for. Every change of a
/// local value or of the parent takes a new stamp from the world's transform clock; a
/// remembered value holds while no transform on the way to the root has a stamp newer than it.
/// Checking that reads one number per ancestor, and a change costs one stamp whatever the
/// subtree below: moving a mob never visits its children, and a crowd read by the physics, the
/// drawing and the game each frame composes its transforms once. The values computed are
/// exactly those of composing through the parents on every call.
class Transform {
public:
    const Vec3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p) {
        _localPosition = p;
        Touch();
    }
    const Vec3& LocalEulerAngles() const { return _localEulerAngles; }
    void SetLocalEulerAngles(Vec3 degrees) {
        _localEulerAngles = degrees;
        Touch();
    }
    const Vec3& LocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 s) {
        _localScale = s;
        Touch();
    }

    SceneObject* Owner() const { return _owner; }
    SceneObject* Parent() const { return _parent; }
    const std::vector<SceneObject*>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    SceneObject* GetChild(int i) const { return _children.at(static_cast<size_t>(i)); }
    int SiblingIndex() const;

    /// World-space position, rotation about z (degrees) and scale.
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    Vec2 LossyScale() const;
    /// Maps a point from local to world space and back.
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;

private:
    friend class SceneObject;
    friend class World;
    /// Takes a new stamp: this transform (and so its subtree) changed.
    void Touch();
    /// The newest stamp on the way from here to the root.
    uint64_t ChainStamp() const;
    uint64_t Clock() const;

    Vec3 _localPosition{};
    Vec3 _localEulerAngles{};
    Vec3 _localScale{1, 1, 1};
    SceneObject* _owner = nullptr;
    SceneObject* _parent = nullptr;
    std::vector<SceneObject*> _children;
    uint64_t _stamp = 1;  // when a local value or the parent last changed
    // Remembered world values and the clock reading they were computed at (0: never).
    mutable uint64_t _positionAt = 0;
    mutable uint64_t _rotationAt = 0;
    mutable uint64_t _scaleAt = 0;
    mutable Vec3 _position{};
    mutable float _rotation = 0;
    mutable Vec2 _scale{};
};

class SceneObject : public EngineObject {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string n) { _name = std::move(n); }
    World& GetWorld() const { return *_world; }
    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    uint32_t Id() const { return _id; }

    /// Collision layer (0-31); the world's layer matrix says which layers trigger each other.
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }

    bool ActiveSelf() const { return _activeSelf; }
    /// Active itself and all its parents, and not destroyed. Remembered once the object is built
    /// (every change of activity or parent refreshes the subtree before any callback runs), so
    /// the checks every component makes each frame do not walk up the tree.
    bool ActiveInHierarchy() const {
        return _initialized ? _activeCached && !_destroyed : WalkActive();
    }
    void SetActive(bool active);

    /// Re-parents this object; `keepWorldPosition` keeps where it is on screen.
    void SetParent(SceneObject* parent, bool keepWorldPosition = false);
    /// Moves this object to position `index` among its parent's children (clamped to the
    /// list), so layouts and drawing follow the new order. A root object does not move.
    void SetSiblingIndex(int index);

    template <class T, class... A>
    T& AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    /// The first live component of type T (a class or an interface it implements), or nullptr.
    /// Answers are remembered per object and type until a component is added or destroyed,
    /// so the look-ups the UI and the game make every frame do not walk the type hierarchy.
    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(Lookup<T>().first);
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        ForEachComponent<T>([&out](T* p) { out.push_back(p); });
        return out;
    }
    /// Calls `fn(T*)` for each live component of type T, in the order they were added, without
    /// building a list when there is at most one.
    template <class T, class F>
    void ForEachComponent(F&& fn) const {
        const ComponentLookup& found = Lookup<T>();
        if (found.count == 0) return;
        if (found.count == 1) {
            fn(static_cast<T*>(found.first));
            return;
        }
        std::vector<T*> all;
        all.reserve(found.count);
        for (auto& c : _components)
            if (!c->_destroyed)
                if (auto* p = dynamic_cast<T*>(c.get())) all.push_back(p);
        for (T* p : all) fn(p);
    }
    /// Depth-first search of this object and its descendants (inactive ones too when asked).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || ActiveInHierarchy())
            if (auto* p = GetComponent<T>()) return p;
        for (auto* child : _transform._children)
            if (auto* p = child->GetComponentInChildren<T>(includeInactive)) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->_transform._parent)
            if (auto* p = o->GetComponent<T>()) return p;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    /// Finds a descendant by name, searching depth first; "a/b" walks a path of names.
    SceneObject* Find(std::string_view path) const;

    bool KeepAlive() const { return _keepAlive; }

    /// Stamp of the latest change anywhere in this object's subtree that can move a UI rect:
    /// activation, parenting, components added, destroyed or switched on or off, and the rect
    /// and layout settings the UI reports. Stamps only grow, so a system that remembers the
    /// stamp it last worked from knows whether a tree is as it left it (the UI layout skips
    /// canvases that did not change).
    uint64_t TreeStamp() const { return _treeStamp; }
    /// Records a change of this object, which is a change in every ancestor's subtree too.
    void MarkTreeChanged();

private:
    friend class World;
    friend class Component;
    friend class Transform;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        ForEachComponent<T>([&out](T* p) { out.push_back(p); });
        for (auto* child : _transform._children) child->CollectInChildren(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> c);

    /// What GetComponent<T> found: the first match (already cast to T*) and how many there are.
    struct ComponentLookup {
        const void* type = nullptr;
        void* first = nullptr;
        uint32_t count = 0;
    };
    /// One address per component type, the key of the remembered look-ups.
    template <class T>
    static inline const char kTypeKey = 0;
    template <class T>
    const ComponentLookup& Lookup() const {
        const void* key = &kTypeKey<T>;
        for (const ComponentLookup& l : _lookups)
            if (l.type == key) return l;
        ComponentLookup found{key, nullptr, 0};
        for (auto& c : _components)
            if (!c->_destroyed)
                if (auto* p = dynamic_cast<T*>(c.get())) {
                    if (!found.first) found.first = p;
                    ++found.count;
                }
        return _lookups.emplace_back(found);
    }
    /// Called whenever the set of live components changes.
    void ForgetLookups() {
        _lookups.clear();
        MarkTreeChanged();
    }
    void RefreshActivation();  // applies enable/disable after an activation change
    void ApplyActivation();    // RefreshActivation's walk, once the activity is remembered
    bool WalkActive() const;
    /// Recomputes the remembered activity of this object and its subtree.
    void CacheActivity();

    World* _world;
    std::string _name;
    std::string _tag;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    mutable std::vector<ComponentLookup> _lookups;
    uint64_t _treeStamp = 0;
    uint32_t _id = 0;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeCached = true;
    bool _initialized = false;  // false while a template is still building the tree
    bool _keepAlive = false;
    bool _destroyPending = false;
    bool _destroyed = false;
    int _slot = -1;      // index in the world's object list
    int _rootSlot = -1;  // index in the world's list of roots while this is one
};

using ObjectRef = Ref<SceneObject>;

}  // namespace sg::platform
