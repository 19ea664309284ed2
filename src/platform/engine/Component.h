// Component: behaviour attached to a scene object, called by the world at fixed life points.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace sg::platform {

class SceneObject;
class World;
class Collider2D;
class Transform;

/// Life points, in the order the world calls them:
///  Awake       once, when the object first becomes active in the hierarchy (after its whole
///              template tree exists and its collaborators were injected);
///  OnEnable    each time the component becomes active and enabled;
///  Start       once, before the first Update that the component gets;
///  Update      every frame while active and enabled;
///  OnDisable   each time it stops being active and enabled (this stops its routines);
///  OnDestroy   once, when it is destroyed (only if Awake ran);
///  OnTriggerEnter  once per entry of one of the object's colliders into another collider.
class Component : public EngineObject {
public:
    ~Component() override;

    SceneObject& Object() const { return *_owner; }
    World& GetWorld() const;
    Transform& GetTransform() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    /// Starts a routine owned by this component; it runs at once up to its first wait. A routine
    /// started on an inactive component is dropped, as the engine it mirrors does.
    void StartRoutine(Routine routine);
    void StopAllRoutines();
    int RunningRoutines() const;

protected:
    /// Records a change of a setting other systems lay out or draw from (see
    /// SceneObject::TreeStamp); safe before the component is attached.
    void MarkTreeChanged();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    /// Components without an every-frame step leave the world's update list after their first
    /// call here, so an override must not call this one (it would stop its own updates).
    virtual void Update();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider2D& /*other*/) {}

private:
    friend class SceneObject;
    friend class World;
    friend class Physics2D;

    SceneObject* _owner = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _live = false;       // OnEnable has run and OnDisable has not
    bool _destroyed = false;  // OnDestroy has run
    int _updateSlot = -1;     // index in the world's update list while live
    bool _noUpdate = false;   // Update is this class's empty one
};

}  // namespace sg::platform
