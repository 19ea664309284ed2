// Object pool: hands out copies of object templates and takes them back, so short-lived effects
// (sparks, puffs, floating texts) reuse a parked object instead of building and destroying a
// fresh tree for every hit.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Ref.h"

namespace sg::platform {

class SceneObject;

/// Lives on a holder object; parked objects wait there, inactive.
///
/// Life of a pooled object:
/// - Spawn gives a parked copy of the template when there is one, otherwise a new one, placed at
///   the world position, unrotated, with the template's own scale, under the given parent, and
///   active. Because parking deactivates it, its components get OnDisable when parked and
///   OnEnable when handed out again: that is where an effect restarts its look. The reuse hook
///   (SetOnReuse) runs after reactivation for what components cannot do themselves (restarting
///   particle systems).
/// - Despawn parks it at once or `delay` seconds of game time later: tweens that its components
///   or the object own are killed, it is deactivated and moved back under the holder. A pool
///   keeps at most MaxFree parked copies per template; more are destroyed.
/// - An object handed out and never given back belongs to whoever holds it: it goes with its
///   parent like any object. A handed-out object that is destroyed (its parent went) is simply
///   forgotten; a delayed Despawn for an object that was parked and handed out again in the
///   meantime does nothing, so an old timer never takes away a new user's object.
/// - Despawn of an object the pool never made destroys it (the caller wanted it gone), and a
///   second Despawn of a parked object is ignored.
/// Delayed returns are checked in Update, so they wait while the holder is inactive.
class ObjectPool : public Component {
public:
    static constexpr int kDefaultMaxFree = 32;
    using ReuseHook = std::function<void(SceneObject&)>;

    SceneObject& Spawn(const ObjectTemplate& tmpl, Vec3 position, SceneObject* parent = nullptr);
    void Despawn(SceneObject& object, float delay = 0);

    void SetMaxFree(int maxFree) { _maxFree = maxFree < 0 ? 0 : maxFree; }
    int MaxFree() const { return _maxFree; }
    void SetOnReuse(ReuseHook hook) { _onReuse = std::move(hook); }

    /// Parked copies of `tmpl` that are still alive.
    int FreeCount(const ObjectTemplate& tmpl) const;
    /// Objects handed out and not yet back (destroyed ones not counted).
    int InUseCount() const;
    /// Copies this pool has built since it was made.
    int CreatedCount() const { return _created; }

protected:
    void Update() override;

private:
    struct Slot {
        ObjectTemplate tmpl;
        Vec3 scale{1, 1, 1};
        std::vector<Ref<SceneObject>> free;
    };
    struct Lease {
        Ref<SceneObject> object;
        size_t slot = 0;
        uint64_t serial = 0;
    };
    struct Return {
        Ref<SceneObject> object;
        uint64_t serial = 0;
        double due = 0;
    };

    size_t SlotOf(const ObjectTemplate& tmpl);
    void Park(size_t leaseIndex);

    std::vector<Slot> _slots;
    std::vector<Lease> _leases;
    std::vector<Return> _returns;
    ReuseHook _onReuse;
    uint64_t _serial = 0;
    int _maxFree = kDefaultMaxFree;
    int _created = 0;
};

}  // namespace sg::platform
