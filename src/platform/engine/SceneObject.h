// Scene object: a named node of the scene tree with a transform and components.
#pragma once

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
struct Transform {
    Vec3 localPosition{};
    Vec3 localEulerAngles{};
    Vec3 localScale{1, 1, 1};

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
    SceneObject* _owner = nullptr;
    SceneObject* _parent = nullptr;
    std::vector<SceneObject*> _children;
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
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    /// Re-parents this object; `keepWorldPosition` keeps where it is on screen.
    void SetParent(SceneObject* parent, bool keepWorldPosition = false);

    template <class T, class... A>
    T& AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (!c->_destroyed)
                if (auto* p = dynamic_cast<T*>(c.get())) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (!c->_destroyed)
                if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
        return out;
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

private:
    friend class World;
    friend class Component;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto* p : GetComponents<T>()) out.push_back(p);
        for (auto* child : _transform._children) child->CollectInChildren(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> c);
    void RefreshActivation();  // applies enable/disable after an activation change

    World* _world;
    std::string _name;
    std::string _tag;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    uint32_t _id = 0;
    int _layer = 0;
    bool _activeSelf = true;
    bool _initialized = false;   // false while a template is still building the tree
    bool _keepAlive = false;
    bool _destroyPending = false;
    bool _destroyed = false;
};

using ObjectRef = Ref<SceneObject>;

}  // namespace sg::platform
